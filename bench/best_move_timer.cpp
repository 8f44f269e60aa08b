// The native side of the WebAssembly benchmark (bench/wasm_vs_native.mjs):
// calls get_best_move of a build of the shared library on the positions it
// is sent and answers with the move code and the call's CPU time. It stays
// up for a whole run, so that the two sides' calls can alternate.
//
//   best_move_timer [--library=PATH]   (default: this build tree's library)
//
// Reads one request a line: depth move_number player board[81] hand[16];
// writes one answer a line: move_code cpu_seconds. Ends at the end of input.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "bench_positions.h"
#include "loaded_library.h"

namespace m_shougi_ai::bench {
namespace {

double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Request {
  int depth = 0;
  int move_number = 0;
  BenchPosition position;
};

bool read_request(std::istream& input, Request& request) {
  input >> request.depth >> request.move_number >> request.position.side_to_move;
  for (Cell& cell : request.position.board) input >> cell;
  for (Cell& slot : request.position.hand) input >> slot;
  return static_cast<bool>(input);
}

int serve(const LoadedLibrary& library) {
  Request request;
  while (read_request(std::cin, request)) {
    const double start = thread_cpu_seconds();
    const std::int32_t move_code =
        library.get_best_move(request.position, request.move_number, request.depth);
    const double seconds = thread_cpu_seconds() - start;
    std::printf("%d %.9f\n", static_cast<int>(move_code), seconds);
    std::fflush(stdout);
  }
  return std::cin.eof() ? 0 : 2;
}

}  // namespace
}  // namespace m_shougi_ai::bench

int main(int argc, char** argv) {
  std::string library_path = SHOUGI_AI_DEPTH_BENCH_LIBRARY;
  const std::string library_flag = "--library=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], library_flag.c_str(), library_flag.size()) != 0) {
      std::fprintf(stderr, "usage: best_move_timer [--library=PATH]\n");
      return 2;
    }
    library_path = argv[i] + library_flag.size();
  }
  try {
    const m_shougi_ai::bench::LoadedLibrary library(library_path);
    return m_shougi_ai::bench::serve(library);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "best_move_timer: %s\n", error.what());
    return 2;
  }
}
