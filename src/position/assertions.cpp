/*
 * Prints the failed condition with its source position to stderr, then aborts, so callers never
 * resume.
 */
#include "position/assertions.h"

#include <cstdio>
#include <cstdlib>

namespace m_shougi_ai {

void assertion_failed(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s\n", file, line, condition);
  std::abort();
}

}  // namespace m_shougi_ai
