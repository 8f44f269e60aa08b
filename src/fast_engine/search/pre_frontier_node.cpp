// Nodes two plies above the leaves. Most played moves are played here, into
// the frontier, and many of these nodes play all of theirs: the attack
// balance after each comes from terms per square shared between the node's
// moves instead of from make_move, and the reply that last cut off at the
// frontier, which most children cut off on again, has its evaluation change
// worked out once for all of them (shared_reply.h).
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/search/searcher.h"

namespace m_shougi_ai::fast_engine {

// What a node two plies above the leaves keeps for its moves.
struct Searcher::PreFrontierTools {
  explicit PreFrontierTools(const Position& position) : scorer(position) {}
  UnplayedScorer scorer;  // the balance after each move; the shared reply's change
  SharedReply reply;
};

// A function of its own, so that only this ply's frame holds the tools.
bool Searcher::search_pre_frontier_node(Side side, int ply, Move table_move, NodeState& node) {
  if (!features_.shared_balance && !features_.shared_reply_change &&
      !features_.shared_reply_settles) {
    return search_moves(side, 2, ply, table_move, node);
  }
  PreFrontierTools tools(position_);
  node.pre_frontier = &tools;
  return search_moves(side, 2, ply, table_move, node);
}

std::int32_t Searcher::pre_frontier_move_value(Move move, Side side, int ply, bool gives_check,
                                               const ChildProbe& probe, NodeState& node) {
  UnplayedScorer& scorer = node.pre_frontier->scorer;
  const SharedReply* reply = shared_reply_for(move, side, ply, node);
  const std::int32_t balance = features_.shared_balance || (reply != nullptr && !gives_check)
                                   ? scorer.balance_after(move, side)
                                   : 0;
  std::int32_t value;
  if (reply != nullptr && shared_reply_settles_child(move, side, ply, gives_check, probe, *reply,
                                                     balance, node, value)) {
    return value;
  }
  UndoRecord undo;
  if (features_.shared_balance) {
    play_probed_move(move, side, probe, undo, BalanceUpkeep::kSkip);
    position_.attack_balance = balance;
    if (kAuditShortcuts && audits_due(ShortcutKind::kSharedBalance)) {
      audit_balance("shared_balance", other(side));
    }
  } else {
    play_probed_move(move, side, probe, undo, BalanceUpkeep::kKeep);
  }
  const SharedReply* handed_reply = features_.shared_reply_change ? reply : nullptr;
  value = played_move_value(side, 2, ply, gives_check, hand_off_for(probe, handed_reply), node);
  unmake_move(position_, move, side, undo);
  return value;
}

// A node that cuts off does so on its first move most of the time: only once
// it has searched a move is the shared reply worked out.
const SharedReply* Searcher::shared_reply_for(Move move, Side side, int ply, NodeState& node) {
  if ((!features_.shared_reply_change && !features_.shared_reply_settles) || !node.searched_any) {
    return nullptr;
  }
  PreFrontierTools& tools = *node.pre_frontier;
  tools.reply.aim(tools.scorer, position_, other(side), ordering_.refutation(ply + 1));
  if (tools.reply.reply() == kNoMove || !tools.reply.holds_after(move)) return nullptr;
  return &tools.reply;
}

// The child at the frontier tries its table move, then its ply's
// refutation, the shared reply, before anything else. When the child has no
// other table move, the move gives no check (so the reply is legal there)
// and the reply's value reaches the child's beta, the child cuts off on the
// reply at once: settle_child leaves behind what its search would have.
bool Searcher::shared_reply_settles_child(Move move, Side side, int ply, bool gives_check,
                                          const ChildProbe& probe, const SharedReply& reply,
                                          std::int32_t balance, NodeState& node,
                                          std::int32_t& value) {
  if (!features_.shared_reply_settles || gives_check) return false;
  const bool reply_first =
      features_.remembered_moves_first && probe.probed &&
      (probe.stored.best_move == kNoMove || probe.stored.best_move == reply.reply());
  if (!reply_first) return false;
  const Side replier = other(side);
  const std::int32_t child_value = for_side(
      node.pre_frontier->scorer.evaluation_with_balance(move, side, balance) + reply.change(),
      replier);
  // The child's window, with or without a null window.
  const std::int32_t child_alpha = tries_null_window(node) ? -node.alpha - 1 : -node.beta;
  const std::int32_t child_beta = -node.alpha;
  if (child_value < child_beta) return false;
  const ChildCutoff cutoff{reply.reply(), replier, probe.key, child_value, child_alpha, child_beta};
  settle_child(ply + 1, &cutoff);
  if (kAuditShortcuts && audits_due(ShortcutKind::kSharedReply)) {
    audit_child("shared_reply_settles", move, side,
                ValueClaim{1, child_value, -node.beta, -node.alpha});
  }
  value = -child_value;
  return true;
}

}  // namespace m_shougi_ai::fast_engine
