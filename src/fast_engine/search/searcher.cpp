#include "fast_engine/search/searcher.h"

#include <algorithm>
#include <utility>

#include "fast_engine/board/zobrist_keys.h"
#include "fast_engine/evaluation/evaluation_ceiling.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/move_checks.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/moves/move_legality.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/make_move.h"
#include "position/move_code.h"
#include "search_common/scores.h"

namespace m_shougi_ai::fast_engine {
namespace {

// Window bounds just outside every value the tree can produce (values lie
// within +-kInfiniteScore), so a value of +-kInfiniteScore is still exact
// inside them.
constexpr std::int32_t kWindowLimit = kInfiniteScore + 1;
constexpr std::uint64_t kPollInterval = 1024;

std::uint64_t key_with_side(std::uint64_t key, Side side) {
  return side == kSecond ? key ^ kZobrist.second_to_move : key;
}

// Whether a stored value answers a search in the window (alpha, beta).
bool settles(const ProbeResult& stored, std::int32_t alpha, std::int32_t beta) {
  return stored.bound == Bound::kExact || (stored.bound == Bound::kLower && stored.value >= beta) ||
         (stored.bound == Bound::kUpper && stored.value <= alpha);
}

// Orders the root moves for the next iteration: the chosen one first, then by
// the last value (a bound for most moves, still a fair guess). Insertion sort:
// stable and without the heap that std::stable_sort may take.
void rank_root_moves(RootMove* moves, int count, int chosen) {
  auto goes_before = [chosen](const RootMove& a, const RootMove& b) {
    if ((a.list_index == chosen) != (b.list_index == chosen)) return a.list_index == chosen;
    return a.last_value > b.last_value;
  };
  for (int i = 1; i < count; ++i) {
    const RootMove moving = moves[i];
    int j = i;
    for (; j > 0 && goes_before(moving, moves[j - 1]); --j) moves[j] = moves[j - 1];
    moves[j] = moving;
  }
}

}  // namespace

bool Searcher::should_stop() {
  // Moves scored without being played are work too: a last ply of many
  // quiet moves must not delay the stop.
  const std::uint64_t work = nodes_ + unplayed_scores_;
  if (work < next_poll_) return stopped_;
  next_poll_ = work + kPollInterval;
  if (context_.stop_request != nullptr && context_.stop_request->load(std::memory_order_relaxed)) {
    stopped_ = true;
  }
  return stopped_;
}

std::int32_t Searcher::leaf_value(Side side, bool side_in_check) {
  // The checkmate test comes before the depth test, also at the leaves.
  if (side_in_check && !has_legal_move(position_, side)) return -kMateBase;
  return for_side(evaluate(position_), side);
}

void Searcher::update_line(int ply, Move move) {
  if (ply >= kMaxPly) return;
  const int tail = std::min(line_lengths_[ply + 1], kMaxLine - 1);
  lines_[ply][0] = move;
  std::copy(lines_[ply + 1], lines_[ply + 1] + tail, lines_[ply] + 1);
  line_lengths_[ply] = tail + 1;
}

std::int32_t Searcher::search(Side side, int depth, std::int32_t alpha, std::int32_t beta, int ply,
                              bool side_in_check) {
  const ChildProbe* const parent_probe = std::exchange(child_probe_, nullptr);
  ++nodes_;
  if (should_stop()) return 0;
  if (ply <= kMaxPly) line_lengths_[ply] = 0;
  if (depth == 0) return leaf_value(side, side_in_check);
  const std::uint64_t key = key_with_side(position_.key, side);
  ProbeResult stored;
  std::int32_t settled;
  if (parent_probe != nullptr) {
    stored = parent_probe->stored;  // it did not settle this window
  } else if (settled_up_front(key, depth, alpha, beta, stored, settled)) {
    return settled;
  }

  // best stays -kInfiniteScore when every move is skipped
  NodeState node{alpha, beta, -kInfiniteScore, kNoMove, side_in_check};
  bool any_move;
  if (depth == 1) {
    any_move = search_frontier_node(side, ply, stored.best_move, node);
  } else if (depth == 2) {
    any_move = search_pre_frontier_node(side, ply, stored.best_move, node);
  } else {
    any_move = search_moves(side, depth, ply, stored.best_move, nullptr, node);
  }
  if (stopped_) return 0;
  if (!any_move) return side_in_check ? -(kMateBase + depth) : for_side(evaluate(position_), side);

  const Bound bound = node.best <= alpha  ? Bound::kUpper
                      : node.best >= beta ? Bound::kLower
                                          : Bound::kExact;
  table_.store(key, depth, node.best, bound, node.best_move);
  return node.best;
}

// At the last ply a quiet move's value is the evaluation after it, worked out
// without playing it; only checking moves are played out. (A function of its
// own, so that only the last ply's frame holds the scorer's tables.)
bool Searcher::search_frontier_node(Side side, int ply, Move table_move, NodeState& node) {
  FrontierScorers last_ply(position_, side);
  if (child_reply_ != nullptr) {
    last_ply.shared_reply = child_reply_->reply();
    last_ply.shared_reply_change = child_reply_->change();
  }
  return search_moves(side, 1, ply, table_move, &last_ply, node);
}

// Most moves played are played here, into the last ply, and many nodes here
// play all of theirs: the attack balance after each comes from terms per
// square shared between the node's moves instead of from make_move. (A
// function of its own, so that only this ply's frame holds the scorer.)
bool Searcher::search_pre_frontier_node(Side side, int ply, Move table_move, NodeState& node) {
  UnplayedScorer balance_scorer(position_);
  node.balance_scorer = &balance_scorer;
  SharedReply shared_reply;
  node.shared_reply = &shared_reply;
  return search_moves(side, 2, ply, table_move, nullptr, node);
}

namespace {

// Drops from `moves` those that `keep` refuses; returns how many are left.
template <class Keep>
int filter_moves(Move* moves, int count, Keep keep) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (keep(moves[i])) moves[kept++] = moves[i];
  }
  return kept;
}

}  // namespace

