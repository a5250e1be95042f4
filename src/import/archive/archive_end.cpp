#include "import/archive/archive_end.h"

#include <algorithm>

namespace zor {
namespace {

constexpr std::size_t kEndRecord = 22;  // without its comment
constexpr std::size_t kMaxComment = 0xFFFF;
constexpr std::size_t kZip64Locator = 20;
constexpr std::size_t kZip64Record = 56;

std::uint64_t Little(const std::string& b, std::size_t at, int bytes) {
  std::uint64_t v = 0;
  for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
  return v;
}

}  // namespace

std::optional<std::uint64_t> DeclaredMemberCount(const ArchiveBytesAt& read, std::uint64_t size) {
  if (size < kEndRecord) return std::nullopt;
  const std::uint64_t tailSize = std::min<std::uint64_t>(size, kEndRecord + kMaxComment + kZip64Locator);
  std::string tail;
  if (!read(size - tailSize, static_cast<std::size_t>(tailSize), tail) || tail.size() != tailSize) return std::nullopt;
  // the last end record whose comment reaches the end exactly
  for (std::size_t at = tail.size() - kEndRecord + 1; at-- > 0;) {
    if (tail.compare(at, 4, "PK\x05\x06", 4) != 0) continue;
    if (at + kEndRecord + Little(tail, at + 20, 2) != tail.size()) continue;
    std::uint64_t count = Little(tail, at + 10, 2);
    if (at >= kZip64Locator && tail.compare(at - kZip64Locator, 4, "PK\x06\x07", 4) == 0) {
      const std::uint64_t recordAt = Little(tail, at - kZip64Locator + 8, 8);
      std::string record;
      if (recordAt <= size - kZip64Record && read(recordAt, kZip64Record, record) && record.size() == kZip64Record &&
          record.compare(0, 4, "PK\x06\x06", 4) == 0)
        count = Little(record, 32, 8);  // the end record then holds 0xFFFF
    }
    return count;
  }
  return std::nullopt;
}

}  // namespace zor
