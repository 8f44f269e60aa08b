// A build of the shared library loaded from its file and called through its
// exported get_best_move, the way a host calls it. Each build is loaded
// RTLD_LOCAL, so that two builds loaded side by side (and the engine linked
// into the benchmark itself) keep their own symbols.
#pragma once

#include <cstdint>
#include <string>

#include "bench_positions.h"
#include "shougi_ai.h"

namespace m_shougi_ai::bench {

class LoadedLibrary {
 public:
  // Throws std::runtime_error with the loader's message when the file cannot
  // be loaded or exports no get_best_move.
  explicit LoadedLibrary(const std::string& path);
  ~LoadedLibrary();
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  const std::string& path() const { return path_; }

  std::int32_t get_best_move(const BenchPosition& position, int move_number, int depth) const;

 private:
  using GetBestMove = decltype(&::get_best_move);

  std::string path_;
  void* handle_ = nullptr;
  GetBestMove get_best_move_ = nullptr;
};

}  // namespace m_shougi_ai::bench