// Moves remembered from elsewhere in the tree go first when they are legal
// here: the table's move and the move that last cut off at this ply. One of
// them often ends the node before any move is generated.
bool Searcher::try_remembered_moves(Side side, int depth, int ply, Move table_move,
                                    FrontierScorers* last_ply, NodeState& node,
                                    RememberedMoves& tried) {
  if (!features_.remembered_moves_first) return false;
  for (const Move candidate : {table_move, ordering_.refutation(ply)}) {
    if (candidate == kNoMove || tried.contains(candidate)) continue;
    if (!is_legal_move(position_, side, candidate, node.in_check)) continue;
    tried.moves[tried.count++] = candidate;
    RankedMove entry = candidate;
    if (try_moves(&entry, 1, side, depth, ply, last_ply, node, false) || stopped_) return true;
  }
  return false;
}

bool Searcher::search_moves(Side side, int depth, int ply, Move table_move,
                            FrontierScorers* last_ply, NodeState& node) {
  RememberedMoves tried;
  if (try_remembered_moves(side, depth, ply, table_move, last_ply, node, tried)) return true;
  auto untried = [&tried](Move move) { return !tried.contains(move); };

  // Captures next, from a generator that looks at nothing else: a cut-off
  // often comes from one, and then the full list is never built. Unless the
  // table knows a better move that is no capture.
  Move moves[kMaxMoves];
  RankedMove ranked_moves[kMaxMoves];
  const KingThreats threats = find_king_threats(position_, side);
  const bool captures_first = table_move == kNoMove || is_capture(position_, table_move);
  int legal_captures = 0;
  if (captures_first) {
    legal_captures = generate_legal_captures(position_, side, threats, moves);
    const int captures = filter_moves(moves, legal_captures, untried);
    ordering_.rank(position_, moves, ranked_moves, captures, side, ply, table_move);
    if (try_moves(ranked_moves, captures, side, depth, ply, last_ply, node) || stopped_)
      return true;
  }
  // Then the rest: only the quiet moves when the captures are done.
  const int count = !captures_first ? generate_legal_moves(position_, side, threats, moves)
                    : last_ply != nullptr
                        ? generate_frontier_quiet_moves(*last_ply, side, threats, moves, node)
                        : generate_legal_quiet_moves(position_, side, threats, moves);
  if (count + legal_captures == 0) return false;
  int remaining = filter_moves(moves, count, untried);
  // At the last ply a quiet move rarely cuts off, and when none does every
  // move is scored anyway: only the table move and the killers go first,
  // the rest are taken as generated instead of being sorted.
  const bool sorted = last_ply == nullptr;
  if (!sorted && features_.quiet_move_bounds) {
    remaining = settle_by_bounds(*last_ply, moves, remaining, node);
  }
  if (sorted) {
    ordering_.rank(position_, moves, ranked_moves, remaining, side, ply, table_move);
  } else {
    ordering_.put_first_tries_ahead(moves, ranked_moves, remaining, ply, table_move);
  }
  try_moves(ranked_moves, remaining, side, depth, ply, last_ply, node, sorted);
  return true;
}

