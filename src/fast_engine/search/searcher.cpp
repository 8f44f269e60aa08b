#include "fast_engine/search/searcher.h"

#include <algorithm>
#include <utility>

#include "fast_engine/board/zobrist_keys.h"
#include "fast_engine/evaluation/evaluation_ceiling.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/distant_checking_drops.h"
#include "fast_engine/moves/move_checks.h"
#include "fast_engine/moves/move_legality.h"
#include "fast_engine/position/attacks.h"
#include "position/assertions.h"
#include "position/move_code.h"
#include "search_common/deepening_schedule.h"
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

Searcher::Searcher(SearchContext& context, const TranspositionTable& table,
                   const SearchFeatures& features, RootSplit* split)
    : context_(context), features_(features), table_(table), split_(split) {}

Searcher::~Searcher() { release_auditor(); }

bool Searcher::should_stop() {
  if (nodes_ < next_poll_) return stopped_;
  next_poll_ = nodes_ + kPollInterval;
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
                              bool side_in_check, const ChildHandOff& hand_off) {
  SHOUGI_AI_ASSERT(depth >= 0 && alpha < beta && ply >= 1);
  enter_node(ply);
  if (should_stop()) return 0;
  if (depth == 0) return leaf_value(side, side_in_check);
  const std::uint64_t key =
      hand_off.probe != nullptr ? hand_off.key : key_with_side(position_.key, side);
  ProbeResult stored;
  if (hand_off.probe != nullptr) {
    stored = *hand_off.probe;  // it did not settle this window
  } else {
    std::int32_t settled;
    const SettledBy settled_by = settled_up_front(key, depth, alpha, beta, stored, settled);
    if (settled_by != SettledBy::kNothing) {
      if (kAuditShortcuts && settled_by == SettledBy::kCeiling &&
          audits_due(ShortcutKind::kFrontierNode)) {
        audit_node("frontier_ceiling", side, ValueClaim{depth, settled, alpha, beta});
      }
      return settled;
    }
  }

  // best stays -kInfiniteScore when every move is skipped
  NodeState node{alpha, beta, -kInfiniteScore, kNoMove, side_in_check};
  node.splits = node_splits_open_ && depth >= least_split_depth_ && beta - alpha > 1;
  bool any_move;
  if (depth == 1) {
    any_move = search_frontier_node(side, ply, stored.best_move, node, hand_off.reply);
  } else if (depth == 2) {
    any_move = search_pre_frontier_node(side, ply, stored.best_move, node);
  } else {
    any_move = search_moves(side, depth, ply, stored.best_move, node);
  }
  if (stopped_) return 0;
  if (!any_move) return side_in_check ? -(kMateBase + depth) : for_side(evaluate(position_), side);
  store_result(key, depth, node.best, alpha, beta, node.best_move);
  return node.best;
}

// Moves remembered from elsewhere in the tree go first when they are legal
// here: the table's move and the move that last cut off at this ply. One of
// them often ends the node before any move is generated.
bool Searcher::try_remembered_move(Move candidate, Side side, int depth, int ply, NodeState& node,
                                   TriedMoves& tried) {
  if (!features_.remembered_moves_first || candidate == kNoMove || tried.contains(candidate)) {
    return false;
  }
  const bool legal = is_legal_move(position_, side, candidate, node.in_check);
  if (kAuditShortcuts && audits_due(ShortcutKind::kLegality)) {
    audit_legality(candidate, side, legal);
  }
  if (!legal) return false;
  tried.moves[tried.count++] = candidate;
  RankedMove entry = candidate;
  return try_moves(&entry, 1, side, depth, ply, node, false) || stopped_;
}

// A check that cuts off leaves the child a node with a few evasions instead
// of every move: worth trying before the refutation, whose child has them all.
// Checks next to the king are skipped checks, and the frontier's children
// are leaves: neither is worth a pass of its own.
bool Searcher::try_distant_checking_drops(Side side, int depth, int ply, NodeState& node,
                                          TriedMoves& tried) {
  if (!features_.checking_drops_first || depth < 2 || node.in_check) return false;
  Move drops[kMaxDistantCheckingDrops];
  const int generated = generate_distant_checking_drops(position_, side, drops);
  RankedMove ranked_moves[kMaxDistantCheckingDrops];
  int count = 0;
  for (int i = 0; i < generated; ++i) {
    if (tried.contains(drops[i]) || enemy_reaches_landing(position_, drops[i], side)) continue;
    tried.add_checking_drop(drops[i]);
    ranked_moves[count++] = drops[i];
  }
  if (kAuditShortcuts && audits_due(ShortcutKind::kCheckingDrops)) {
    audit_checking_drops(side, ranked_moves, count, tried);
  }
  if (count == 0) return false;
  return try_moves(ranked_moves, count, side, depth, ply, node, false) || stopped_;
}

