// The cross-checks of debug and sanitizer builds (shortcut_audits.h). Each
// takes the position where the shortcut was taken, works out the same
// answer the long way, and stops the program when the two disagree.
#include <cstdio>
#include <cstdlib>

#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/search/searcher.h"
#include "position/move_code.h"
#include "position/sfen_writer.h"
#include "search_common/scores.h"

namespace m_shougi_ai::fast_engine {
namespace {

// The value of `claim` as the window that tests it: searched in it, a
// correct search returns a value inside the claim's range exactly when the
// claim holds.
struct ClaimWindow {
  // Both bounds are exclusive: a result strictly between them is exact, one at or beyond a bound
  // only limits the value from that side.
  std::int32_t alpha;
  std::int32_t beta;
};

// The kind of claim follows from where its value lies in the window the shortcut was taken in, not
// from the test window. claim_holds and claim_kind repeat the same two comparisons in the same
// order, so a change to one must be made in all three.
ClaimWindow window_testing(const ValueClaim& claim) {
  // A claim of 120 under alpha 150 is tested in (120, 121): a result of 120 or less confirms it,
  // 121 or more refutes it.
  if (claim.value <= claim.alpha) return {claim.value, claim.value + 1};  // at most the value
  // A claim of 300 over beta 250 is tested in (299, 300), where a result of 300 or more confirms
  // it.
  if (claim.value >= claim.beta) return {claim.value - 1, claim.value};   // at least the value
  // A claim of 200 strictly inside its window is tested in (199, 201), which leaves 200 as the one
  // value that is neither a fail low nor a fail high.
  return {claim.value - 1, claim.value + 1};                              // exactly the value
}

// A fail-soft search may return a value well outside the test window, so the one-sided claims
// compare by inequality and accept such a result.
bool claim_holds(const ValueClaim& claim, std::int32_t found) {
  if (claim.value <= claim.alpha) return found <= claim.value;
  if (claim.value >= claim.beta) return found >= claim.value;
  return found == claim.value;
}

const char* claim_kind(const ValueClaim& claim) {
  if (claim.value <= claim.alpha) return "at most";
  if (claim.value >= claim.beta) return "at least";
  return "exactly";
}

}  // namespace

// The auditor's own search ends at the first test: it neither audits itself, which would recurse,
// nor advances the sample counts. Each other call counts one shortcut taken, so ask once per
// shortcut. The first of each kind is due, as its count starts at 0.
bool Searcher::audits_due(ShortcutKind kind, int depth) {
  return !is_auditor_ && shortcut_counts_.due(kind, depth);
}

// Does not return, so callers need no path after it. The SFEN is written from position_ as it
// stands: a caller that names a move must have unmade it first, or the two would not fit together.
void Searcher::report_failure(const char* refinement, Side side, Move move,
                              const char* detail) const {
  Cell board[kBoardCells];
  Cell hand[kHandSlots];
  store_position(position_, board, hand);
  const SfenText sfen = write_sfen(board, hand, player_of(side), 1);
  std::fprintf(stderr,
               "fast search: the shortcut of refinement '%s' is wrong at\n  sfen %s\n"
               "  move %d: %s\n",
               refinement, sfen.data(), move == kNoMove ? 0 : move_code_of(move), detail);
  std::abort();
}

// Release builds never check, and the library they make allocates nothing:
// only the checking builds make an auditor, on the heap (it holds a table of
// its own, too large for the stack of a deep search).
Searcher& Searcher::auditor_on(const Position& position) {
#ifdef SHOUGI_AI_SELF_CHECKS
  // Built at the first audit and kept for later ones. The table comes first because the searcher
  // is constructed on it, and the auditor flag is set before any search can run.
  if (auditor_ == nullptr) {
    auditor_table_ = new FrameTable;
    auditor_ = new Searcher(auditor_context_, auditor_table_->table(), without_refinements());
    auditor_->is_auditor_ = true;
  }
#else
  std::abort();  // never called: kAuditShortcuts is false
#endif
  Searcher& auditor = *auditor_;
  // The auditor searches its own copy, so the live search's position stays untouched. There is one
  // auditor per searcher, and the next call overwrites what this one set up.
  auditor.position_ = position;
  // Emptied so that the check does not lean on results stored by an earlier audit.
  auditor.table_.clear();
  auditor.ordering_.clear();
  return auditor;
}

void Searcher::release_auditor() {
#ifdef SHOUGI_AI_SELF_CHECKS
  // The searcher goes before the table it works in. Where no audit ever ran both pointers are
  // null, and delete does nothing.
  delete auditor_;
  delete auditor_table_;
#endif
}

void Searcher::audit_node(const char* refinement, Side side, const ValueClaim& claim) {
  Searcher& auditor = auditor_on(position_);
  const ClaimWindow window = window_testing(claim);
  const std::int32_t found = auditor.search(side, claim.depth, window.alpha, window.beta, 1,
                                            in_check(position_, side), ChildHandOff{});
  if (claim_holds(claim, found)) return;
  char detail[200];
  std::snprintf(detail, sizeof detail,
                "it settled the position (%s to move, %d plies) as %s %d, a full search in "
                "(%d, %d) finds %d",
                side == kFirst ? "b" : "w", claim.depth, claim_kind(claim), claim.value,
                window.alpha, window.beta, found);
  report_failure(refinement, side, kNoMove, detail);
}

// The child's position is set up in the auditor; the report names the
// parent's position and the move.
void Searcher::audit_child(const char* refinement, Move move, Side side, const ValueClaim& claim) {
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const Side child_side = other(side);
  // Asked while the move is still on the board, since the auditor's search is told whether its
  // side to move starts in check.
  const bool child_in_check = in_check(position_, child_side);
  Searcher& auditor = auditor_on(position_);
  // The auditor already holds the child, so the parent can be restored before the search, and a
  // failure report then shows the parent. The claim is already from the child's side, so no sign
  // is turned.
  unmake_move(position_, move, side, undo);
  const ClaimWindow window = window_testing(claim);
  const std::int32_t found = auditor.search(child_side, claim.depth, window.alpha, window.beta, 1,
                                            child_in_check, ChildHandOff{});
  if (claim_holds(claim, found)) return;
  char detail[200];
  std::snprintf(detail, sizeof detail,
                "it settled the child (%d plies) as %s %d for the side to move there, a full "
                "search in (%d, %d) finds %d",
                claim.depth, claim_kind(claim), claim.value, window.alpha, window.beta, found);
  report_failure(refinement, side, move, detail);
}

// `claim` is the move's value for the mover. A check the search skips has no
// value; a bound that does not beat alpha may still stand in for it where
// `may_be_skipped_check` says the shortcut allows that.
void Searcher::audit_leaf(const char* refinement, Move move, Side side, const ValueClaim& claim,
                          bool may_be_skipped_check) {
  const Side enemy = other(side);
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const bool checks = in_check(position_, enemy);
  // A check counts as skipped when the enemy attacks the square the checking piece landed on.
  const bool skipped = checks && is_attacked(position_, kPaddedSquare[destination_of(move)], enemy);
  // The value for the mover: the mate score if the enemy is in check without a legal reply, else
  // the static evaluation turned to the mover's side.
  const std::int32_t found =
      checks && !has_legal_move(position_, enemy) ? kMateBase : for_side(evaluate(position_), side);
  unmake_move(position_, move, side, undo);
  if (skipped) {
    // With alpha 50, a claim of 40 on a skipped check passes without comparison, while a claim of
    // 60 is reported.
    if (may_be_skipped_check && claim.value <= claim.alpha) return;
    report_failure(refinement, side, move, "it gave a value to a check the search skips");
  }
  if (claim_holds(claim, found)) return;
  char detail[160];
  std::snprintf(detail, sizeof detail,
                "it valued the move (alpha %d) as %s %d, the evaluation after it is %d",
                claim.alpha, claim_kind(claim), claim.value, found);
  report_failure(refinement, side, move, detail);
}

void Searcher::audit_settled_drops(Side side, unsigned settled_kinds, std::int32_t bound) {
  Move moves[kMaxMoves];
  const int count = generate_legal_quiet_moves(position_, side, moves);
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    // Bit k of settled_kinds stands for drop kind k: with binary 101 only the drops of kinds 0 and
    // 2 are tested.
    if (!is_drop(move) || !((settled_kinds >> drop_kind_of(move)) & 1)) continue;
    UndoRecord undo;
    make_move(position_, move, side, undo);
    const bool checks = in_check(position_, other(side));
    const std::int32_t value = for_side(evaluate(position_), side);
    unmake_move(position_, move, side, undo);
    // The bound is inclusive, and it says nothing about drops that give check: with a bound of 80,
    // a quiet drop worth 80 passes and one worth 81 is reported.
    if (checks || value <= bound) continue;
    char detail[120];
    std::snprintf(detail, sizeof detail,
                  "the drop's kind was settled with the bound %d, the drop gives no check and "
                  "reaches %d",
                  bound, value);
    report_failure("drop_kind_bounds", side, move, detail);
  }
}