// Drops are most of the last ply's moves when the hands are full, and a
// kind's drops that give no check can often be settled all at once by one
// bound. Not when in check: then only the evasions count, and few of them.
int Searcher::generate_frontier_quiet_moves(FrontierScorers& last_ply, Side side,
                                            const KingThreats& threats, Move* moves,
                                            NodeState& node) {
  unsigned settled_kinds = 0;
  std::int32_t settled_bound = -kInfiniteScore;
  if (features_.drop_kind_bounds && !node.in_check) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      if (position_.hand[side][kind] <= 0) continue;
      const std::int32_t bound = last_ply.quiet_bound.drop_kind_bound(kind);
      if (bound > node.alpha) continue;
      settled_kinds |= 1u << kind;
      settled_bound = std::max(settled_bound, bound);
    }
  }
  const int count = generate_legal_quiet_moves(position_, side, threats, moves, settled_kinds);
  // With no quiet move left, a settled drop may be the node's only move:
  // then whether one is legal decides between a node with moves and one
  // without, and the drops are listed after all.
  if (count == 0 && settled_kinds != 0) {
    return generate_legal_quiet_moves(position_, side, threats, moves);
  }
  node.best = std::max(node.best, settled_bound);
  return count;
}

// The quiet moves of the last ply that certainly give no check and whose
// bound cannot beat alpha are settled in one pass, before the rest are
// scored one by one: the node keeps the largest of their bounds as its best
// so far, and if nothing beats alpha it fails low with that upper bound.
int Searcher::settle_by_bounds(FrontierScorers& last_ply, Move* moves, int count, NodeState& node) {
  last_ply.horizon.work_out_all_departures(last_ply.mover);  // nearly every piece has a quiet move
  std::int32_t largest = node.best;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    if (last_ply.quiet_bound.applies_to(move) && last_ply.no_check_to_search(move)) {
      const std::int32_t value_bound = last_ply.quiet_bound_of(move, node.alpha);
      if (value_bound <= node.alpha) {
        largest = std::max(largest, value_bound);
        continue;
      }
    }
    moves[kept++] = move;
  }
  unplayed_scores_ += static_cast<std::uint64_t>(count - kept);
  node.best = largest;
  return kept;
}

// Whether an inner node's move gives check, asked before it is played: the
// quick screen first, the exact test only for the few it lets through.
bool Searcher::gives_check_unplayed(Move move, Side side, CheckScreen& check_screen) const {
  if (!check_screen.may_give_check(move)) return false;
  return move_gives_check(position_, move, side, [this](PaddedSquare square, int direction) {
    return first_occupied(position_.lines, square, direction);
  });
}

// The value for `side` of a move at the last ply, whose child is a leaf: the
// evaluation after it, unless it checks, when the check may be skipped
// (false) or mate. A check is played out only to ask whether it mates.
bool Searcher::frontier_move_value(FrontierScorers& last_ply, Move move, Side side, int ply,
                                   std::int32_t alpha, std::int32_t& value) {
  if (move == last_ply.shared_reply) {
    value = for_side(last_ply.horizon.evaluation_before() + last_ply.shared_reply_change, side);
    ++unplayed_scores_;
    if (ply < kMaxPly) line_lengths_[ply + 1] = 0;
    return true;
  }
  UnplayedScorer& horizon = last_ply.horizon;
  bool mates = false;
  const bool played = horizon.gives_check(move, side);
  if (!played && features_.quiet_move_bounds && last_ply.quiet_bound.applies_to(move)) {
    // A bound that does not beat alpha stands in for the value: the node
    // cannot take this move, and fails low with an upper bound if it takes none.
    const std::int32_t bound = last_ply.quiet_bound_of(move, alpha);
    if (bound <= alpha) {
      value = bound;
      ++unplayed_scores_;
      if (ply < kMaxPly) line_lengths_[ply + 1] = 0;
      return true;
    }
  }
  if (played) {
    if (enemy_reaches_landing(position_, move, side)) return false;  // an unsound check
    const Side enemy = other(side);
    UndoRecord undo;
    make_move(position_, move, side, undo, BalanceUpkeep::kSkip);
    mates = !has_legal_move(position_, enemy);
    unmake_move(position_, move, side, undo);
  }
  // The checkmate test comes before the depth test.
  value = mates ? kMateBase : for_side(horizon.evaluation_after(move, side), side);
  ++(played ? nodes_ : unplayed_scores_);
  if (ply < kMaxPly) line_lengths_[ply + 1] = 0;
  return true;
}

