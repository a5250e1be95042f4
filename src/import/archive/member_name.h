// The names of an archive's members: decoded from the bytes the archive
// stores, split into components, and judged whether they may name a file
// of the delivery. Archives made on Windows store code page 932 without the
// UTF-8 flag; newer tools set the flag and store UTF-8.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zor {

struct MemberName {
  // The name as text (UTF-8), separators as stored; control characters
  // written as \xHH, and in a name of no known encoding every byte that is
  // not printable ASCII (a backslash itself stays as it is).
  std::string shown;
  // The components, '/' and '\' both separating (split after decoding: the
  // second byte of a code page 932 character may be 0x5C); "." and empty
  // components dropped. Empty when the name is unusable.
  std::vector<std::string> components;
  bool folder = false;   // the name ends in a separator
  bool decoded = true;   // false: neither the stored encoding nor UTF-8 decodes it
  bool unsafe = false;   // "..", an absolute path or a drive letter: never used as a path
  bool wasUtf8 = false;  // decoded as UTF-8 (flagged, or code page 932 failed and UTF-8 held)
};

// True when bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsWellFormedUtf8(std::string_view bytes);

// Decodes raw, the name as stored. utf8Flag: the archive says the name is
// UTF-8; without it the name is code page 932, and UTF-8 is tried only when
// code page 932 does not decode it (Linux tools write UTF-8 without the
// flag). A name that neither decodes, or that holds a control character, is
// shown escaped and has no components.
MemberName DecodeMemberName(std::string_view raw, bool utf8Flag);

// The components joined with '/': the member's name inside the archive.
std::string JoinedName(const std::vector<std::string>& components);

}  // namespace zor
