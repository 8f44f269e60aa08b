// What the search's cross-checks work with (shortcut_audits.cpp holds the
// checks themselves). Debug and sanitizer builds (SHOUGI_AI_SELF_CHECKS)
// check the search's shortcuts where it takes them, in the live search: a child settled
// without its move being played is also played and searched by a second
// searcher with every refinement off, inside a window that tells whether
// the settled value holds; a leaf scored without playing is played and
// evaluated; a balance installed from shared terms is counted again; a
// check test is compared with the move played. A failure stops the program
// with the position's SFEN, the move and the refinement's name. Each kind of
// shortcut is checked at a sampled share of the times it is taken, so that
// the sanitizer runs stay quick; Release builds check nothing.
#pragma once

#include <cstdint>

#include "position/assertions.h"

namespace m_shougi_ai::fast_engine {

inline constexpr bool kAuditShortcuts = kSelfChecks;

// A claim about the value of a position for its side to move, searched
// `depth` plies: the fail-soft value a search in the window (alpha, beta)
// would return. A value at or below alpha claims only an upper bound, one at
// or above beta only a lower bound.
struct ValueClaim {
  int depth;
  std::int32_t value;
  std::int32_t alpha;
  std::int32_t beta;
};

// The kinds of shortcut checked, each sampled on its own.
enum class ShortcutKind : int {
  kSettledChild,   // the table (or the ceiling) settles a child before it is played
  kFrontierNode,   // a frontier node fails low on the ceiling
  kSharedReply,    // the shared reply settles a child, or scores a leaf
  kUnplayedLeaf,   // a leaf scored or bounded without its move being played
  kSettledDrops,   // a whole kind of drops settled by one bound
  kSharedBalance,  // the attack balance installed from shared terms
  kCheckTest,      // a check told, or ruled out, before the move is played
  kLegality,       // a remembered move's legality told without generating moves
  kCheckingDrops,  // the checking drops tried before the moves are generated
  kCount
};

// One in how many times each kind is checked: often enough to meet every
// kind many times in the test suite, rarely enough that the searches of the
// slow tests stay within a few times their Release cost. A settled child is
// searched again in full, the dearest check of all.
inline constexpr int kAuditEvery[static_cast<int>(ShortcutKind::kCount)] = {
    16,  // kSettledChild
    4,   // kFrontierNode
    4,   // kSharedReply
    32,  // kUnplayedLeaf
    8,   // kSettledDrops
    8,   // kSharedBalance
    16,  // kCheckTest
    8,   // kLegality
    8,   // kCheckingDrops
};

// A settled child deeper than this is checked 16 times more rarely per ply:
// searching it again without refinements costs more than the whole search
// that settled it.
constexpr int kCheapestAuditDepth = 2;

struct ShortcutCounts {
  std::uint64_t taken[static_cast<int>(ShortcutKind::kCount)] = {};
  std::uint64_t taken_deep[static_cast<int>(ShortcutKind::kCount)] = {};

  // Counts one more time `kind` is taken, about a position searched `depth`
  // plies; true when this one is to be checked.
  bool due(ShortcutKind kind, int depth = 0) {
    const int index = static_cast<int>(kind);
    if (depth <= kCheapestAuditDepth) return taken[index]++ % kAuditEvery[index] == 0;
    const int shift = 4 * (depth - kCheapestAuditDepth);
    const std::uint64_t every = static_cast<std::uint64_t>(kAuditEvery[index])
                                << (shift < 40 ? shift : 40);
    return taken_deep[index]++ % every == 0;
  }
};

}  // namespace m_shougi_ai::fast_engine
