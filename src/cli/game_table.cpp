#include "cli/game_table.h"

#include <bit>
#include <cstdint>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace m_shougi_ai {
namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
constexpr std::size_t kBucketBytes = sizeof(fast_engine::TableBucket);

// Every probe of a large table lands on a page of its own: with the usual
// 4 KiB pages nearly each one misses the address cache as well, which made
// a 256 MiB table search half as fast as a 1 MiB one. On Linux the table
// asks for huge pages (2 MiB, where the system grants them on request).
fast_engine::TableBucket* allocate_buckets(std::size_t bytes) {
#ifdef __linux__
  void* memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  madvise(memory, bytes, MADV_HUGEPAGE);  // a hint: without it the table still works
  return static_cast<fast_engine::TableBucket*>(memory);
#else
  return static_cast<fast_engine::TableBucket*>(
      ::operator new (bytes, std::align_val_t{kBucketBytes}, std::nothrow));
#endif
}

}  // namespace

void TableMemoryRelease::operator()(fast_engine::TableBucket* buckets) const {
#ifdef __linux__
  munmap(buckets, bytes);
#else
  ::operator delete (buckets, std::align_val_t{kBucketBytes});
#endif
}

bool GameTable::resize(int mebibytes) {
  if (mebibytes < kMinMebibytes || mebibytes > kMaxMebibytes) return false;
  const auto used = std::bit_floor(static_cast<unsigned>(mebibytes));
  // Sizes beyond what the address space can hold (a 32-bit build) are refused.
  constexpr std::size_t kAddressableMebibytes = SIZE_MAX / kMebibyte;
  if (std::size_t{used} + kNearMebibytes > kAddressableMebibytes) return false;
  const std::size_t far_bucket_count = used * kMebibyte / kBucketBytes;
  // Uninitialised: clear() writes every entry right away. The old table
  // goes only once the new one is had.
  const std::size_t bytes = (kNearMebibytes + used) * kMebibyte;
  fast_engine::TableBucket* buckets = allocate_buckets(bytes);
  if (buckets == nullptr) return false;
  buckets_ = std::unique_ptr<fast_engine::TableBucket, TableMemoryRelease>(
      buckets, TableMemoryRelease{bytes});
  const std::size_t near_bucket_count = kNearMebibytes * kMebibyte / kBucketBytes;
  table_.emplace(buckets, near_bucket_count, buckets + near_bucket_count, far_bucket_count);
  mebibytes_ = static_cast<int>(used);
  clear();
  return true;
}

void GameTable::clear() {
  if (table_) table_->clear();
}

fast_engine::TranspositionTable* GameTable::table() {
  for (int mebibytes = kDefaultMebibytes; !table_ && mebibytes >= kMinMebibytes; mebibytes /= 2) {
    resize(mebibytes);
  }
  return table_ ? &*table_ : nullptr;
}

}  // namespace m_shougi_ai
