// One fast search, from the root to the leaves, with everything it keeps
// (the position it moves through, the transposition table, the move
// ordering's history and killers) inside this object: the caller puts it on
// its own stack.
#pragma once

#include <cstdint>

#include "fast_engine/evaluation/quiet_move_bound.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/check_screen.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/search/move_ordering.h"
#include "fast_engine/search/search_features.h"
#include "fast_engine/search/shared_reply.h"
#include "fast_engine/search/transposition_table.h"
#include "search_common/root_result.h"
#include "search_common/search_context.h"

namespace m_shougi_ai::fast_engine {

struct RootMove {
  Move move;
  int list_index;           // place in the rules' list order: decides ties
  std::int32_t last_value;  // from the previous iteration, for ordering
};

// What the last ply scores its moves with, without playing them.
struct FrontierScorers {
  explicit FrontierScorers(const Position& position, Side mover)
      : mover(mover),
        horizon(position),
        quiet_bound(position, mover, horizon.evaluation_before()),
        check_screen(position, mover) {}
  Side mover;
  UnplayedScorer horizon;
  QuietMoveBound quiet_bound;
  CheckScreen check_screen;
  // A reply whose evaluation change the node two plies above the leaves
  // worked out for this position (shared_reply.h), kNoMove when none.
  Move shared_reply = kNoMove;
  std::int32_t shared_reply_change = 0;

  // The quiet bound of a move it applies to that gives no check, as tight
  // as telling it from `alpha` needs (quiet_move_bound.h).
  std::int32_t quiet_bound_of(Move move, std::int32_t alpha) {
    const std::int32_t departure =
        is_drop(move) ? 0 : horizon.departure_of(kPaddedSquare[origin_of(move)]);
    const int attacked_by = horizon.enemy_steps_onto(kPaddedSquare[destination_of(move)]);
    return quiet_bound.evaluation_bound(move, departure, attacked_by, alpha);
  }

  // Whether a quiet move certainly gives no check that the search plays:
  // either no check at all, or one whose landing square a step or a knight's
  // jump of the checked side reaches, which the search skips. Either way a
  // bound that does not beat alpha settles it: as the value of a move that
  // gives no check, or as a value the node may take in place of nothing,
  // since its fail-soft result is only an upper bound then.
  bool no_check_to_search(Move move) {
    return !check_screen.may_give_check(move) ||
           horizon.enemy_steps_onto(kPaddedSquare[destination_of(move)]) > 0;
  }
};

class Searcher {
 public:
  Searcher(SearchContext& context, const SearchFeatures& features)
      : context_(context), features_(features) {}
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // The root: every legal move in the rules' list order, the first with the
  // strictly best value chosen, no unsound-check filter.
  RootResult deepen(const Cell* board, const Cell* hand, int player, int depth);

 private:
  static constexpr int kMaxPly = MoveOrdering::kMaxPly;  // the principal variation stops here
  static constexpr int kMaxLine = kMaxPrincipalVariation;

  // The value of the position for `side` to move (its own point of view),
  // fail-soft: exact inside (alpha, beta), a bound outside it.
  std::int32_t search(Side side, int depth, std::int32_t alpha, std::int32_t beta, int ply,
                      bool side_in_check);
  std::int32_t leaf_value(Side side, bool side_in_check);

