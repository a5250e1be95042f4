// Feeds arbitrary values to the album's text helpers: the escaped text may
// hold no markup character of its own, every '&' must start one of the
// entities written, and nothing may read out of bounds or abort. A copy's
// name made from the value is one plain file name with an extension a
// browser shows as a picture, and its link holds only unreserved ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "output/album_names.h"
#include "output/html_text.h"

namespace {

bool EntityAt(const std::string& s, std::size_t i) {
  for (std::string_view e : {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"})
    if (s.compare(i, e.size(), e) == 0) return true;
  return false;
}

bool EndsWith(const std::string& s, std::string_view end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

void CheckName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') __builtin_trap();
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == '/' || c == '\\') __builtin_trap();
  std::string upper = name;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  bool picture = false;
  for (std::string_view e : {".JPG", ".JPEG", ".BMP", ".PNG", ".GIF"}) picture = picture || EndsWith(upper, e);
  if (!picture) __builtin_trap();
  for (char c : zor::LinkOfName(name))
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
          c == '_' || c == '~' || c == '%'))
      __builtin_trap();
}

void Check(const std::string& escaped) {
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    const char c = escaped[i];
    if (c == '<' || c == '>' || c == '"') __builtin_trap();
    if (c == '&' && !EntityAt(escaped, i)) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Check(zor::HtmlEscape(text));
  for (const std::string& line : zor::SplitLines(text)) Check(zor::HtmlEscape(line));
  Check(zor::HtmlEscape(zor::AlbumDate(text)));
  for (bool svg : {false, true}) CheckName(zor::AlbumCopyName(text, svg, "P0000001.JPG"));
  return 0;
}
