// The thread stack the stack-budget tests give a search: 1 MiB, the default
// on Windows. AddressSanitizer's red zones and ThreadSanitizer's
// instrumentation enlarge every frame, so sanitizer builds allow four times
// as much; the plain build checks the real budget.
#pragma once

#include <cstddef>

namespace m_shougi_ai::testing {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define SHOUGI_AI_TESTS_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SHOUGI_AI_TESTS_SANITIZED 1
#endif

#ifdef SHOUGI_AI_TESTS_SANITIZED
inline constexpr std::size_t kSmallThreadStackBytes = std::size_t{4} << 20;
#else
inline constexpr std::size_t kSmallThreadStackBytes = std::size_t{1} << 20;
#endif

}  // namespace m_shougi_ai::testing
