// The frontier: nodes one ply above the leaves, whose children are leaves
// valued by the static evaluation. Most of the search's moves are tried
// here, so a move is scored on the position before it, without being played
// (the unplayed scorer), or settled by an upper bound without being scored
// at all (the quiet-move bound), and only checks are played, to ask whether
// they mate.
#include <algorithm>

#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/moves/move_checks.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/search/searcher.h"
#include "search_common/scores.h"

namespace m_shougi_ai::fast_engine {

// A function of its own, so that only the frontier's frame holds the scorers' tables.
bool Searcher::search_frontier_node(Side side, int ply, Move table_move, NodeState& node,
                                    const SharedReply* reply) {
  FrontierScorers frontier(position_, side, features_);
  if (reply != nullptr) {
    frontier.shared_reply = reply->reply();
    frontier.shared_reply_change = reply->change();
  }
  node.frontier = &frontier;
  return search_moves(side, 1, ply, table_move, node);
}

// Drops are most of the frontier's moves when the hands are full, and a
// kind's drops that give no check can often be settled all at once by one
// bound. Not when in check: then only the evasions count, and few of them.
int Searcher::generate_frontier_quiet_moves(Side side, const KingThreats& threats, Move* moves,
                                            NodeState& node) {
  FrontierScorers& frontier = *node.frontier;
  unsigned settled_kinds = 0;
  std::int32_t settled_bound = -kInfiniteScore;
  if (features_.drop_kind_bounds && !node.in_check) {
    for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
      if (position_.hand[side][kind] <= 0) continue;
      const std::int32_t bound = frontier.quiet_bound.drop_kind_bound(kind);
      if (bound > node.alpha) continue;
      settled_kinds |= 1u << kind;
      settled_bound = std::max(settled_bound, bound);
    }
  }
  const DropSquares drop_squares = features_.near_king_drop_squares
                                       ? DropSquares::kNearKingForChecks
                                       : DropSquares::kEveryEmptySquare;
  const int count =
      generate_legal_quiet_moves(position_, side, threats, moves, settled_kinds, drop_squares);
  // With no quiet move left, a settled drop may be the node's only move:
  // then whether one is legal decides between a node with moves and one
  // without, and the drops are listed after all.
  if (count == 0 && settled_kinds != 0) {
    return generate_legal_quiet_moves(position_, side, threats, moves);
  }
  if (kAuditShortcuts && settled_kinds != 0 && audits_due(ShortcutKind::kSettledDrops)) {
    audit_settled_drops(side, settled_kinds, settled_bound);
  }
  node.best = std::max(node.best, settled_bound);
  return count;
}

// The quiet moves of the frontier that certainly give no check that is
// searched and whose bound cannot beat alpha are settled in one pass, before
// the rest are scored one by one: the node keeps the largest of their bounds
// as its best so far, and if nothing beats alpha it fails low with that
// upper bound. Each settled move's leaf counts as entered, as if scored.
int Searcher::settle_by_bounds(Move* moves, int count, NodeState& node, int ply) {
  FrontierScorers& frontier = *node.frontier;
  frontier.scorer.work_out_all_departures(frontier.mover);  // nearly every piece has a quiet move
  std::int32_t largest = node.best;
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    if (frontier.quiet_bound.applies_to(move) && frontier.no_check_to_search(move)) {
      const std::int32_t value_bound = frontier.quiet_bound_of(move, node.alpha);
      if (value_bound <= node.alpha) {
        largest = std::max(largest, value_bound);
        if (kAuditShortcuts && audits_due(ShortcutKind::kUnplayedLeaf)) {
          audit_leaf("quiet_move_bounds", move, frontier.mover,
                     ValueClaim{0, value_bound, node.alpha, node.beta}, true);
        }
        continue;
      }
    }
    moves[kept++] = move;
  }
  nodes_ += static_cast<std::uint64_t>(count - kept);
  if (count > kept && ply + 1 <= kMaxPly) line_lengths_[ply + 1] = 0;
  node.best = largest;
  return kept;
}

bool Searcher::check_mates(Move move, Side side) {
  UndoRecord undo;
  make_move(position_, move, side, undo, BalanceUpkeep::kSkip);
  const bool mates = !has_legal_move(position_, other(side));
  unmake_move(position_, move, side, undo);
  return mates;
}

// The checkmate test comes before the depth test: a check that leaves no
// legal move is worth kMateBase at the leaf.
bool Searcher::frontier_move_value(Move move, Side side, int ply, NodeState& node,
                                   std::int32_t& value) {
  FrontierScorers& frontier = *node.frontier;
  UnplayedScorer& scorer = frontier.scorer;
  if (move == frontier.shared_reply && features_.shared_reply_change) {
    value = for_side(scorer.evaluation_before() + frontier.shared_reply_change, side);
    settle_child(ply + 1);
    if (kAuditShortcuts && audits_due(ShortcutKind::kSharedReply)) {
      audit_leaf("shared_reply_change", move, side, ValueClaim{0, value, node.alpha, node.beta},
                 false);
    }
    return true;
  }
  const bool checks = scorer.gives_check(move, side);
  if (!checks && features_.quiet_move_bounds && frontier.quiet_bound.applies_to(move)) {
    // A bound that does not beat alpha stands in for the value: the node
    // cannot take this move, and fails low with an upper bound if it takes none.
    const std::int32_t bound = frontier.quiet_bound_of(move, node.alpha);
    if (bound <= node.alpha) {
      value = bound;
      settle_child(ply + 1);
      if (kAuditShortcuts && audits_due(ShortcutKind::kUnplayedLeaf)) {
        audit_leaf("quiet_move_bounds", move, side, ValueClaim{0, bound, node.alpha, node.beta},
                   false);
      }
      return true;
    }
  }
  if (!features_.unplayed_scoring) return played_leaf_value(move, side, ply, value);
  if (checks && enemy_reaches_landing(position_, move, side)) {
    if (kAuditShortcuts && audits_due(ShortcutKind::kCheckTest)) {
      audit_check_test("unplayed_scoring", move, side, true, true);
    }
    return false;
  }
  const bool mates = checks && check_mates(move, side);
  value = mates ? kMateBase : for_side(scorer.evaluation_after(move, side), side);
  settle_child(ply + 1);
  if (kAuditShortcuts && !checks && audits_due(ShortcutKind::kUnplayedLeaf)) {
    audit_leaf("unplayed_scoring", move, side, ValueClaim{0, value, node.alpha, node.beta}, false);
  }
  return true;
}

// The leaf's value with the move played: the evaluation the position keeps,
// or a checkmate.
bool Searcher::played_leaf_value(Move move, Side side, int ply, std::int32_t& value) {
  const Side enemy = other(side);
  UndoRecord undo;
  make_move(position_, move, side, undo, BalanceUpkeep::kKeep);
  const bool checks = in_check(position_, enemy);
  const bool skipped = checks && is_attacked(position_, kPaddedSquare[destination_of(move)], enemy);
  if (!skipped) {
    value = checks && !has_legal_move(position_, enemy) ? kMateBase
                                                        : for_side(evaluate(position_), side);
  }
  unmake_move(position_, move, side, undo);
  if (skipped) return false;
  settle_child(ply + 1);
  return true;
}

}  // namespace m_shougi_ai::fast_engine
