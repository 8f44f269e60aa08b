#include "loaded_library.h"

#include <dlfcn.h>

#include <stdexcept>

namespace m_shougi_ai::bench {

LoadedLibrary::LoadedLibrary(const std::string& path) : path_(path) {
  // RTLD_NOW: a library that cannot resolve its symbols fails here, not in
  // the middle of a timed call.
  handle_ = dlopen(path.c_str(), RTLD_LOCAL | RTLD_NOW);
  if (handle_ == nullptr) throw std::runtime_error(dlerror());
  get_best_move_ = reinterpret_cast<GetBestMove>(dlsym(handle_, "get_best_move"));
  if (get_best_move_ == nullptr) {
    const std::string message = dlerror();
    dlclose(handle_);
    throw std::runtime_error(message);
  }
}

LoadedLibrary::~LoadedLibrary() { dlclose(handle_); }

std::int32_t LoadedLibrary::get_best_move(const BenchPosition& position, int move_number,
                                          int depth) const {
  return get_best_move_(position.board.data(), position.hand.data(), position.side_to_move,
                        move_number, depth);
}

}  // namespace m_shougi_ai::bench
