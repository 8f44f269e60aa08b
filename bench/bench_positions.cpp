#include "bench_positions.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace m_shougi_ai::bench {
namespace {

int kind_of_letter(char letter) {
  switch (std::tolower(static_cast<unsigned char>(letter))) {
    case 'p': return kPawn;
    case 'l': return kLance;
    case 'n': return kKnight;
    case 's': return kSilver;
    case 'g': return kGold;
    case 'b': return kBishop;
    case 'r': return kRook;
    case 'k': return kKing;
    default: return 0;
  }
}

int side_of_letter(char letter) {
  return std::isupper(static_cast<unsigned char>(letter)) ? kSide1 : kSide2;
}

bool parse_board(const std::string& text, BenchPosition& position, std::string& error) {
  int row = 0;
  int column = 0;
  bool promoted = false;
  for (char c : text) {
    if (c == '/') {
      if (column != kBoardWidth) return error = "row " + std::to_string(row) + " is not 9 squares", false;
      ++row;
      column = 0;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      column += c - '0';
    } else if (c == '+') {
      promoted = true;
    } else {
      const int kind = kind_of_letter(c);
      if (kind == 0) return error = std::string("unknown piece ") + c, false;
      if (row > 8 || column > 8) return error = "too many squares", false;
      const int code = promoted ? kind + kPromotionOffset : kind;
      position.board[square_at(row, column)] = side_of_letter(c) == kSide1 ? code : -code;
      promoted = false;
      ++column;
    }
  }
  if (row != 8 || column != kBoardWidth) return error = "the board is not 9 rows of 9 squares", false;
  return true;
}

bool parse_hands(const std::string& text, BenchPosition& position, std::string& error) {
  if (text == "-") return true;
  int count = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      count = count * 10 + (c - '0');
      continue;
    }
    const int kind = kind_of_letter(c);
    if (kind == 0 || kind == kKing) return error = std::string("no hand piece ") + c, false;
    position.hand[hand_slot(side_of_letter(c), kind)] += count == 0 ? 1 : count;
    count = 0;
  }
  return true;
}

}  // namespace

bool parse_sfen(const std::string& text, BenchPosition& position, std::string& error) {
  std::istringstream fields(text);
  std::string board, side, hands;
  if (!(fields >> board >> side >> hands)) return error = "expected board, side and hands", false;
  position = BenchPosition{};
  if (!parse_board(board, position, error)) return false;
  if (side != "b" && side != "w") return error = "side must be b or w", false;
  position.side_to_move = side == "b" ? kSide1 : kSide2;
  return parse_hands(hands, position, error);
}

std::vector<BenchPosition> load_positions(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<BenchPosition> positions;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::size_t hash = line.find('#');
    const std::string text = line.substr(0, hash);
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    BenchPosition position;
    std::string error;
    if (!parse_sfen(text, position, error)) {
      throw std::runtime_error(path + ":" + std::to_string(number) + ": " + error);
    }
    if (hash != std::string::npos) {
      const std::size_t start = line.find_first_not_of(" ", hash + 1);
      position.label = start == std::string::npos ? "" : line.substr(start);
    }
    positions.push_back(position);
  }
  return positions;
}

}  // namespace m_shougi_ai::bench
