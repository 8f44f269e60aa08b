// One fast search, from the root to the leaves, with everything it keeps
// (the position it moves through, the move ordering's history and killers)
// inside this object, which the caller puts on its own stack, and the
// transposition table it is given. docs/fast-search.md describes the design and catalogues
// the refinements (search_features.h) that make it fast.
//
// The methods are spread over files by the kind of node they serve:
// searcher.cpp the deepening, the root and every inner node,
// frontier_node.cpp the nodes one ply above the leaves (the frontier),
// pre_frontier_node.cpp the nodes two plies above them, and
// shortcut_audits.cpp the cross-checks of debug and sanitizer builds.
#pragma once

#include <cstdint>

#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/check_screen.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/position/make_move.h"
#include "fast_engine/search/frontier_scorers.h"
#include "fast_engine/search/move_ordering.h"
#include "fast_engine/search/root_split.h"
#include "fast_engine/search/search_features.h"
#include "fast_engine/search/shared_reply.h"
#include "fast_engine/search/shortcut_claims.h"
#include "fast_engine/search/transposition_table.h"
#include "search_common/root_result.h"
#include "search_common/search_context.h"

namespace m_shougi_ai::fast_engine {

// What a node tells the child it searches, as arguments of the child's
// search: nothing stays behind in the searcher between the two.
struct ChildHandOff {
  // What the table said when the node asked about the child with the
  // child's first window before playing its move, and was not settled by
  // it; null when the node did not ask, or when this is a search again.
  const ProbeResult* probe = nullptr;
  std::uint64_t key = 0;  // the child's table key, where `probe` is set
  // A reply whose evaluation change the node worked out and that holds
  // after the move (shared_reply.h), for a frontier child; or null.
  const SharedReply* reply = nullptr;
};

class Searcher {
 public:
  // `table` may hold what earlier searches stored: it stays true (see
  // transposition_table.h), started for this search (start_search).
  // With `split`, the host's helper threads search the root moves beside this one.
  Searcher(SearchContext& context, const TranspositionTable& table, const SearchFeatures& features,
           RootSplit* split = nullptr);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // The root, deepened one iteration after another: every legal move in the
  // rules' list order, the first with the strictly best value chosen, no
  // unsound-check filter.
  RootResult deepen(const Cell* board, const Cell* hand, int player, int depth);

  // --- a helper of a root split (root_split.h) ---

  // Starts a search at `root`, as deepen does before its iterations.
  void enter_root(const Position& root);
  // Searches the root moves `shared` hands out until none is left, each
  // against the choice standing when it is taken; `thread` names this
  // thread's line there.
  void search_claimed_root_moves(SharedRootMoves& shared, int thread);
  // The same for the moves of a split node (node_split.h), each against the
  // node's alpha standing when it is taken.
  void search_claimed_node_moves(SharedNodeMoves& shared, int thread);
  std::uint64_t nodes_entered() const { return nodes_; }
  // The same with the helpers' nodes.
  std::uint64_t nodes_entered_by_all() const {
    return nodes_ + (splitting_ ? split_->helper_nodes() : 0);
  }

 private:
  static constexpr int kMaxPly = MoveOrdering::kMaxPly;  // the principal variation stops here
  static constexpr int kMaxLine = kMaxPrincipalVariation;

  // --- every node (searcher.cpp) ---

  // The value of the position for `side` to move (its own point of view),
  // fail-soft: exact inside (alpha, beta), a bound outside it. `ply` counts
  // from the root.
  std::int32_t search(Side side, int depth, std::int32_t alpha, std::int32_t beta, int ply,
                      bool side_in_check, const ChildHandOff& hand_off);
  std::int32_t leaf_value(Side side, bool side_in_check);

  // What a node two plies above the leaves keeps for its moves
  // (pre_frontier_node.cpp).
  struct PreFrontierTools;