bool Searcher::search_moves(Side side, int depth, int ply, Move table_move, NodeState& node) {
  TriedMoves tried;
  if (try_remembered_move(table_move, side, depth, ply, node, tried) ||
      try_distant_checking_drops(side, depth, ply, node, tried) ||
      try_remembered_move(ordering_.refutation(ply), side, depth, ply, node, tried)) {
    return true;
  }
  auto untried = [&tried](Move move) { return !tried.contains(move); };

  // Captures next, from a generator that looks at nothing else: a cut-off
  // often comes from one, and then the full list is never built. Unless the
  // table knows a better move that is no capture.
  Move moves[kMaxMoves];
  RankedMove ranked_moves[kMaxMoves];
  const KingThreats threats = find_king_threats(position_, side);
  const bool captures_first =
      features_.captures_first && (table_move == kNoMove || is_capture(position_, table_move));
  int legal_captures = 0;
  if (captures_first) {
    legal_captures = generate_legal_captures(position_, side, threats, moves);
    const int captures = filter_moves(moves, legal_captures, untried);
    ordering_.rank(position_, moves, ranked_moves, captures, side, ply, table_move);
    if (try_moves(ranked_moves, captures, side, depth, ply, node) || stopped_) return true;
  }
  // Then the rest: only the quiet moves when the captures are done.
  const int count = !captures_first ? generate_legal_moves(position_, side, threats, moves)
                    : node.frontier != nullptr
                        ? generate_frontier_quiet_moves(side, threats, moves, node)
                        : generate_legal_quiet_moves(position_, side, threats, moves);
  if (count + legal_captures == 0) return false;
  int remaining = filter_moves(moves, count, untried);
  // At the frontier a quiet move rarely cuts off, and when none does every
  // move is scored anyway: only the table move and the killers go first,
  // the rest are taken as generated instead of being sorted.
  const bool sorted = node.frontier == nullptr;
  if (!sorted && features_.quiet_move_bounds) {
    remaining = settle_by_bounds(moves, remaining, node, ply);
  }
  if (sorted) {
    ordering_.rank(position_, moves, ranked_moves, remaining, side, ply, table_move);
  } else {
    ordering_.put_first_tries_ahead(moves, ranked_moves, remaining, ply, table_move);
  }
  try_moves(ranked_moves, remaining, side, depth, ply, node, sorted);
  return true;
}

