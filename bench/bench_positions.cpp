#include "bench_positions.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace m_shougi_ai::bench {
namespace {

int kind_of_letter(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'P': return kPawn;
    case 'L': return kLance;
    case 'N': return kKnight;
    case 'S': return kSilver;
    case 'G': return kGold;
    case 'B': return kBishop;
    case 'R': return kRook;
    case 'K': return kKing;
    default: throw std::runtime_error(std::string("unknown piece letter ") + letter);
  }
}

int side_of_letter(char letter) { return std::isupper(static_cast<unsigned char>(letter)) ? kSide1 : kSide2; }

void read_board(const std::string& text, BenchPosition& position) {
  int square = 0;
  bool promote = false;
  for (char c : text) {
    if (c == '/') continue;
    if (c == '+') {
      promote = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      square += c - '0';
    } else {
      const int kind = kind_of_letter(c) + (promote ? kPromotionOffset : 0);
      position.board.at(square++) = piece_for(kind, side_of_letter(c));
      promote = false;
    }
  }
  if (square != kBoardCells) throw std::runtime_error("board of " + std::to_string(square) + " squares");
}

void read_hand(const std::string& text, BenchPosition& position) {
  if (text == "-") return;
  int count = 0;
  for (char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      count = count * 10 + (c - '0');
      continue;
    }
    position.hand.at(hand_slot(side_of_letter(c), kind_of_letter(c))) += count == 0 ? 1 : count;
    count = 0;
  }
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t\r");
  return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

}  // namespace

std::vector<BenchPosition> load_bench_positions(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<BenchPosition> positions;
  std::string line;
  while (std::getline(file, line)) {
    if (trimmed(line).empty() || trimmed(line)[0] == '#') continue;
    const auto bar = line.find('|');
    if (bar == std::string::npos) throw std::runtime_error("no '|' in: " + line);
    BenchPosition position;
    position.name = trimmed(line.substr(0, bar));
    std::istringstream fields(line.substr(bar + 1));
    std::string board, side, hand;
    fields >> board >> side >> hand;
    read_board(board, position);
    position.side_to_move = side == "b" ? kSide1 : kSide2;
    read_hand(hand, position);
    positions.push_back(position);
  }
  return positions;
}

std::string default_bench_positions_path() { return SHOUGI_AI_BENCH_POSITIONS; }

}  // namespace m_shougi_ai::bench
