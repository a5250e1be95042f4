// A ZIP archive read in place (libzip): opened read-only, its directory
// walked once into members, each member read by index into memory within
// bounds. Nothing is ever written to the archive or beside it. Every name,
// size and flag of the directory is outside input.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "import/archive/archive_problem.h"
#include "import/archive/member_name.h"

struct zip;

namespace zor {

// Bounds of an archive: members larger or packed tighter than this are not
// read (a zip bomb), and an archive of more members is not opened.
inline constexpr std::uint64_t kMaxMemberBytes = 1024ull * 1024 * 1024;
inline constexpr std::uint64_t kMaxMemberRatio = 1000;
inline constexpr std::uint64_t kMaxArchiveMembers = 100'000;

struct ArchiveMember {
  std::uint64_t index = 0;  // libzip's index
  MemberName name;
  std::string path;  // the components joined with '/' (UTF-8); empty when unusable
  std::uint64_t size = 0;
  std::uint64_t compressedSize = 0;
  // Why the member is never read (kNone: it may be): encrypted, too large,
  // packed too tight, an unsafe or undecodable name, a link or device, a
  // second member of a name already given, a method libzip cannot unpack.
  ArchiveProblemKind refused = ArchiveProblemKind::kNone;
  bool Usable() const { return refused == ArchiveProblemKind::kNone; }
};

class ZipArchive {
 public:
  // Opens the file at path (UTF-8) read-only, a regular file only, and walks
  // its directory. Nothing when it is not an archive, damaged, split or too
  // large; what went wrong, and every member refused, goes to problems.
  static std::unique_ptr<ZipArchive> OpenFile(const std::string& path, std::vector<ArchiveProblem>& problems);
  // The same for an archive in memory (tests, the fuzz target).
  static std::unique_ptr<ZipArchive> OpenBytes(std::vector<std::uint8_t> bytes, std::vector<ArchiveProblem>& problems);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // The archive's file (UTF-8), empty for one in memory.
  const std::string& Path() const { return path_; }
  // Every member in the directory's order, refused ones included.
  const std::vector<ArchiveMember>& Members() const { return members_; }
  // The usable member (not a folder) of this joined name; with ignoreCase,
  // names compare by FileNameKey per component, the first in the
  // directory's order winning. Nothing when there is none.
  const ArchiveMember* Find(const std::string& path, bool ignoreCase = false) const;
  // True when some usable member lies below the folder (joined name).
  bool HasFolder(const std::string& path, bool ignoreCase = false) const;

  // The member's bytes, at most maxBytes (a larger member is refused, as are
  // refused members). Before reading, the archive file is compared with
  // what it was when opened (size, modification time, the file at its
  // path): a changed archive is read no more (kChanged). Thread-safe.
  std::optional<std::vector<std::uint8_t>> Read(const ArchiveMember& member, ArchiveProblem* problem,
                                                std::uint64_t maxBytes = kMaxMemberBytes);
  // Whether the archive file has changed since it was opened; once true, it
  // stays true.
  bool Changed();

 private:
  ZipArchive() = default;
  static std::unique_ptr<ZipArchive> Walk(zip* archive, std::vector<ArchiveProblem>& problems);
  bool ChangedLocked();  // Changed() with mutex_ held

  zip* zip_ = nullptr;
  std::string path_;
  std::vector<std::uint8_t> bytes_;  // the archive in memory, for OpenBytes
  int statFd_ = -1;                  // a descriptor of the opened file, for the re-check
  dev_t device_ = 0;
  ino_t inode_ = 0;
  off_t size_ = 0;
  std::int64_t mtimeNs_ = 0;
  bool changed_ = false;
  std::vector<ArchiveMember> members_;
  std::unordered_map<std::string, std::size_t> byPath_;  // joined name -> member
  std::unordered_map<std::string, std::size_t> byKey_;   // FileNameKey of each component -> member
  std::unordered_map<std::string, bool> folders_;        // joined folder names, exact and keyed ('\1' prefix)
  std::mutex mutex_;
};

}  // namespace zor
