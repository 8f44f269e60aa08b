/*
 * Checks the move notation on three levels. First squares and moves are turned to text and back
 * with no position involved; then the library's integer codes are matched with text, where the
 * position decides about promotion; last, generated moves are written, read back as legal moves
 * and played, and the result is compared with the library's make_move.
 */
#include "notation/usi_move.h"

#include <gtest/gtest.h>

#include <random>

#include "game/as_game_position.h"
#include "notation/pieces_and_squares.h"
#include "notation/sfen.h"
#include "rules/rules.h"

namespace m_shougi_ai {
namespace {

// A bad text is recorded as a failure and an empty GamePosition returned, because value() must not
// be read after an error and ASSERT_TRUE cannot be used in a function that returns a value.
GamePosition from_sfen(const std::string& text) {
  const Parsed<GamePosition> parsed = parse_sfen(text);
  EXPECT_TRUE(parsed.ok()) << text << ": " << parsed.error();
  return parsed.ok() ? parsed.value() : GamePosition{};
}

TEST(UsiMove, SquaresAreFileThenRank) {
  // A square is 9 * row + (9 - file), with rank a as row 0: 2f is 9*5 + 7 = 52.
  const std::pair<int, const char*> cases[] = {{0, "9a"},  {8, "1a"},  {52, "2f"}, {61, "2g"},
                                               {72, "9i"}, {80, "1i"}, {40, "5e"}};
  for (const auto& [square, name] : cases) {
    EXPECT_EQ(square_name(square), name);
    EXPECT_EQ(square_named(name[0], name[1]), square);
  }
}

// Every board move (with and without '+') and every drop reads back as written.
TEST(UsiMove, EveryMoveTextRoundTrips) {
  std::vector<PlayedMove> moves;
  for (int from = 0; from < kBoardCells; ++from) {
    for (int to = 0; to < kBoardCells; ++to) {
      // Text such as 7g7g is refused by the parser, so a move onto its own square has no round
      // trip.
      if (from == to) continue;
      // The fields are origin, target, dropped kind and promotion. Most of these moves are
      // impossible for any piece; parse_usi_move sees only the text and must accept them.
      moves.push_back({from, to, 0, false});
      moves.push_back({from, to, 0, true});
    }
  }
  for (int kind = kFirstHandKind; kind <= kLastHandKind; ++kind) {
    // A drop has kNoSquare as its origin and no promoting form, since P*5e+ is malformed.
    for (int to = 0; to < kBoardCells; ++to) moves.push_back({kNoSquare, to, kind, false});
  }
  for (const PlayedMove& move : moves) {
    const std::string text = format_usi_move(move);
    const Parsed<PlayedMove> parsed = parse_usi_move(text);
    ASSERT_TRUE(parsed.ok()) << text << ": " << parsed.error();
    EXPECT_EQ(parsed.value(), move) << text;
  }
}

TEST(UsiMove, MalformedTextIsRefusedWithTheReason) {
  // Case matters in both places: ranks are small letters and dropped pieces capitals, whichever
  // side moves.
  const std::pair<const char*, const char*> cases[] = {
      {"", "expected a board move"},
      {"7g", "expected a board move"},
      {"7g7", "expected a board move"},
      {"7g7f++", "expected a board move"},
      {"7g7f=", "expected a board move"},
      {"0g7f", "\"0g\" is no square"},
      {"7j7f", "\"7j\" is no square"},
      {"7G7F", "\"7G\" is no square"},
      {"7g7g", "the piece does not move"},
      {"p*5e", "'p' is not one of the letters R B G S N L P"},
      {"K*5e", "'K' is not one of the letters"},
      {"P*5", "a drop is written like P*5e"},
      {"P*5e+", "a drop is written like P*5e"},
      {"P*0e", "\"0e\" is no square"},
  };
  for (const auto& [text, error] : cases) {
    const Parsed<PlayedMove> parsed = parse_usi_move(text);
    EXPECT_FALSE(parsed.ok()) << text;
    EXPECT_NE(parsed.error().find(error), std::string::npos)
        << "\"" << text << "\" gave \"" << parsed.error() << "\"";
  }
}

std::string text_of_code(const GamePosition& position, std::int32_t code) {
  // A code may name no move; the word none then shows up in the failed comparison instead of an
  // empty optional being read.
  const auto move = engine_move_from_code(position, code);
  return move ? format_usi_move(*move) : "none";
}

// The library's codes carry no promotion: the text gets '+' exactly where
// the library's move application promotes.
TEST(UsiMove, LibraryCodesAsText) {
  const std::string after_7g7f_3c3d =
      "lnsgkgsnl/1r5b1/pppppp1pp/6p2/9/2P6/PP1PPPPPP/1B5R1/LNSGKGSNL b - 3";
  // A board move's code is origin * 10000 + target * 100: 7g is 56 and 7f is 47, giving 564700. A
  // drop is -((100 + target) * 100 + kind): a pawn, kind 1, on 5e, square 40, gives -14001, the
  // same for both sides.
  const struct {
    std::string sfen;
    std::int32_t code;
    std::string text;
  } cases[] = {
      {std::string(kStartSfen), 564700, "7g7f"},
      {std::string(kStartSfen), 615200, "2g2f"},
      {"lnsgkgsnl/1r5b1/ppppppppp/9/9/9/PPPPPPPPP/1B5R1/LNSGKGSNL w - 1", 243300, "3c3d"},
      {after_7g7f_3c3d, 641600, "8h2b+"},
      {"4k4/9/9/9/9/9/9/9/4K4 b P 1", -14001, "P*5e"},
      {"4k4/9/9/9/9/9/9/9/4K4 w p 1", -14001, "P*5e"},
      {"4k4/9/9/9/9/9/9/9/4K4 w r 1", -14107, "R*4e"},
      {"4k4/9/5S3/9/9/9/9/9/4K4 b - 1", 233100, "4c5d"},   // silver leaving the zone
      {"4k4/9/9/5S3/9/9/9/9/4K4 b - 1", 322300, "4d4c+"},  // silver entering it
      {"4k4/9/5S3/9/9/9/9/9/4K4 b - 1", 231400, "4c4b+"},  // silver inside it
      {"4k4/9/9/5G3/9/9/9/9/4K4 b - 1", 322300, "4d4c"},   // gold
      {"4k4/9/9/5+S3/9/9/9/9/4K4 b - 1", 322300, "4d4c"},  // already promoted
      {"4k4/9/9/9/9/5s3/9/9/4K4 w - 1", 505900, "4f4g+"},  // side 2's zone is ranks g-i
      {"4k4/9/9/9/9/9/5s3/9/4K4 w - 1", 594900, "4g5f"},   // and leaving it
  };
  for (const auto& c : cases) {
    const GamePosition position = from_sfen(c.sfen);
    EXPECT_EQ(text_of_code(position, c.code), c.text) << c.sfen << " code " << c.code;
    const Parsed<PlayedMove> parsed = parse_usi_move(c.text);
    ASSERT_TRUE(parsed.ok());
    // The way back loses the '+': 8h2b+ gives 641600, just as 8h2b would.
    EXPECT_EQ(move_code_of(parsed.value()), c.code) << c.text;
  }
}

TEST(UsiMove, CodesThatNameNoMove) {
  const GamePosition position = start_position();
  // Split up like the codes above, 8200 goes to square 82 and 820000 starts from it, past the last
  // square, 80. -14008 would drop kind 8, the king, and -14000 kind 0.
  for (const std::int32_t code : {0, -9900, 8200, 123, 820000, -18201, -14008, -14000, -9999}) {
    EXPECT_FALSE(engine_move_from_code(position, code)) << code;
  }
}

// For every move the library generates in random positions: its code, its
// text and the move read back agree, the text is legal, and playing it as
// written gives the library's own successor position.
TEST(UsiMove, LibraryMovesAsTextReplayTheLibrary) {
  std::mt19937 rng(61);
  for (int game = 0; game < 60; ++game) {
    const GamePosition position =
        testing::as_game_position(testing::random_game_position(rng, game * 3), game * 3 + 1);
    for (const PlayedMove& move : engine_legal_moves(position)) {
      const std::string text = format_usi_move(move);
      // The code holds no promotion, so equality also shows that engine_move_from_code works it
      // out from the position as the move generator did.
      EXPECT_EQ(engine_move_from_code(position, move_code_of(move)), move) << text;
      const Parsed<PlayedMove> parsed = parse_legal_usi_move(position, text);
      ASSERT_TRUE(parsed.ok()) << format_sfen(position) << " " << text << ": " << parsed.error();
      // make_move fills only the two arrays. The side to move and the move number in this copy
      // stay those before the move, which is why only board and hand are compared.
      GamePosition expected = position;
      make_move(position.board.data(), position.hand.data(), move.from, move.to, move.drop_kind,
                position.side_to_move, expected.board.data(), expected.hand.data());
      // after_move follows the '+' in the text while make_move gets no promotion flag and decides
      // itself; a wrong '+' would show as different boards.
      const GamePosition after = after_move(position, parsed.value());
      EXPECT_EQ(after.board, expected.board) << format_sfen(position) << " " << text;
      EXPECT_EQ(after.hand, expected.hand) << format_sfen(position) << " " << text;
    }
  }
}

}  // namespace
}  // namespace m_shougi_ai