  // The window and the best so far of one node, as its moves are tried.
  struct NodeState {
    std::int32_t alpha;
    std::int32_t beta;
    std::int32_t best;
    Move best_move;
    bool in_check = false;                // the side to move
    bool searched_any = false;            // a move was searched in full
    bool splits = false;                  // its moves after the first are shared with the helpers
    FrontierScorers* frontier = nullptr;  // set at the frontier only
    PreFrontierTools* pre_frontier = nullptr;  // set two plies above the leaves only
  };
  // The moves a node tried before generating any: the remembered moves and
  // the distant checking drops.
  struct TriedMoves {
    Move moves[2];
    int count = 0;
    // Bit s % 64 of word s / 64 of [kind] for a checking drop on square s;
    // written only once the node has one.
    bool any_checking_drop = false;
    std::uint64_t checking_drops[kLastHandKind + 1][2];
    bool contains(Move move) const {
      for (int i = 0; i < count; ++i) {
        if (moves[i] == move) return true;
      }
      if (!any_checking_drop || !is_drop(move)) return false;
      const int square = destination_of(move);
      return (checking_drops[drop_kind_of(move)][square >> 6] >> (square & 63)) & 1;
    }
    void add_checking_drop(Move move) {
      if (!any_checking_drop) {
        any_checking_drop = true;
        for (auto& words : checking_drops) words[0] = words[1] = 0;
      }
      const int square = destination_of(move);
      checking_drops[drop_kind_of(move)][square >> 6] |= std::uint64_t{1} << (square & 63);
    }
  };
  // Tries the table's move or the ply's refutation when it is legal here.
  bool try_remembered_move(Move candidate, Side side, int depth, int ply, NodeState& node,
                           TriedMoves& tried);
  // Tries the drops that check the enemy king from afar and that the search
  // does not skip: a check leaves the other side only a few evasions.
  bool try_distant_checking_drops(Side side, int depth, int ply, NodeState& node,
                                  TriedMoves& tried);
  // Searches the node's moves: the table's move, the distant checking
  // drops, the refutation, then the captures before the rest; false when
  // the node has none.
  bool search_moves(Side side, int depth, int ply, Move table_move, NodeState& node);
  // Searches the moves in rank order until one reaches beta (true).
  bool try_moves(RankedMove* ranked_moves, int count, Side side, int depth, int ply,
                 NodeState& node, bool sorted = true);

  // One ply above the leaves the ceiling, then the table: what a node with
  // `key` learns before it looks at any move, with `value` when that settles
  // the window; `stored` keeps what the table knew.
  enum class SettledBy { kNothing, kCeiling, kTable };
  SettledBy settled_up_front(std::uint64_t key, int depth, std::int32_t alpha, std::int32_t beta,
                             ProbeResult& stored, std::int32_t& value);
  // A node's result into the table, its bound told by the window it had.
  void store_result(std::uint64_t key, int depth, std::int32_t value, std::int32_t alpha,
                    std::int32_t beta, Move best_move);
  // What a node does first: count itself and start an empty line.
  void enter_node(int ply);
  // What the search of a child settled without its move being played would
  // have done besides returning its value: enter_node and, for a frontier
  // child that cut off on its first move (scored without being played),
  // that move's leaf entered and what try_moves and search do on a cut-off.
  struct ChildCutoff {
    Move move;  // the child's move that cut off
    Side side;  // the child's side to move
    std::uint64_t key;
    std::int32_t value;  // the child's value, its own point of view
    std::int32_t alpha;  // the child's window
    std::int32_t beta;
  };
  void settle_child(int child_ply, const ChildCutoff* cutoff = nullptr);

  // The node's moves from `ranked_moves` on, searched beside the helpers
  // (node_split.h); true when one reaches beta.
  bool split_moves(RankedMove* ranked_moves, int count, bool sorted, Side side, int depth, int ply,
                   NodeState& node);
  // search_claimed_node_moves with this searcher at the split node.
  void claim_node_moves(SharedNodeMoves& shared, int thread);

