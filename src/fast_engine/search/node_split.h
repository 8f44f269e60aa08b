// A node inside the first root move's tree searched by several threads at
// once. While the first root move is searched alone (root_split.h) the
// helpers would wait, and in game positions that move is often most of a
// deep iteration: the first move's own tree, the one every later move is
// measured against. So a node the caller's thread meets there with a window
// wider than a null one and enough depth left searches its first move
// alone, as before, and then every thread claims the node's next move and
// searches it against the best value any thread has found so far, a null
// window first, as a single thread does.
//
// Why the answer is the same. Every value a thread returns for a move is
// true of that move in the window it was searched in: exact inside it, a
// bound outside it, whichever thread searched it and whatever the table
// held. The node's value is the largest of them, so it is exact when it
// falls inside the node's window and a sound bound otherwise, as a single
// thread's would be; a parent reads nothing else of it. Only which of two
// equal moves the table keeps as the node's best, and the line reported,
// may differ, and neither decides a value: the root's choice goes by values
// and the rules' list order. Tested by
// RootHelpers.SearchWithHelpersChoosesAsOneThread.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "fast_engine/board/board_geometry.h"
#include "fast_engine/board/move.h"
#include "fast_engine/position/fast_position.h"
#include "fast_engine/search/move_ordering.h"
#include "fast_engine/search/thread_lines.h"
#include "search_common/root_result.h"

namespace m_shougi_ai::fast_engine {

// The best move of a split node so far and the thread that found it.
// Aligned as one word, so that its atomic is lock-free everywhere.
struct alignas(8) NodeBest {
  std::int32_t value;
  Move move;
  std::uint16_t thread;
};

// What the caller's thread hands out: the node as it stands after its
// first moves.
struct NodeToSplit {
  const Position* position;
  const RankedMove* ranked_moves;  // the moves left, in the order to take them
  int count;
  Side side;
  bool in_check;
  int depth;
  int ply;
  std::int32_t alpha;  // raised by the moves searched before
  std::int32_t beta;
  NodeBest best;     // of the moves searched before (thread 0)
  const Move* line;  // the node's line so far
  int line_length;
};

// What the threads of one split node share. Atomics only: the host's
// threads start and wait; this keeps the order.
class SharedNodeMoves {
 public:
  void open(const NodeToSplit& node) {
    position_ = *node.position;
    moves_ = node.ranked_moves;
    count_ = node.count;
    side_ = node.side;
    in_check_ = node.in_check;
    depth_ = node.depth;
    ply_ = node.ply;
    alpha_ = node.alpha;
    beta_ = node.beta;
    next_.store(0, std::memory_order_relaxed);
    best_.store(node.best, std::memory_order_relaxed);
    abandoned_.store(false, std::memory_order_relaxed);
    lines_.clear();
    lines_.keep(0, node.line, node.line_length);
  }
  // Once every thread is done: false when one was stopped part-way, else
  // the best and, where it raised the node's alpha, its line.
  bool close(NodeBest& best, Move* line, int& line_length) const {
    if (abandoned_.load(std::memory_order_relaxed)) return false;
    best = best_.load(std::memory_order_relaxed);
    line_length = lines_.copy(best.thread, line);
    return true;
  }

  // The next move to search, or kNoMove when every one is taken or the
  // node is cut off already.
  Move claim() {
    if (alpha() >= beta_) return kNoMove;
    const int k = next_.fetch_add(1, std::memory_order_relaxed);
    return k < count_ ? move_of(moves_[k]) : kNoMove;
  }
  // The node's alpha for the next move: raised by every better value.
  std::int32_t alpha() const {
    return std::max(alpha_, best_.load(std::memory_order_acquire).value);
  }
  // Makes `value` the node's best when it is higher; `line` (from `thread`,
  // 0 the caller's, helpers from 1) is the node's line when the value
  // raised the alpha the thread searched the move with, else null.
  void offer(int thread, std::int32_t value, Move move, const Move* line, int length) {
    NodeBest standing = best_.load(std::memory_order_relaxed);
    const NodeBest offered{value, move, static_cast<std::uint16_t>(thread)};
    while (value > standing.value) {
      if (best_.compare_exchange_weak(standing, offered, std::memory_order_acq_rel)) {
        // A value that beats the best yet left the thread's alpha alone
        // lies at or below the node's alpha: its line is never read.
        if (line != nullptr) lines_.keep(thread, line, length);
        return;
      }
    }
  }
  void abandon() { abandoned_.store(true, std::memory_order_relaxed); }

  const Position& position() const { return position_; }
  Side side() const { return side_; }
  bool in_check() const { return in_check_; }
  int depth() const { return depth_; }
  int ply() const { return ply_; }
  std::int32_t beta() const { return beta_; }

 private:
  Position position_{};
  const RankedMove* moves_ = nullptr;
  int count_ = 0;
  Side side_ = Side::kFirst;
  bool in_check_ = false;
  int depth_ = 0;
  int ply_ = 0;
  std::int32_t alpha_ = 0;
  std::int32_t beta_ = 0;
  std::atomic<int> next_{0};
  std::atomic<NodeBest> best_{NodeBest{0, kNoMove, 0}};
  std::atomic<bool> abandoned_{false};
  ThreadLines lines_;
};

}  // namespace m_shougi_ai::fast_engine