  // The window and the best so far of one node, as its moves are tried.
  struct NodeState {
    std::int32_t alpha;
    std::int32_t beta;
    std::int32_t best;
    Move best_move;
    bool in_check = false;      // the side to move
    bool searched_any = false;  // a move was searched in full
    // Works out the attack balance after the node's moves, where it has one.
    UnplayedScorer* balance_scorer = nullptr;
    // The reply its children share, where it has one.
    SharedReply* shared_reply = nullptr;
  };
  // The moves a node tried before generating any.
  struct RememberedMoves {
    Move moves[2];
    int count = 0;
    bool contains(Move move) const {
      for (int i = 0; i < count; ++i) {
        if (moves[i] == move) return true;
      }
      return false;
    }
  };
  bool try_remembered_moves(Side side, int depth, int ply, Move table_move,
                            FrontierScorers* last_ply, NodeState& node, RememberedMoves& tried);
  // Searches the node's moves, captures first; false when it has none.
  bool search_moves(Side side, int depth, int ply, Move table_move, FrontierScorers* last_ply,
                    NodeState& node);
  bool search_frontier_node(Side side, int ply, Move table_move, NodeState& node);
  bool search_pre_frontier_node(Side side, int ply, Move table_move, NodeState& node);
  // Searches the moves in rank order until one reaches beta (true).
  bool try_moves(RankedMove* ranked_moves, int count, Side side, int depth, int ply,
                 FrontierScorers* last_ply, NodeState& node, bool sorted = true);
  // Once an inner node's first move has not cut it off, the rest are most
  // likely all searched, each after a probe of the table for its child: the
  // children's buckets are asked from memory all at once, so that those
  // probes find them in the cache instead of waiting for each in turn.
  static constexpr int kMovesBeforePrefetch = 1;
  // The table key of the position after `side`'s move, the other side to move.
  std::uint64_t child_key(Move move, Side side) const;
  void prefetch_children(const RankedMove* ranked_moves, int count, Side side) const;
  // What the probe of a child before its move is played learned.
  struct ChildProbe {
    std::uint64_t key = 0;
    ProbeResult stored;
    // The table was asked and did not settle the child's first window:
    // `stored` is then what the child's own probe will find.
    bool probed = false;
  };
  // make_move, with the key from the probe of the move's child where it has one.
  void play_probed_move(Move move, Side side, const ChildProbe& probe, UndoRecord& undo,
                        BalanceUpkeep upkeep);
  // Two plies above the leaves: the value of a move, its child settled by
  // the node's shared reply or searched.
  std::int32_t pre_frontier_move_value(Move move, Side side, int ply, bool gives_check,
                                       const ChildProbe& probe, NodeState& node);
  // Whether the shared reply settles the child of `move` (true, with the
  // move's value); otherwise points the child at the reply where it holds.
  bool shared_reply_settles_child(Move move, Side side, int ply, bool gives_check,
                                  const ChildProbe& probe, std::int32_t balance, NodeState& node,
                                  std::int32_t& value);
  bool frontier_move_value(FrontierScorers& last_ply, Move move, Side side, int ply,
                           std::int32_t alpha, std::int32_t& value);
  bool gives_check_unplayed(Move move, Side side, CheckScreen& check_screen) const;
  bool inner_move_value(Move move, Side side, int depth, int ply, NodeState& node,
                        CheckScreen& check_screen, std::int32_t& value);
  int settle_by_bounds(FrontierScorers& last_ply, Move* moves, int count, NodeState& node);
  // The last ply's quiet moves, less the drops of kinds whose bound
  // cannot beat alpha (settled into the node's best) where they give no check.
  int generate_frontier_quiet_moves(FrontierScorers& last_ply, Side side,
                                    const KingThreats& threats, Move* moves, NodeState& node);
  std::int32_t search_child(Move move, Side side, int depth, std::int32_t alpha, std::int32_t beta,
                            int ply);
  bool settled_up_front(std::uint64_t key, int depth, std::int32_t alpha, std::int32_t beta,
                        ProbeResult& stored, std::int32_t& value) const;
  // Whether a move after the node's first is searched with a null window first.
  bool tries_null_window(const NodeState& node) const;
  // The value of a move whose child the table settles without the move
  // being played (true), as its search would return it.
  bool child_value_without_playing(Move move, Side side, int depth, int ply, const NodeState& node,
                                   ChildProbe& probe, std::int32_t& value);
  // The value of a played move for `side`, its child searched with a null
  // window first when the node has searched another move before.
  std::int32_t played_move_value(Side side, int depth, int ply, bool gives_check,
                                 const ChildProbe& probe, const NodeState& node);

  void root_iteration(RootMove* moves, int count, Side side, int depth);
  // The answer of the last completed root iteration; `list` in the rules' order.
  RootResult chosen_result(const Move* list, Side side) const;
  void update_line(int ply, Move move);
  bool should_stop();

  SearchContext& context_;
  const SearchFeatures features_;
  Position position_;
  TranspositionTable table_;
  MoveOrdering ordering_;
  Move lines_[kMaxPly + 1][kMaxLine];
  int line_lengths_[kMaxPly + 1];
  // The shared reply that holds for the child being searched, or nullptr.
  const SharedReply* child_reply_ = nullptr;
  // What the table said of the child about to be searched, when its parent
  // asked with the child's first window: the child need not ask again.
  const ChildProbe* child_probe_ = nullptr;
  std::int32_t frontier_ceiling_ = 0;  // no node one ply above the leaves returns more
  std::uint64_t nodes_ = 0;            // positions played into
  std::uint64_t unplayed_scores_ = 0;  // last-ply moves scored without playing them
  std::uint64_t next_poll_ = 0;
  bool stopped_ = false;

  // Result of the last root iteration.
  int chosen_index_ = -1;
  std::int32_t chosen_value_ = 0;
};

}  // namespace m_shougi_ai::fast_engine
