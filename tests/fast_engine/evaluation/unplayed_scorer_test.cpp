// The frontier's unplayed scoring and the unplayed check tests against playing the
// move: the same check answer, the same evaluation and attack balance and the
// same answer to whether the other side can move onto the landing square as
// make_move followed by in_check, evaluate_board, count_attack_balance and
// count_attacks.
#include <gtest/gtest.h>

#include "eval/evaluation.h"
#include "fast_engine/engine_test_positions.h"
#include "fast_engine/evaluation/fast_evaluation.h"
#include "fast_engine/evaluation/unplayed_scorer.h"
#include "fast_engine/moves/check_screen.h"
#include "fast_engine/moves/move_checks.h"
#include "fast_engine/moves/move_generation.h"
#include "fast_engine/position/attack_balance.h"
#include "fast_engine/position/attacks.h"
#include "fast_engine/position/make_move.h"
#include "rules/rules.h"

namespace m_shougi_ai::testing {
namespace {

TEST(UnplayedScorer, AgreesWithPlayingTheMove) {
  std::mt19937 rng(51);
  int checks = 0;
  int reached = 0;
  for (int i = 0; i < 1500; ++i) {
    LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fast_engine::Position& fast = loaded.fast;
    const fast_engine::Side side = loaded.side;
    fast_engine::UnplayedScorer scorer(fast);
    for (const fast_engine::Move move : loaded.moves) {
      const bool predicted_check = scorer.gives_check(move, side);
      // The inner nodes ask the same check test without the scorer's line ends.
      const bool check_from_lines = fast_engine::move_gives_check(
          fast, move, side, [&fast](fast_engine::PaddedSquare square, int direction) {
            return fast_engine::first_occupied(fast.lines, square, direction);
          });
      const bool predicted_reach = fast_engine::enemy_reaches_landing(fast, move, side);
      const std::int32_t predicted_score = scorer.evaluation_after(move, side);
      const std::int32_t predicted_balance = scorer.balance_after(move, side);
      fast_engine::UndoRecord undo;
      fast_engine::make_move(fast, move, side, undo);
      Position after;
      fast_engine::store_position(fast, after.board.data(), after.hand.data());
      ASSERT_EQ(predicted_check, fast_engine::in_check(fast, fast_engine::other(side)))
          << "position " << i << " move " << fast_engine::move_code_of(move);
      ASSERT_EQ(check_from_lines, predicted_check)
          << "position " << i << " move " << fast_engine::move_code_of(move);
      ASSERT_EQ(predicted_score, evaluate_board(after.board.data(), after.hand.data()))
          << "position " << i << " move " << fast_engine::move_code_of(move);
      ASSERT_EQ(predicted_balance, fast_engine::count_attack_balance(fast))
          << "position " << i << " move " << fast_engine::move_code_of(move);
      const int landing = fast_engine::destination_of(move);
      ASSERT_EQ(predicted_reach,
                count_attacks(after.board.data(), landing,
                              fast_engine::player_of(fast_engine::other(side))) > 0)
          << "position " << i << " move " << fast_engine::move_code_of(move);
      checks += predicted_check;
      reached += predicted_reach;
      fast_engine::unmake_move(fast, move, side, undo);
    }
  }
  EXPECT_GT(checks, 1000);
  EXPECT_GT(reached, 10000);
}

// The quick screen for checks never rules out a move that checks.
TEST(CheckScreen, NeverRulesOutACheck) {
  std::mt19937 rng(53);
  int checks = 0;
  int ruled_out = 0;
  for (int i = 0; i < 1500; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    fast_engine::UnplayedScorer scorer(loaded.fast);
    fast_engine::CheckScreen candidates(loaded.fast, loaded.side);
    for (const fast_engine::Move move : loaded.moves) {
      const bool may_check = candidates.may_give_check(move);
      const bool checks_now = scorer.gives_check(move, loaded.side);
      ASSERT_TRUE(may_check || !checks_now)
          << "position " << i << " move " << fast_engine::move_code_of(move);
      checks += checks_now;
      ruled_out += !may_check;
    }
  }
  EXPECT_GT(checks, 1000);
  EXPECT_GT(ruled_out, 10000);  // a screen that passes everything would be no screen
}

// All departures in one pass equal one departure at a time, for every piece
// of both sides, kings, sliders behind other pieces and knights included.
TEST(AllDepartureChanges, EqualsEachDepartureAlone) {
  std::mt19937 rng(57);
  int nonzero = 0;
  for (int i = 0; i < 1500; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    const fast_engine::Position& fast = loaded.fast;
    fast_engine::ByPadded<std::int32_t> departures{};
    fast_engine::ByPadded<std::uint8_t> steps{};
    fast_engine::all_departure_changes(fast, departures, fast_engine::kFirst, steps);
    for (const fast_engine::Side side : fast_engine::kBothSides) {
      for (int p = 0; p < fast.piece_count[side]; ++p) {
        const fast_engine::PaddedSquare square = fast.piece_squares[side][p];
        const std::int32_t alone = fast_engine::departure_change(
            fast, square, fast_engine::scan_line_ends(fast.lines, square));
        ASSERT_EQ(departures[square], alone)
            << "position " << i << " square " << fast_engine::square_of(square);
        nonzero += alone != 0;
      }
    }
  }
  EXPECT_GT(nonzero, 3000);
}

// A square that the one-pass count finds a step or a knight's jump of the
// enemy onto is a landing square the enemy reaches: a check there is one the
// search skips.
TEST(AllDepartureChanges, EnemyStepsOntoALandingReachIt) {
  std::mt19937 rng(59);
  int stepped_onto = 0;
  for (int i = 0; i < 1500; ++i) {
    const LoadedPosition loaded = load_with_legal_moves(random_search_position(rng, i));
    const fast_engine::Side enemy = fast_engine::other(loaded.side);
    fast_engine::ByPadded<std::int32_t> departures{};
    fast_engine::ByPadded<std::uint8_t> steps{};
    fast_engine::all_departure_changes(loaded.fast, departures, enemy, steps);
    for (const fast_engine::Move move : loaded.moves) {
      if (steps[fast_engine::kPaddedSquare[fast_engine::destination_of(move)]] == 0) continue;
      ASSERT_TRUE(fast_engine::enemy_reaches_landing(loaded.fast, move, loaded.side))
          << "position " << i << " move " << fast_engine::move_code_of(move);
      ++stepped_onto;
    }
  }
  EXPECT_GT(stepped_onto, 10000);
}

}  // namespace
}  // namespace m_shougi_ai::testing
