// The end of a ZIP archive's directory read before libzip reads it: how
// many members it declares, so that an archive of millions of members is
// refused before its directory is held in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zor {

// Reads count bytes at offset into out; false when they are not there.
using ArchiveBytesAt = std::function<bool(std::uint64_t offset, std::size_t count, std::string& out)>;

// The number of members the archive of size bytes declares at its end (the
// ZIP64 record's when there is one); nothing when no end record is found,
// for libzip to say what is wrong.
std::optional<std::uint64_t> DeclaredMemberCount(const ArchiveBytesAt& read, std::uint64_t size);

}  // namespace zor