// The value for `side` of an inner node's move, from the table when it
// settles the child and searched otherwise; false for a check that is not
// searched: one whose landing square the checked side can move onto.
bool Searcher::inner_move_value(Move move, Side side, int depth, int ply, NodeState& node,
                                CheckScreen& check_screen, std::int32_t& value) {
  const bool gives_check = gives_check_unplayed(move, side, check_screen);
  if (gives_check && enemy_reaches_landing(position_, move, side)) return false;
  ChildProbe probe;
  if (!child_value_without_playing(move, side, depth, ply, node, probe, value)) {
    if (node.balance_scorer != nullptr) {
      value = pre_frontier_move_value(move, side, ply, gives_check, probe, node);
    } else {
      UndoRecord undo;
      play_probed_move(move, side, probe, undo, BalanceUpkeep::kKeep);
      value = played_move_value(side, depth, ply, gives_check, probe, node);
      unmake_move(position_, move, side, undo);
    }
  }
  node.searched_any = true;
  return true;
}

std::int32_t Searcher::pre_frontier_move_value(Move move, Side side, int ply, bool gives_check,
                                               const ChildProbe& probe, NodeState& node) {
  const std::int32_t balance = node.balance_scorer->balance_after(move, side);
  std::int32_t value;
  if (shared_reply_settles_child(move, side, ply, gives_check, probe, balance, node, value)) {
    return value;
  }
  UndoRecord undo;
  play_probed_move(move, side, probe, undo, BalanceUpkeep::kSkip);
  position_.attack_balance = balance;
  value = played_move_value(side, 2, ply, gives_check, probe, node);
  unmake_move(position_, move, side, undo);
  child_reply_ = nullptr;
  return value;
}

// A node that cuts off does so on its first move most of the time: only once
// it plays a second move is the shared reply worked out.
//
// The child one ply above the leaves tries its table move, then its ply's
// refutation, the shared reply, before anything else. When the child has no
// other table move, the move gives no check (so the reply is legal there)
// and the reply's value reaches the child's beta, the child cuts off on the
// reply at once: its value, its table entry and the cut-off's reward are
// made here, as the child's search would make them, without playing the
// move. Otherwise the child is played, and takes the reply's change along.
bool Searcher::shared_reply_settles_child(Move move, Side side, int ply, bool gives_check,
                                          const ChildProbe& probe, std::int32_t balance,
                                          NodeState& node, std::int32_t& value) {
  if (!features_.shared_replies || !node.searched_any) return false;
  SharedReply& shared = *node.shared_reply;
  UnplayedScorer& scorer = *node.balance_scorer;
  const Side replier = other(side);
  shared.aim(scorer, position_, replier, ordering_.refutation(ply + 1));
  const Move reply = shared.reply();
  if (reply == kNoMove || !shared.holds_after(move)) return false;
  child_reply_ = &shared;
  const bool reply_first = features_.remembered_moves_first && probe.probed &&
                           (probe.stored.best_move == kNoMove || probe.stored.best_move == reply);
  if (gives_check || !reply_first) return false;
  const std::int32_t child_value =
      for_side(scorer.evaluation_with_balance(move, side, balance) + shared.change(), replier);
  const std::int32_t child_beta = -node.alpha;  // with or without a null window
  if (child_value < child_beta) return false;
  child_reply_ = nullptr;
  ++nodes_;
  ++unplayed_scores_;
  if (ply + 1 <= kMaxPly) line_lengths_[ply + 1] = 0;
  // The reply's squares hold what they would after the move.
  ordering_.reward_cutoff(position_, reply, replier, 1, ply + 1);
  table_.store(probe.key, 1, child_value, Bound::kLower, reply);
  value = -child_value;
  return true;
}

void Searcher::play_probed_move(Move move, Side side, const ChildProbe& probe, UndoRecord& undo,
                                BalanceUpkeep upkeep) {
  if (probe.key == 0) {  // the table was not asked
    make_move(position_, move, side, undo, upkeep);
    return;
  }
  // The child's key less the side to move is the position's key after the move.
  make_move(position_, move, side, undo, upkeep, key_with_side(probe.key, other(side)));
}