// Call this while the move still stands on position_, before it is unmade: the balance kept there
// is compared with a fresh count of the same board. The report therefore names no move.
void Searcher::audit_balance(const char* refinement, Side side) {
  const std::int32_t counted = count_attack_balance(position_);
  if (counted == position_.attack_balance) return;
  char detail[120];
  std::snprintf(detail, sizeof detail,
                "after the move the installed attack balance is %d, counted from scratch %d",
                position_.attack_balance, counted);
  report_failure(refinement, side, kNoMove, detail);
}

void Searcher::audit_check_test(const char* refinement, Move move, Side side, bool gives_check,
                                bool skipped) {
  const Side enemy = other(side);
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const bool checks = in_check(position_, enemy);
  // True only together with a check, so a caller that told "no check, but skipped" fails the
  // comparison below in every position.
  const bool really_skipped =
      checks && is_attacked(position_, kPaddedSquare[destination_of(move)], enemy);
  unmake_move(position_, move, side, undo);
  if (checks == gives_check && really_skipped == skipped) return;
  char detail[160];
  std::snprintf(detail, sizeof detail,
                "told before the move: check %d, skipped %d; with the move played: check %d, "
                "skipped %d",
                gives_check, skipped, checks, really_skipped);
  report_failure(refinement, side, move, detail);
}

