// What an archive's opening or reading found wrong, and its message.
#pragma once

#include <string>

namespace zor {

enum class ArchiveProblemKind {
  kNone,
  kUnreadableFile,  // the file cannot be opened, or is not a regular file
  kNotArchive,      // not a ZIP archive
  kSplit,           // a split (multi-disk) archive
  kDamaged,         // libzip refuses its directory or a member's data
  kEmpty,           // no members at all
  kTooManyMembers,  // more than kMaxArchiveMembers
  kEncrypted,       // a member needs a password
  kTooLarge,        // larger than kMaxMemberBytes (or the caller's ceiling)
  kBomb,            // uncompressed more than kMaxMemberRatio times its compressed size
  kUnsafeName,      // "..", absolute, a drive letter: never used as a path
  kUndecodedName,   // neither code page 932 nor UTF-8
  kDuplicate,       // a second member of a name; the first is read
  kNotRegular,      // a link, device or the like
  kMethod,          // a compression method libzip cannot unpack
  kChanged,         // the archive changed on disk since it was opened
};

struct ArchiveProblem {
  ArchiveProblemKind kind = ArchiveProblemKind::kNone;
  std::string name;    // the member as shown (UTF-8), or the archive's path
  std::string other;   // kDuplicate: the first member's shown name; kTooManyMembers: the count
  std::string detail;  // libzip's own text, when it gave one
};

// The message of a problem (UTF-8, Japanese first, libzip's text after it in
// parentheses), one line.
std::string ArchiveProblemText(const ArchiveProblem& problem);

}  // namespace zor
