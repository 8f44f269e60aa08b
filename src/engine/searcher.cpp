#include "engine/searcher.h"

#include <algorithm>

#include "engine/attacks.h"
#include "engine/fast_evaluation.h"
#include "engine/material_terms.h"
#include "engine/move_generation.h"
#include "engine/zobrist_keys.h"
#include "search/search.h"

namespace m_shougi_ai::fast_engine {
namespace {

// Window bounds just outside every value the tree can produce (values lie in
// [-999999, 999999]), so a value equal to +-999999 is still exact inside them.
constexpr std::int32_t kWindowLimit = kInfiniteScore + 1;
constexpr std::uint64_t kPollInterval = 1024;
constexpr std::int32_t kHistoryLimit = 1 << 20;

// Ordering ranks: the table's move, captures, promotions, killers, then history.
constexpr std::int32_t kTableMoveRank = 1 << 30;
constexpr std::int32_t kCaptureRank = 1 << 28;
constexpr std::int32_t kPromotionRank = 1 << 27;
constexpr std::int32_t kKillerRank = 1 << 26;

std::uint64_t key_with_side(std::uint64_t key, int side) {
  return side == kSecond ? key ^ kZobrist.second_to_move : key;
}

// Side 1's score seen by `side`.
std::int32_t for_side(std::int32_t score, int side) { return side == kFirst ? score : -score; }

int moving_kind(const Position& position, Move move) {
  return is_drop(move) ? drop_kind_of(move) : kind_of(position.cells[kPaddedSquare[origin_of(move)]]);
}

bool is_capture(const Position& position, Move move) {
  return !is_drop(move) && position.cells[kPaddedSquare[destination_of(move)]] != kEmptyCell;
}

// Brings the best-ranked of moves[first..count) to `first`.
void pick_next(Move* moves, std::int32_t* scores, int first, int count) {
  int best = first;
  for (int i = first + 1; i < count; ++i) {
    if (scores[i] > scores[best]) best = i;
  }
  std::swap(moves[first], moves[best]);
  std::swap(scores[first], scores[best]);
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
  if (nodes_ < next_poll_) return stopped_;
  next_poll_ = nodes_ + kPollInterval;
  if (context_.stop_request != nullptr && context_.stop_request->load(std::memory_order_relaxed)) {
    stopped_ = true;
  }
  return stopped_;
}

std::int32_t Searcher::leaf_value(int side, bool side_in_check) {
  // The checkmate test comes before the depth test, also at the leaves.
  if (side_in_check && !has_legal_move(position_, side)) return -kMateBase;
  return for_side(evaluate(position_), side);
}

int Searcher::order_moves(Move* moves, std::int32_t* scores, int count, int side, int ply,
                          Move table_move) const {
  const bool has_killers = ply < kMaxPly;
  for (int i = 0; i < count; ++i) {
    const Move move = moves[i];
    const int kind = moving_kind(position_, move);
    std::int32_t score;
    if (move == table_move) {
      score = kTableMoveRank;
    } else if (is_capture(position_, move)) {
      const int victim = kind_of(position_.cells[kPaddedSquare[destination_of(move)]]);
      score = kCaptureRank + piece_value_of_kind(victim) * 64 - piece_value_of_kind(kind);
    } else if (!is_drop(move) && kind <= kRook && kind != kGold &&
               in_promotion_zone(kPaddedSquare[destination_of(move)], side)) {
      score = kPromotionRank + piece_value_of_kind(kind);
    } else if (has_killers && move == killers_[ply][0]) {
      score = kKillerRank + 1;
    } else if (has_killers && move == killers_[ply][1]) {
      score = kKillerRank;
    } else {
      score = history_[side][kind][destination_of(move)];
    }
    scores[i] = score;
  }
  return count;
}

void Searcher::reward_cutoff(Move move, int side, int depth, int ply) {
  if (is_capture(position_, move)) return;
  std::int32_t& history = history_[side][moving_kind(position_, move)][destination_of(move)];
  history += depth * depth;
  if (history > kHistoryLimit) {
    for (auto& by_kind : history_) {
      for (auto& by_square : by_kind) {
        for (std::int32_t& value : by_square) value /= 2;
      }
    }
  }
  if (ply < kMaxPly && killers_[ply][0] != move) {
    killers_[ply][1] = killers_[ply][0];
    killers_[ply][0] = move;
  }
}

void Searcher::update_line(int ply, Move move) {
  if (ply >= kMaxPly) return;
  const int tail = std::min(line_lengths_[ply + 1], kMaxLine - 1);
  lines_[ply][0] = move;
  std::copy(lines_[ply + 1], lines_[ply + 1] + tail, lines_[ply] + 1);
  line_lengths_[ply] = tail + 1;
}

std::int32_t Searcher::search(int side, int depth, std::int32_t alpha, std::int32_t beta, int ply,
                              bool side_in_check) {
  ++nodes_;
  if (should_stop()) return 0;
  if (ply <= kMaxPly) line_lengths_[ply] = 0;
  if (depth == 0) return leaf_value(side, side_in_check);

  const std::uint64_t key = key_with_side(position_.key, side);
  const ProbeResult stored = table_.probe(key, depth);
  if (stored.bound == Bound::kExact ||
      (stored.bound == Bound::kLower && stored.value >= beta) ||
      (stored.bound == Bound::kUpper && stored.value <= alpha)) {
    return stored.value;
  }

  Move moves[kMaxMoves];
  std::int32_t scores[kMaxMoves];
  const int count = generate_legal_moves(position_, side, moves);
  if (count == 0) {
    return side_in_check ? -(kMateBase + depth) : for_side(evaluate(position_), side);
  }
  order_moves(moves, scores, count, side, ply, stored.best_move);

  const int enemy = other(side);
  const std::int32_t original_alpha = alpha;
  std::int32_t best = -kInfiniteScore;  // stays so when every move is skipped
  Move best_move = kNoMove;
  for (int i = 0; i < count; ++i) {
    pick_next(moves, scores, i, count);
    const Move move = moves[i];
    UndoRecord undo;
    make_move(position_, move, side, undo);
    const bool gives_check = in_check(position_, enemy);
    // A check whose landing square the checked side can move onto is not searched.
    if (gives_check && is_attacked(position_, kPaddedSquare[destination_of(move)], enemy)) {
      unmake_move(position_, move, side, undo);
      continue;
    }
    const std::int32_t value = -search(enemy, depth - 1, -beta, -alpha, ply + 1, gives_check);
    unmake_move(position_, move, side, undo);
    if (stopped_) return 0;
    if (value <= best) continue;
    best = value;
    best_move = move;
    if (value <= alpha) continue;
    alpha = value;
    update_line(ply, move);
    if (alpha >= beta) {
      reward_cutoff(move, side, depth, ply);
      break;
    }
  }
  const Bound bound = best <= original_alpha ? Bound::kUpper
                      : best >= beta         ? Bound::kLower
                                             : Bound::kExact;
  table_.store(key, depth, best, bound, best_move);
  return best;
}

std::int32_t Searcher::search_child(Move move, int side, int depth, std::int32_t alpha,
                                    std::int32_t beta, int ply) {
  UndoRecord undo;
  make_move(position_, move, side, undo);
  const int enemy = other(side);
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
void Searcher::root_iteration(RootMove* moves, int count, int side, int depth) {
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

RootResult Searcher::search_root(const Cell* board, const Cell* hand, int player, int depth) {
  depth = std::max(depth, 1);
  load_position(position_, board, hand);
  table_.clear();
  std::fill(&history_[0][0][0], &history_[0][0][0] + sizeof(history_) / sizeof(std::int32_t), 0);
  std::fill(&killers_[0][0], &killers_[0][0] + 2 * kMaxPly, kNoMove);
  const int side = side_index_of(player);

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
  // order the deeper ones, and rank the root moves.
  for (int iteration = 1; iteration <= depth && !stopped_; ++iteration) {
    root_iteration(moves, count, side, iteration);
    if (stopped_) break;
    rank_root_moves(moves, count, chosen_index_);
  }

  context_.nodes += nodes_;
  context_.stopped = context_.stopped || stopped_;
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