void Searcher::audit_legality(Move move, Side side, bool legal) {
  Move moves[kMaxMoves];
  const int count = generate_legal_moves(position_, side, moves);
  bool listed = false;
  // Both answers are tested by one scan: a move taken as legal must be in the generated list, and
  // a refused one must be missing from it.
  for (int i = 0; i < count; ++i) listed = listed || moves[i] == move;
  if (listed == legal) return;
  report_failure("remembered_moves_first", side, move,
                 legal ? "the move was taken as legal, the generator does not list it"
                       : "the move was refused, the generator lists it");
}

// Compares the list both ways: the loop finds a wanted drop that the list lacks, and the count
// after it finds a listed drop that is not wanted.
void Searcher::audit_checking_drops(Side side, const RankedMove* drops, int count,
                                    const TriedMoves& tried) {
  auto among_drops = [&](Move move) {
    for (int i = 0; i < count; ++i) {
      if (move_of(drops[i]) == move) return true;
    }
    return false;
  };
  const Side enemy = other(side);
  Move moves[kMaxMoves];
  const int move_count = generate_legal_moves(position_, side, moves);
  int wanted = 0;
  for (int i = 0; i < move_count; ++i) {
    const Move move = moves[i];
    if (!is_drop(move)) continue;
    UndoRecord undo;
    // The balance upkeep can be left out because only check and attack tests are made before the
    // move is taken back.
    make_move(position_, move, side, undo, BalanceUpkeep::kSkip);
    const bool searched_check = in_check(position_, enemy) &&
                                !is_attacked(position_, kPaddedSquare[destination_of(move)], enemy);
    unmake_move(position_, move, side, undo);
    // A drop in the list counts as wanted even if `tried` holds it too; only one tried before and
    // absent from the list is excused.
    const bool tried_before = !among_drops(move) && tried.contains(move);
    if (!searched_check || tried_before) continue;
    ++wanted;
    if (!among_drops(move)) {
      report_failure("checking_drops_first", side, move,
                     "a drop gives a check the search does not skip, and was not tried first");
    }
  }
  // Past the loop each wanted drop is known to be listed, so a difference means extra entries: 3
  // listed against 2 wanted leaves one that is illegal, gives no searched check or is a duplicate.
  // The report names the first listed drop, which need not be the wrong one.
  if (wanted != count) {
    report_failure("checking_drops_first", side, count > 0 ? move_of(drops[0]) : kNoMove,
                   "a drop tried first is no legal drop giving a check the search does not skip");
  }
}

}  // namespace m_shougi_ai::fast_engine