std::uint64_t Searcher::child_key(Move move, Side side) const {
  return key_with_side(key_after(position_, move, side), other(side));
}

void Searcher::prefetch_children(const RankedMove* ranked_moves, int count, Side side) const {
  for (int i = 0; i < count; ++i) {
    table_.prefetch(child_key(move_of(ranked_moves[i]), side));
  }
}

bool Searcher::try_moves(RankedMove* ranked_moves, int count, Side side, int depth, int ply,
                         FrontierScorers* last_ply, NodeState& node, bool sorted) {
  CheckScreen check_screen(position_, side);
  for (int i = 0; i < count; ++i) {
    if (sorted) bring_next(ranked_moves, i, count);
    if (last_ply == nullptr && i == kMovesBeforePrefetch) {
      prefetch_children(ranked_moves + i, count - i, side);
    }
    const Move move = move_of(ranked_moves[i]);
    std::int32_t value;
    if (last_ply != nullptr) {
      if (!frontier_move_value(*last_ply, move, side, ply, node.alpha, value)) continue;
      if (should_stop()) return false;
    } else {
      if (!inner_move_value(move, side, depth, ply, node, check_screen, value)) continue;
      if (stopped_) return false;
    }
    if (value <= node.best) continue;
    node.best = value;
    node.best_move = move;
    if (value <= node.alpha) continue;
    node.alpha = value;
    update_line(ply, move);
    if (node.alpha >= node.beta) {
      ordering_.reward_cutoff(position_, move, side, depth, ply);
      return true;
    }
  }
  return false;
}

// One ply above the leaves the ceiling, then the table: what a node with
// `key` learns before it looks at any move. True with `value` when that
// settles the window; `stored` keeps what the table knew.
bool Searcher::settled_up_front(std::uint64_t key, int depth, std::int32_t alpha, std::int32_t beta,
                                ProbeResult& stored, std::int32_t& value) const {
  if (depth == 1 && features_.frontier_ceiling && alpha >= frontier_ceiling_) {
    value = frontier_ceiling_;
    return true;
  }
  stored = table_.probe(key, depth);
  if (!settles(stored, alpha, beta)) return false;
  value = stored.value;
  return true;
}

bool Searcher::tries_null_window(const NodeState& node) const {
  return node.searched_any && features_.null_windows && node.beta - node.alpha > 1;
}

// The child of a searched move starts its search with settled_up_front.
// Asked from here, before the move is played, a child that this settles
// costs no make and unmake: its value and everything else are as its search
// would give them. A null-window value that calls for the search again is
// left to the move played out.
bool Searcher::child_value_without_playing(Move move, Side side, int depth, int ply,
                                           const NodeState& node, ChildProbe& probe,
                                           std::int32_t& value) {
  if (!features_.table_before_playing) return false;
  // The window played_move_value searches the child with first.
  const bool null_window = tries_null_window(node);
  const std::int32_t child_alpha = null_window ? -node.alpha - 1 : -node.beta;
  probe.key = child_key(move, side);
  std::int32_t child_value;
  if (!settled_up_front(probe.key, depth - 1, child_alpha, -node.alpha, probe.stored,
                        child_value)) {
    probe.probed = true;
    return false;
  }
  value = -child_value;
  if (null_window && value > node.alpha && value < node.beta) return false;
  ++nodes_;
  if (ply + 1 <= kMaxPly) line_lengths_[ply + 1] = 0;
  return true;
}

// Once a move has been searched, a later one usually falls short of alpha:
// a null window proves that more cheaply, and only a move that beats alpha
// is searched again inside the node's window for its value. Fail-soft
// values keep the bound returned by the null window sound for the table.
std::int32_t Searcher::played_move_value(Side side, int depth, int ply, bool gives_check,
                                         const ChildProbe& probe, const NodeState& node) {
  const Side enemy = other(side);
  // The probe asked with the first window below; a search again asks anew.
  if (probe.probed) child_probe_ = &probe;
  if (tries_null_window(node)) {
    const std::int32_t value =
        -search(enemy, depth - 1, -node.alpha - 1, -node.alpha, ply + 1, gives_check);
    if (value <= node.alpha || value >= node.beta || stopped_) return value;
  }
  return -search(enemy, depth - 1, -node.beta, -node.alpha, ply + 1, gives_check);
}

