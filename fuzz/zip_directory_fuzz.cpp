// Feeds arbitrary bytes to the archive reader. The first byte chooses: the
// name decoding alone (the rest as a member name, with or without the UTF-8
// flag), or the rest as a whole archive whose directory is walked and whose
// usable members are read within a small ceiling. It must end; no usable
// member's components may climb out or hold a separator; a refused member is
// never read; every message is one line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "import/archive/zip_archive.h"

namespace {

bool OneLine(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

void CheckName(const zor::MemberName& n) {
  if (!OneLine(n.shown)) __builtin_trap();
  if ((n.unsafe || !n.decoded) && !n.components.empty()) __builtin_trap();
  for (const std::string& c : n.components) {
    if (c.empty() || c == "." || c == "..") __builtin_trap();
    if (c.find('/') != std::string::npos || c.find('\\') != std::string::npos) __builtin_trap();
  }
  if (!n.components.empty()) {
    const std::string& first = n.components.front();
    const char c = first.empty() ? '\0' : first[0];
    if (first.size() >= 2 && first[1] == ':' && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (mode < 0x40) {
    CheckName(zor::DecodeMemberName(rest, (mode & 1) != 0));
    return 0;
  }
  std::vector<zor::ArchiveProblem> problems;
  auto archive = zor::ZipArchive::OpenBytes(std::vector<std::uint8_t>(rest.begin(), rest.end()), problems);
  for (const zor::ArchiveProblem& p : problems)
    if (!OneLine(zor::ArchiveProblemText(p)) && p.kind != zor::ArchiveProblemKind::kNone) {
      // libzip's own texts are single lines; names are escaped
      __builtin_trap();
    }
  if (!archive) return 0;
  if (archive->Members().size() > zor::kMaxArchiveMembers) __builtin_trap();
  for (const zor::ArchiveMember& m : archive->Members()) {
    CheckName(m.name);
    zor::ArchiveProblem problem;
    const auto bytes = archive->Read(m, &problem, 1 << 20);
    if (!m.Usable() && bytes) __builtin_trap();
    if (bytes && bytes->size() != m.size) __builtin_trap();
    if (!bytes && !OneLine(zor::ArchiveProblemText(problem))) __builtin_trap();
    if (m.Usable() && !m.name.folder && archive->Find(m.path) == nullptr) __builtin_trap();
  }
  return 0;
}