  // Whether a move after the node's first is searched with a null window first.
  bool tries_null_window(const NodeState& node) const;
  // What a node learned of a move's child from the table before playing it.
  struct ChildProbe {
    std::uint64_t key = 0;  // 0: the table was not asked
    ProbeResult stored;
    // The table was asked and did not settle the child's first window:
    // `stored` is then what the child's own probe would find.
    bool probed = false;
  };
  // The value of a move whose child the table settles without the move
  // being played (true), as its search would return it.
  bool child_value_without_playing(Move move, Side side, int depth, int ply, const NodeState& node,
                                   ChildProbe& probe, std::int32_t& value);
  // make_move, with the key from the probe of the move's child where it has one.
  void play_probed_move(Move move, Side side, const ChildProbe& probe, UndoRecord& undo,
                        BalanceUpkeep upkeep);
  // The hand-off to the child of a played move.
  ChildHandOff hand_off_for(const ChildProbe& probe, const SharedReply* reply) const;
  // The value of a played move for `side`, its child searched with a null
  // window first when the node has searched another move before.
  std::int32_t played_move_value(Side side, int depth, int ply, bool gives_check,
                                 const ChildHandOff& hand_off, const NodeState& node);
  // Whether an inner node's move gives check (`gives_check`), and whether
  // it is a check the search skips, one whose landing square the checked
  // side can move onto (true).
  bool is_skipped_check(Move move, Side side, CheckScreen& check_screen, bool& gives_check);
  bool is_skipped_check_played(Move move, Side side, bool& gives_check);
  bool gives_check_unplayed(Move move, Side side, CheckScreen& check_screen);
  // The value for `side` of an inner node's move; false for a skipped check.
  bool inner_move_value(Move move, Side side, int depth, int ply, NodeState& node,
                        CheckScreen& check_screen, std::int32_t& value);

  // The table key of the position after `side`'s move, the other side to move.
  std::uint64_t child_key(Move move, Side side) const;
  // Once an inner node's first move has not cut it off, the rest are most
  // likely all searched, each after a probe of the table for its child: the
  // children's buckets are asked from memory all at once, so that those
  // probes find them in the cache instead of waiting for each in turn.
  static constexpr int kMovesBeforePrefetch = 1;
  void prefetch_children(const RankedMove* ranked_moves, int count, Side side,
                         int child_depth) const;

  void root_iteration(RootMove* moves, int count, Side side, int depth);
  // Searches a root move against `choice`, its value into `root_move`;
  // true when the move beats it, its line then at ply 0. The first move
  // of an iteration is searched with an open window at once.
  bool root_move_beats(RootMove& root_move, bool first, Side side, int depth,
                       const RootChoice& choice);
  std::int32_t search_root_move(Move move, Side side, int depth, std::int32_t alpha,
                                std::int32_t beta);
  // The answer of the last completed root iteration; `list` in the rules' order.
  RootResult chosen_result(const Move* list, Side side) const;
  void update_line(int ply, Move move);
  bool should_stop();

  // --- frontier nodes, one ply above the leaves (frontier_node.cpp) ---

  bool search_frontier_node(Side side, int ply, Move table_move, NodeState& node,
                            const SharedReply* reply);
  // The frontier's quiet moves, less the drops of kinds whose bound cannot
  // beat alpha (settled into the node's best) where they give no check.
  int generate_frontier_quiet_moves(Side side, const KingThreats& threats, Move* moves,
                                    NodeState& node);
  // Settles in one pass the quiet moves whose bound cannot beat alpha;
  // returns how many are left to score one by one.
  int settle_by_bounds(Move* moves, int count, NodeState& node, int ply);
  // The value for `side` of a move whose child is a leaf; false for a
  // skipped check.
  bool frontier_move_value(Move move, Side side, int ply, NodeState& node, std::int32_t& value);
  // The same, the move played and the leaf evaluated.
  bool played_leaf_value(Move move, Side side, int ply, std::int32_t& value);
  // Whether a checking move mates: played to ask the other side for a move.
  bool check_mates(Move move, Side side);

  // --- nodes two plies above the leaves (pre_frontier_node.cpp) ---

  bool search_pre_frontier_node(Side side, int ply, Move table_move, NodeState& node);
  std::int32_t pre_frontier_move_value(Move move, Side side, int ply, bool gives_check,
                                       const ChildProbe& probe, NodeState& node);
  // The reply the node's children share that holds after `move`, or null.
  const SharedReply* shared_reply_for(Move move, Side side, int ply, NodeState& node);
  // Whether the shared reply settles the child of `move` (true, with the
  // move's value) without the move being played.
  bool shared_reply_settles_child(Move move, Side side, int ply, bool gives_check,
                                  const ChildProbe& probe, const SharedReply& reply,
                                  std::int32_t balance, NodeState& node, std::int32_t& value);

  // --- cross-checks of debug and sanitizer builds (shortcut_audits.cpp) ---