std::int32_t Searcher::search_child(Move move, Side side, int depth, std::int32_t alpha,
                                    std::int32_t beta, int ply) {
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const Side enemy = other(side);
  const std::int32_t value =
      -search(enemy, depth - 1, -beta, -alpha, ply + 1, in_check(position_, enemy));
  unmake_move(position_, move, side, undo);
  return value;
}

// Finds the first move in list order with the strictly best value, searching
// the moves in any order: a move replaces the choice when its value beats the
// best so far, or equals it and comes earlier in the list. A null window
// around that threshold answers "does it?", and only a move that does is
// searched again for its exact value.
void Searcher::root_iteration(RootMove* moves, int count, Side side, int depth) {
  std::int32_t best = -kInfiniteScore;  // no move chosen: a move must beat the bound
  int chosen = -1;
  for (int k = 0; k < count; ++k) {
    RootMove& root_move = moves[k];
    const bool wins_ties = chosen >= 0 && root_move.list_index < chosen;
    const std::int32_t threshold = wins_ties ? best - 1 : best;
    std::int32_t value;
    if (k == 0) {
      value = search_child(root_move.move, side, depth, threshold, kWindowLimit, 0);
    } else {
      value = search_child(root_move.move, side, depth, threshold, threshold + 1, 0);
      if (value > threshold && !stopped_) {
        value = search_child(root_move.move, side, depth, threshold, kWindowLimit, 0);
      }
    }
    if (stopped_) return;
    root_move.last_value = value;
    if (value > threshold) {
      best = value;
      chosen = root_move.list_index;
      update_line(0, root_move.move);
    }
  }
  chosen_index_ = chosen;
  chosen_value_ = best;
}

RootResult Searcher::deepen(const Cell* board, const Cell* hand, int player, int depth) {
  depth = std::max(depth, 1);
  load_position(position_, board, hand);
  // One ply above the leaves a node returns an evaluation, a checkmate at
  // the leaf or, when it skips every move, the lowest score.
  frontier_ceiling_ = std::max(kMateBase, evaluation_ceiling(position_));
  table_.clear();
  ordering_.clear();
  const Side side = side_of_player(player);

  RootResult result;
  Move list[kMaxMoves];
  const int count = generate_legal_moves(position_, side, list);
  if (count == 0) {
    result.move_code = kNoLegalMoveCode;
    return result;
  }
  std::sort(list, list + count);  // the rules' list order decides ties
  RootMove moves[kMaxMoves];
  for (int i = 0; i < count; ++i) moves[i] = RootMove{list[i], i, 0};

  // Shallower iterations first: they fill the table with best moves that
  // order the deeper ones, and rank the root moves. A listener hears of every
  // depth; without one, only the depths of the asked depth's parity are
  // searched. The iterations of the other parity cost more than the ordering
  // they give saves: measured over the benchmark positions at depth 7, about
  // 1.14x less work without them (1.25x on a second set of positions),
  // though a few positions take up to 1.6x more.
  const bool every_depth = context_.depth_listener != nullptr || !features_.same_parity_iterations;
  const int first_iteration = every_depth ? 1 : 2 - depth % 2;
  const int iteration_step = every_depth ? 1 : 2;
  for (int iteration = first_iteration; iteration <= depth && !stopped_;
       iteration += iteration_step) {
    root_iteration(moves, count, side, iteration);
    if (stopped_) break;
    rank_root_moves(moves, count, chosen_index_);
    if (context_.depth_listener != nullptr) {
      context_.depth_listener->depth_completed(iteration, chosen_result(list, side),
                                               context_.nodes + nodes_);
      next_poll_ = 0;  // a stop asked for just now is seen before the next iteration works
    }
  }

  context_.nodes += nodes_;
  context_.stopped = context_.stopped || stopped_;
  return chosen_result(list, side);
}

RootResult Searcher::chosen_result(const Move* list, Side side) const {
  RootResult result;
  result.score = for_side(chosen_value_, side);
  if (chosen_index_ < 0) {
    result.move_code = kNothingBeatBoundCode;
    return result;
  }
  result.move_code = move_code_of(list[chosen_index_]);
  result.principal_variation_length = std::min(line_lengths_[0], kMaxLine);
  for (int i = 0; i < result.principal_variation_length; ++i) {
    result.principal_variation[i] = move_code_of(lines_[0][i]);
  }
  return result;
}

}  // namespace m_shougi_ai::fast_engine
