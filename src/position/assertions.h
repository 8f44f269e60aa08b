// Assertions of the engine's own preconditions: in debug and sanitizer
// builds (SHOUGI_AI_SELF_CHECKS) a false condition stops the program and
// names itself; Release builds compile them away. They state what the
// engine's own code guarantees its helpers, never what a host may pass:
// the entry points answer any 32-bit value without one firing.
#pragma once

namespace m_shougi_ai {

// Whether this build checks itself: assertions, the fast position's kept
// values, the fast search's shortcuts.
#ifdef SHOUGI_AI_SELF_CHECKS
inline constexpr bool kSelfChecks = true;
#else
inline constexpr bool kSelfChecks = false;
#endif

[[noreturn]] void assertion_failed(const char* condition, const char* file, int line);

}  // namespace m_shougi_ai

#ifdef SHOUGI_AI_SELF_CHECKS
#define SHOUGI_AI_ASSERT(condition) \
  ((condition) ? void(0) : ::m_shougi_ai::assertion_failed(#condition, __FILE__, __LINE__))
#else
#define SHOUGI_AI_ASSERT(condition) void(0)
#endif