  // The value of the position after `side`'s move, for the other side,
  // searched again by a searcher with every refinement off, inside a window
  // that tells whether `claim` holds; stops the program when it does not.
  void audit_child(const char* refinement, Move move, Side side, const ValueClaim& claim);
  // The same for the position as it stands, `side` to move.
  void audit_node(const char* refinement, Side side, const ValueClaim& claim);
  // A frontier move's leaf value (or bound) against the move played.
  void audit_leaf(const char* refinement, Move move, Side side, const ValueClaim& claim,
                  bool may_be_skipped_check);
  // The drops of the settled kinds that give no check, scored by playing them.
  void audit_settled_drops(Side side, unsigned settled_kinds, std::int32_t bound);
  // The attack balance of the position after a move, `side` to move,
  // against its count from scratch.
  void audit_balance(const char* refinement, Side side);
  // What a check test told of a move against the move played.
  void audit_check_test(const char* refinement, Move move, Side side, bool gives_check,
                        bool skipped);
  // The legality test of a remembered move against the generated moves.
  void audit_legality(Move move, Side side, bool legal);
  // The checking drops a node tried before generating its moves (`drops`,
  // with the moves tried before them in `tried`) against the generated
  // drops that, played, give a check the search does not skip.
  void audit_checking_drops(Side side, const RankedMove* drops, int count, const TriedMoves& tried);
  [[noreturn]] void report_failure(const char* refinement, Side side, Move move,
                                   const char* detail) const;
  bool audits_due(ShortcutKind kind, int depth = 0);
  // The searcher with every refinement off that searches again, set up on
  // `position` with nothing remembered from an earlier check.
  Searcher& auditor_on(const Position& position);
  void release_auditor();

  SearchContext& context_;
  const SearchFeatures features_;
  Position position_;
  TranspositionTable table_;
  MoveOrdering ordering_;
  Move lines_[kMaxPly + 1][kMaxLine];
  int line_lengths_[kMaxPly + 1];
  std::int32_t frontier_ceiling_ = 0;  // no frontier node returns more
  // Positions entered: every node searched, every child settled in its
  // place and every leaf scored, played or not.
  std::uint64_t nodes_ = 0;
  std::uint64_t next_poll_ = 0;
  bool stopped_ = false;

  // The host's helper threads, or null.
  RootSplit* const split_;
  bool splitting_ = false;  // this search's root has moves to share
  // The first root move is being searched alone, outside any split node:
  // the nodes with an open window and enough depth left split (node_split.h).
  bool node_splits_open_ = false;
  int least_split_depth_ = 0;

  // Result of the last root iteration.
  int chosen_index_ = -1;
  std::int32_t chosen_value_ = 0;

  // Debug and sanitizer builds only: the searcher that checks this one's
  // shortcuts (made on first use), and how often each kind was taken.
  Searcher* auditor_ = nullptr;          // owned; made with `new` in those builds alone
  FrameTable* auditor_table_ = nullptr;  // the auditor's, owned likewise
  SearchContext auditor_context_;
  bool is_auditor_ = false;
  ShortcutCounts shortcut_counts_;
};

// Inline: every node and every settled child runs these, from more than one file.
inline void Searcher::enter_node(int ply) {
  ++nodes_;
  if (ply <= kMaxPly) line_lengths_[ply] = 0;
}

inline void Searcher::store_result(std::uint64_t key, int depth, std::int32_t value,
                                   std::int32_t alpha, std::int32_t beta, Move best_move) {
  const Bound bound = value <= alpha  ? Bound::kUpper
                      : value >= beta ? Bound::kLower
                                      : Bound::kExact;
  table_.store(key, depth, value, bound, best_move);
}

// A frontier child that cuts off on its first move: enter_node, the move's
// leaf entered, then what try_moves does on a cut-off (the reward) and what
// search does at its end (the table entry). The cut-off move's squares hold
// what they would after the child's move. The child's line is left empty:
// its value is at or below the node's alpha, so the node never reads it.
inline void Searcher::settle_child(int child_ply, const ChildCutoff* cutoff) {
  enter_node(child_ply);
  if (cutoff == nullptr) return;
  constexpr int kFrontierDepth = 1;
  enter_node(child_ply + 1);
  ordering_.reward_cutoff(position_, cutoff->move, cutoff->side, kFrontierDepth, child_ply);
  store_result(cutoff->key, kFrontierDepth, cutoff->value, cutoff->alpha, cutoff->beta,
               cutoff->move);
}

}  // namespace m_shougi_ai::fast_engine
