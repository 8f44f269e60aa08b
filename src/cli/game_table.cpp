#include "cli/game_table.h"

#include <bit>
#include <cstdint>
#include <new>
#include <utility>

namespace m_shougi_ai {
namespace {

constexpr std::size_t kMebibyte = std::size_t{1} << 20;
constexpr std::size_t kBucketBytes =
    sizeof(fast_engine::TableEntry) * fast_engine::TranspositionTable::kBucketSize;

}  // namespace

bool GameTable::resize(int mebibytes) {
  if (mebibytes < kMinMebibytes || mebibytes > kMaxMebibytes) return false;
  const auto used = std::bit_floor(static_cast<unsigned>(mebibytes));
  // Sizes beyond what the address space can hold (a 32-bit build) are refused.
  if (used > SIZE_MAX / kMebibyte) return false;
  const std::size_t bucket_count = used * kMebibyte / kBucketBytes;
  const std::size_t entry_count = bucket_count * fast_engine::TranspositionTable::kBucketSize;
  // Uninitialised: clear() writes every entry right away. The old table
  // goes only once the new one is had.
  std::unique_ptr<fast_engine::TableEntry[]> entries(new (std::nothrow)
                                                         fast_engine::TableEntry[entry_count]);
  if (!entries) return false;
  entries_ = std::move(entries);
  table_.emplace(entries_.get(), bucket_count);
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