bool Searcher::try_moves(RankedMove* ranked_moves, int count, Side side, int depth, int ply,
                         NodeState& node, bool sorted) {
  CheckScreen check_screen(position_, side);
  const bool frontier = node.frontier != nullptr;
  for (int i = 0; i < count; ++i) {
    if (node.splits && node.searched_any && count - i > 1) {
      return split_moves(ranked_moves + i, count - i, sorted, side, depth, ply, node);
    }
    if (sorted) bring_next(ranked_moves, i, count);
    if (!frontier && i == kMovesBeforePrefetch && features_.child_prefetch) {
      prefetch_children(ranked_moves + i, count - i, side, depth - 1);
    }
    const Move move = move_of(ranked_moves[i]);
    std::int32_t value;
    if (frontier) {
      if (!frontier_move_value(move, side, ply, node, value)) continue;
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

bool Searcher::split_moves(RankedMove* ranked_moves, int count, bool sorted, Side side, int depth,
                           int ply, NodeState& node) {
  if (sorted) std::sort(ranked_moves, ranked_moves + count, std::greater<RankedMove>());
  const NodeToSplit split{&position_,    ranked_moves,
                          count,         side,
                          node.in_check, depth,
                          ply,           node.alpha,
                          node.beta,     NodeBest{node.best, node.best_move, 0},
                          lines_[ply],   line_lengths_[ply]};
  node_splits_open_ = false;  // the helpers are busy with this node
  NodeBest best;
  const bool finished =
      split_->search_node_rest(*this, split, best, lines_[ply], line_lengths_[ply]);
  node_splits_open_ = true;
  if (!finished) {
    stopped_ = true;
    return false;
  }
  node.best = best.value;
  node.best_move = best.move;
  if (node.best <= node.alpha) return false;
  node.alpha = node.best;
  if (node.alpha < node.beta) return false;
  ordering_.reward_cutoff(position_, node.best_move, side, depth, ply);
  return true;
}

// Whether an inner node's move gives check, asked before it is played: the
// check screen first, the exact test only for the few it lets through.
bool Searcher::gives_check_unplayed(Move move, Side side, CheckScreen& check_screen) {
  const bool screened_out = features_.check_screen && !check_screen.may_give_check(move);
  if (screened_out) return false;
  return move_gives_check(position_, move, side, [this](PaddedSquare square, int direction) {
    return first_occupied(position_.lines, square, direction);
  });
}

// A check whose landing square the checked side can move onto is not
// searched at inner nodes. Told on the position before the move, or, with
// that refinement off, by playing it.
bool Searcher::is_skipped_check(Move move, Side side, CheckScreen& check_screen,
                                bool& gives_check) {
  if (!features_.unplayed_check_test) return is_skipped_check_played(move, side, gives_check);
  gives_check = gives_check_unplayed(move, side, check_screen);
  const bool skipped = gives_check && enemy_reaches_landing(position_, move, side);
  if (kAuditShortcuts && audits_due(ShortcutKind::kCheckTest)) {
    audit_check_test("unplayed_check_test", move, side, gives_check, skipped);
  }
  return skipped;
}

// Kept out of line: the search only takes this way with its refinement off.
[[gnu::noinline]] bool Searcher::is_skipped_check_played(Move move, Side side, bool& gives_check) {
  const Side enemy = other(side);
  UndoRecord undo;
  make_move(position_, move, side, undo, BalanceUpkeep::kSkip);
  gives_check = in_check(position_, enemy);
  const bool skipped =
      gives_check && is_attacked(position_, kPaddedSquare[destination_of(move)], enemy);
  unmake_move(position_, move, side, undo);
  return skipped;
}

// The value for `side` of an inner node's move, from the table when it
// settles the child and searched otherwise; false for a skipped check.
bool Searcher::inner_move_value(Move move, Side side, int depth, int ply, NodeState& node,
                                CheckScreen& check_screen, std::int32_t& value) {
  bool gives_check;
  if (is_skipped_check(move, side, check_screen, gives_check)) return false;
  ChildProbe probe;
  if (!child_value_without_playing(move, side, depth, ply, node, probe, value)) {
    if (node.pre_frontier != nullptr) {
      value = pre_frontier_move_value(move, side, ply, gives_check, probe, node);
    } else {
      UndoRecord undo;
      play_probed_move(move, side, probe, undo, BalanceUpkeep::kKeep);
      value = played_move_value(side, depth, ply, gives_check, hand_off_for(probe, nullptr), node);
      unmake_move(position_, move, side, undo);
    }
  }
  node.searched_any = true;
  return true;
}

void Searcher::play_probed_move(Move move, Side side, const ChildProbe& probe, UndoRecord& undo,
                                BalanceUpkeep upkeep) {
  if (probe.key == 0 || !features_.probe_key_reuse) {
    make_move(position_, move, side, undo, upkeep);
    return;
  }
  // The child's key less the side to move is the position's key after the move.
  make_move(position_, move, side, undo, upkeep, key_with_side(probe.key, other(side)));
}

ChildHandOff Searcher::hand_off_for(const ChildProbe& probe, const SharedReply* reply) const {
  ChildHandOff hand_off;
  if (probe.probed && features_.probe_carry_over) {
    hand_off.probe = &probe.stored;
    hand_off.key = probe.key;
  }
  hand_off.reply = reply;
  return hand_off;
}

std::uint64_t Searcher::child_key(Move move, Side side) const {
  return key_with_side(key_after(position_, move, side), other(side));
}

void Searcher::prefetch_children(const RankedMove* ranked_moves, int count, Side side,
                                 int child_depth) const {
  for (int i = 0; i < count; ++i) {
    table_.prefetch(child_key(move_of(ranked_moves[i]), side), child_depth);
  }
}

Searcher::SettledBy Searcher::settled_up_front(std::uint64_t key, int depth, std::int32_t alpha,
                                               std::int32_t beta, ProbeResult& stored,
                                               std::int32_t& value) {
  if (depth == 1 && features_.frontier_ceiling && alpha >= frontier_ceiling_) {
    value = frontier_ceiling_;
    return SettledBy::kCeiling;
  }
  stored = table_.probe(key, depth);
  if (!settles(stored, alpha, beta)) return SettledBy::kNothing;
  value = stored.value;
  return SettledBy::kTable;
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
  const std::int32_t child_beta = -node.alpha;
  probe.key = child_key(move, side);
  std::int32_t child_value;
  const SettledBy settled_by =
      settled_up_front(probe.key, depth - 1, child_alpha, child_beta, probe.stored, child_value);
  if (settled_by == SettledBy::kNothing) {
    probe.probed = true;
    return false;
  }
  value = -child_value;
  if (null_window && value > node.alpha && value < node.beta) return false;
  settle_child(ply + 1);
  // Checked as the node takes it: inside the node's own window, so that a
  // bound taken for an exact value fails too.
  if (kAuditShortcuts && audits_due(ShortcutKind::kSettledChild, depth - 1)) {
    audit_child(settled_by == SettledBy::kCeiling ? "frontier_ceiling" : "table_before_playing",
                move, side, ValueClaim{depth - 1, child_value, -node.beta, -node.alpha});
  }
  return true;
}

// Once a move has been searched, a later one usually falls short of alpha:
// a null window proves that more cheaply, and only a move that beats alpha
// is searched again inside the node's window for its value. Fail-soft
// values keep the bound returned by the null window sound for the table.
// The parent's probe answered the first window only: a search again asks anew.
std::int32_t Searcher::played_move_value(Side side, int depth, int ply, bool gives_check,
                                         const ChildHandOff& hand_off, const NodeState& node) {
  const Side enemy = other(side);
  if (tries_null_window(node)) {
    const std::int32_t value =
        -search(enemy, depth - 1, -node.alpha - 1, -node.alpha, ply + 1, gives_check, hand_off);
    if (value <= node.alpha || value >= node.beta || stopped_) return value;
    return -search(enemy, depth - 1, -node.beta, -node.alpha, ply + 1, gives_check,
                   ChildHandOff{nullptr, 0, hand_off.reply});
  }
  return -search(enemy, depth - 1, -node.beta, -node.alpha, ply + 1, gives_check, hand_off);
}

std::int32_t Searcher::search_root_move(Move move, Side side, int depth, std::int32_t alpha,
                                        std::int32_t beta) {
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const Side enemy = other(side);
  const std::int32_t value =
      -search(enemy, depth - 1, -beta, -alpha, 1, in_check(position_, enemy), ChildHandOff{});
  unmake_move(position_, move, side, undo);
  return value;
}

// Finds the first move in list order with the strictly best value, searching
// the moves in any order: a move replaces the choice when its value beats the
// best so far, or equals it and comes earlier in the list. A null window
// around that threshold answers "does it?", and only a move that does is
// searched again for its exact value.
bool Searcher::root_move_beats(RootMove& root_move, bool first, Side side, int depth,
                               const RootChoice& choice) {
  const bool wins_ties = choice.list_index >= 0 && root_move.list_index < choice.list_index;
  const std::int32_t threshold = wins_ties ? choice.value - 1 : choice.value;
  std::int32_t value;
  if (first) {
    value = search_root_move(root_move.move, side, depth, threshold, kWindowLimit);
  } else {
    value = search_root_move(root_move.move, side, depth, threshold, threshold + 1);
    if (value > threshold && !stopped_) {
      value = search_root_move(root_move.move, side, depth, threshold, kWindowLimit);
    }
  }
  if (stopped_) return false;
  root_move.last_value = value;
  if (value <= threshold) return false;
  update_line(0, root_move.move);
  return true;
}

void Searcher::root_iteration(RootMove* moves, int count, Side side, int depth) {
  // No move chosen: a move must beat the bound.
  RootChoice choice{-kInfiniteScore, -1};
  const int alone = splitting_ ? 1 : count;
  for (int k = 0; k < alone; ++k) {
    node_splits_open_ = splitting_;
    const bool beats = root_move_beats(moves[k], k == 0, side, depth, choice);
    node_splits_open_ = false;
    if (beats) choice = RootChoice{moves[k].last_value, moves[k].list_index};
    if (stopped_) return;
  }
  if (splitting_ &&
      !split_->search_rest(*this, moves, count, side, depth, choice, lines_[0], line_lengths_[0])) {
    stopped_ = true;
    return;
  }
  chosen_index_ = choice.list_index;
  chosen_value_ = choice.value;
}

void Searcher::search_claimed_root_moves(SharedRootMoves& shared, int thread) {
  for (int k = shared.claim(); k >= 0; k = shared.claim()) {
    RootMove& root_move = shared.moves()[k];
    const bool beats =
        root_move_beats(root_move, false, shared.side(), shared.depth(), shared.choice());
    if (stopped_) {
      shared.abandon();
      return;
    }
    if (beats) {
      shared.offer(thread, RootChoice{root_move.last_value, root_move.list_index}, lines_[0],
                   line_lengths_[0]);
    }
  }
}

void Searcher::search_claimed_node_moves(SharedNodeMoves& shared, int thread) {
  if (thread == 0) {
    claim_node_moves(shared, 0);  // the caller's thread stands at the node
    return;
  }
  // A helper goes to the node and back to the root, where its next root
  // moves start.
  const Position root = position_;
  position_ = shared.position();
  claim_node_moves(shared, thread);
  position_ = root;
}

void Searcher::claim_node_moves(SharedNodeMoves& shared, int thread) {
  const Side side = shared.side();
  const int depth = shared.depth();
  const int ply = shared.ply();
  CheckScreen check_screen(position_, side);
  for (Move move = shared.claim(); move != kNoMove; move = shared.claim()) {
    NodeState node{shared.alpha(), shared.beta(), -kInfiniteScore, kNoMove, shared.in_check()};
    node.searched_any = true;  // the node's first move was: a null window first
    std::int32_t value;
    if (!inner_move_value(move, side, depth, ply, node, check_screen, value)) continue;
    if (stopped_) {
      shared.abandon();
      return;
    }
    const bool raised = value > node.alpha;
    if (raised) update_line(ply, move);
    shared.offer(thread, value, move, raised ? lines_[ply] : nullptr, line_lengths_[ply]);
  }
}

void Searcher::enter_root(const Position& root) {
  position_ = root;
  // A frontier node returns an evaluation, a checkmate at the leaf or, when
  // it skips every move, the lowest score.
  frontier_ceiling_ = std::max(kMateBase, evaluation_ceiling(position_));
  ordering_.clear();
}

RootResult Searcher::deepen(const Cell* board, const Cell* hand, int player, int depth) {
  depth = std::max(depth, 1);
  Position root;
  load_position(root, board, hand);
  enter_root(root);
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
  splitting_ = split_ != nullptr && count > 1;
  if (splitting_) {
    split_->begin(position_, table_, features_, context_.stop_request);
    least_split_depth_ = std::max(split_->least_split_depth(), 3);  // search_moves' nodes
  }

  // Shallower iterations first: they fill the table with best moves that
  // order the deeper ones, and rank the root moves. Without a listener, only
  // the depths of the asked depth's parity are searched. The iterations of
  // the other parity cost more than the ordering they give saves: measured
  // over the benchmark positions at depth 7, about 1.14x less work without
  // them (1.25x on a second set of positions), though a few positions take
  // up to 1.6x more. A listener hears of every depth, or of those the
  // context's schedule names (which it may change as it hears of one).
  const auto every_depth_through = [&] {
    if (!features_.same_parity_iterations) return depth;
    return context_.every_depth_through.value_or(context_.depth_listener != nullptr ? depth : 0);
  };
  for (int iteration = next_iteration(0, depth, every_depth_through());
       iteration <= depth && !stopped_;
       iteration = next_iteration(iteration, depth, every_depth_through())) {
    root_iteration(moves, count, side, iteration);
    if (stopped_) break;
    rank_root_moves(moves, count, chosen_index_);
    if (context_.depth_listener != nullptr) {
      context_.depth_listener->depth_completed(iteration, chosen_result(list, side),
                                               context_.nodes + nodes_entered_by_all());
      next_poll_ = 0;  // a stop asked for just now is seen before the next iteration works
    }
  }

  context_.nodes += nodes_entered_by_all();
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
