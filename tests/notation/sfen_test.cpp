/*
 * Checks parse_sfen and format_sfen against each other and against fixed boards. Good text must
 * give the expected arrays and come back in one standard spelling; bad text must be refused with a
 * message that names the reason. Random game positions and randomly edited text extend the
 * hand-written cases, both from fixed seeds.
 */
#include "notation/sfen.h"

#include <gtest/gtest.h>

#include <random>

#include "game/as_game_position.h"

namespace m_shougi_ai {
namespace {

TEST(Sfen, StartPositionReadsAsTheUsualSetUp) {
  const Parsed<GamePosition> parsed = parse_sfen(kStartSfen);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  // The board is also compared with the test support's own array, so the check does not rest on
  // start_position() alone.
  EXPECT_EQ(parsed.value().board, testing::start_board());
  EXPECT_EQ(parsed.value(), start_position());
  EXPECT_EQ(format_sfen(start_position()), kStartSfen);
}

// Positions of random games (promoted pieces and full hands appear in the
// long ones): arrays -> text -> arrays and text -> arrays -> text.
TEST(Sfen, RandomGamePositionsRoundTrip) {
  std::mt19937 rng(6);
  for (int game = 0; game < 400; ++game) {
    // The 400 games ask for 0 to 199 plies, each length twice. The move number passed with a
    // position is plies + 1, as a game starts at move 1.
    const int plies = game % 200;
    const GamePosition position =
        testing::as_game_position(testing::random_game_position(rng, plies), plies + 1);
    const std::string text = format_sfen(position);
    const Parsed<GamePosition> parsed = parse_sfen(text);
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    // Comparing the positions catches a field lost on the way to text; comparing the texts below
    // catches a second spelling of the same position.
    EXPECT_EQ(parsed.value(), position) << text;
    EXPECT_EQ(format_sfen(parsed.value()), text);
  }
}

TEST(Sfen, HandsAreWrittenRookFirstAndFirstPlayerFirst) {
  // With the two kings this is a full set of 40 pieces, none left on the board. A count stands
  // before its letter, capitals are the first player's, and the 18 pawns are split nine and nine.
  const std::string text = "4k4/9/9/9/9/9/9/9/4K4 w 2R2B4G4S4N4L9P9p 1";
  const Parsed<GamePosition> parsed = parse_sfen(text);
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  EXPECT_EQ(parsed.value().hand[hand_slot(kPlayer1, kPawn)], 9);
  EXPECT_EQ(parsed.value().hand[hand_slot(kPlayer2, kPawn)], 9);
  EXPECT_EQ(parsed.value().hand[hand_slot(kPlayer1, kRook)], 2);
  EXPECT_EQ(format_sfen(parsed.value()), text);

  // Any order is read; the text written is the usual one.
  const Parsed<GamePosition> shuffled = parse_sfen("4k4/9/9/9/9/9/9/9/4K4 b p3gnSb 12");
  ASSERT_TRUE(shuffled.ok()) << shuffled.error();
  // The first player's S moves ahead of the small letters although it was read after three of
  // them. 3g keeps its count, and a single piece is written without one.
  EXPECT_EQ(format_sfen(shuffled.value()), "4k4/9/9/9/9/9/9/9/4K4 b Sb3gnp 12");
}

TEST(Sfen, PromotedPiecesAndBothColours) {
  // A '+' belongs to the letter after it and takes no square of its own: +l+n+s1k1+S+N+L fills
  // 3+1+1+1+3 = 9 squares. The indexes below count row by row from 9a, so +P after eight empty
  // squares on rank g is 6*9+8 = 62. The second player's pieces are negative.
  const Parsed<GamePosition> parsed =
      parse_sfen("+l+n+s1k1+S+N+L/+r+b7/+p8/9/9/9/8+P/7+B+R/4K4 b - 30");
  ASSERT_TRUE(parsed.ok()) << parsed.error();
  const auto& board = parsed.value().board;
  EXPECT_EQ(board[0], -kPromotedLance);
  EXPECT_EQ(board[8], kPromotedLance);
  EXPECT_EQ(board[9], -kDragon);
  EXPECT_EQ(board[10], -kHorse);
  EXPECT_EQ(board[18], -kPromotedPawn);
  EXPECT_EQ(board[62], kPromotedPawn);
  EXPECT_EQ(board[70], kHorse);
  EXPECT_EQ(board[71], kDragon);
  EXPECT_EQ(parsed.value().move_number, 30);
}

// The error is a fragment that must occur somewhere in the message, so a case can leave out the
// general words around its reason.
struct BadSfen {
  std::string text;
  std::string error;
};

TEST(Sfen, BadTextIsRefusedWithTheReason) {
  const std::string start_board_text = "lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL";
  // The piece limits add board and hands: the start board already has 18 pawns and 2 bishops, so
  // one more in hand gives 19 and 3. The last three cases are pieces with no forward move left,
  // which depends on the side: n on rank h and l on rank i belong to the second player, who moves
  // towards rank i. Text after the move number is refused here, even the word moves, which
  // parse_position_command accepts.
  const BadSfen cases[] = {
      {"", "invalid SFEN: the board is missing"},
      {start_board_text, "invalid SFEN: the side to move is missing"},
      {start_board_text + " b", "invalid SFEN: the hands field is missing"},
      {start_board_text + " b -", "invalid SFEN: the move number is missing"},
      {start_board_text + " b - 1 moves", "unexpected \"moves\" after the move number"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1 b - 1", "8 ranks instead of 9"},
      {"lnsgkgsnl/1r5b2/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
       "invalid board: rank b has 10 squares"},
      {"lnsgkgsnl/1r5b/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
       "invalid board: rank b has 8 squares"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNLL b - 1",
       "invalid board: rank i has 10 squares"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/4x4/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
       "unknown piece letter 'x' in rank f"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNS+GKGSNL b - 1",
       "golds and kings do not promote"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/8+/PPPPPPPPP/1B5R1/LNSGKGSNL b - 1",
       "'+' at the end of rank f"},
      {start_board_text + " x - 1", "invalid side to move \"x\": expected b or w"},
      {start_board_text + " B - 1", "invalid side to move \"B\""},
      {start_board_text + " b - 0", "invalid move number \"0\""},
      {start_board_text + " b - -3", "invalid move number \"-3\""},
      {start_board_text + " b - 1a", "invalid move number \"1a\""},
      {start_board_text + " b - 99999999999", "invalid move number \"99999999999\""},
      {"4k4/9/9/9/9/9/9/9/4K4 b 19P 1", "count \"19\" is outside 1..18"},
      {"4k4/9/9/9/9/9/9/9/4K4 b 0P 1", "count \"0\" is outside 1..18"},
      {"4k4/9/9/9/9/9/9/9/4K4 b P2 1", "a count without a piece letter"},
      {"4k4/9/9/9/9/9/9/9/4K4 b K 1", "'K' is no piece that can be in hand"},
      {"4k4/9/9/9/9/9/9/9/4K4 b +P 1", "'+' is no piece that can be in hand"},
      {"4k4/9/9/9/9/9/9/9/4K4 b PSP 1", "'P' is listed twice"},
      {start_board_text + " b P 1", "19 pawns on the board and in hand, at most 18 exist"},
      {start_board_text + " b b 1", "3 bishops on the board and in hand, at most 2 exist"},
      {"4k4/9/9/9/9/9/9/9/4K4 b 3G2g 1", "5 golds on the board and in hand, at most 4 exist"},
      {"4k4/9/9/9/9/9/9/9/3KK4 b - 1", "side b has 2 kings"},
      {"P3k4/9/9/9/9/9/9/9/4K4 b - 1", "an unpromoted pawn on 9a could never move"},
      {"4k4/9/9/9/9/9/9/8n/4K4 b - 1", "an unpromoted knight on 1h could never move"},
      {"4k4/9/9/9/9/9/9/9/l3K4 b - 1", "an unpromoted lance on 9i could never move"},
  };
  for (const BadSfen& bad : cases) {
    const Parsed<GamePosition> parsed = parse_sfen(bad.text);
    EXPECT_FALSE(parsed.ok()) << bad.text;
    EXPECT_NE(parsed.error().find(bad.error), std::string::npos)
        << "\"" << bad.text << "\" gave \"" << parsed.error() << "\"";
  }
}

// Random edits of real SFEN text (a character changed, dropped or doubled):
// whatever is accepted is read whole, so writing it and reading that again
// gives the same position; the rest is refused with a message.
TEST(Sfen, EditedTextIsReadWhollyOrRefused) {
  std::mt19937 rng(7);
  // Besides the letters, digits and signs of SFEN this has '*' and 'x', which SFEN does not use,
  // so edits yield both near misses and plain nonsense.
  const std::string alphabet = "0123456789+/-* bwKRBGSNLPkrbgsnlpx";
  int accepted = 0;
  std::vector<std::string> originals;
  for (int game = 0; game < 30; ++game) {
    originals.push_back(format_sfen(
        testing::as_game_position(testing::random_game_position(rng, game * 4), 1 + game)));
  }
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text = originals[trial % originals.size()];
    // The distribution includes both its ends, hence size() - 1. SFEN text is not empty, so the
    // subtraction cannot wrap around.
    const std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(rng);
    // Drawn in each trial, though only the replacing edit uses it, so the number of draws does not
    // depend on the kind of edit.
    const char other =
        alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    switch (trial % 3) {
      // The drawn character can equal the old one; the text is then unchanged and has to be
      // accepted.
      case 0: text[at] = other; break;
      case 1: text.erase(at, 1); break;
      default: text.insert(at, 1, text[at]); break;
    }
    const Parsed<GamePosition> parsed = parse_sfen(text);
    if (!parsed.ok()) {
      // An arbitrary edit has no known reason to compare with, so a refusal only has to say
      // something.
      EXPECT_FALSE(parsed.error().empty()) << text;
      continue;
    }
    ++accepted;
    const Parsed<GamePosition> again = parse_sfen(format_sfen(parsed.value()));
    ASSERT_TRUE(again.ok()) << text << " -> " << format_sfen(parsed.value()) << ": "
                            << again.error();
    EXPECT_EQ(again.value(), parsed.value()) << text;
  }
  // Without this the test would also pass if parse_sfen refused all the edited texts and the round
  // trip above was not run once.
  EXPECT_GT(accepted, 0);
}

TEST(Sfen, LimitCountsAndLoneKingsAreAccepted) {
  // parse_sfen checks piece counts but does not ask for kings: one king, or an empty board, is
  // accepted. parse_position_command is stricter and refuses a position where a side has no king,
  // so this leniency must stay out of its results.
  for (const std::string text :
       {"4k4/9/9/9/9/9/9/9/4K4 b 18P 1", "4k4/9/9/9/9/9/9/9/9 b 2R 1", "9/9/9/9/9/9/9/9/9 w - 1"}) {
    const Parsed<GamePosition> parsed = parse_sfen(text);
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    EXPECT_EQ(format_sfen(parsed.value()), text);
  }
}

}  // namespace
}  // namespace m_shougi_ai
