#include "import/archive/member_name.h"

#include <cstdint>

#include "text/encoding.h"

namespace zor {
namespace {

void AppendEscaped(std::string& out, unsigned char c) {
  static const char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[c >> 4];
  out += kHex[c & 0x0F];
}

// Every byte that is not printable ASCII written as \xHH: the name is in no
// encoding known, so no byte of it is taken for a character.
std::string Escaped(std::string_view raw) {
  std::string out;
  for (char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c < 0x7F)
      out += ch;
    else
      AppendEscaped(out, c);
  }
  return out;
}

bool HasControl(std::string_view utf8) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x20 || c == 0x7F) return true;
    // U+0080 .. U+009F (C1 controls) are C2 80 .. C2 9F
    if (c == 0xC2 && i + 1 < utf8.size()) {
      const auto d = static_cast<unsigned char>(utf8[i + 1]);
      if (d >= 0x80 && d <= 0x9F) return true;
    }
  }
  return false;
}

bool IsDriveLetter(const std::string& first) {
  return first.size() >= 2 && first[1] == ':' &&
         ((first[0] >= 'A' && first[0] <= 'Z') || (first[0] >= 'a' && first[0] <= 'z'));
}

}  // namespace

bool IsWellFormedUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c < 0x80) {
      ++i;
      continue;
    }
    std::size_t len;
    std::uint32_t cp;
    if (c >= 0xC2 && c <= 0xDF) {
      len = 2;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      len = 3;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      len = 4;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + len > bytes.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto d = static_cast<unsigned char>(bytes[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += len;
  }
  return true;
}

MemberName DecodeMemberName(std::string_view raw, bool utf8Flag) {
  MemberName name;
  std::string text;
  if (utf8Flag) {
    name.decoded = IsWellFormedUtf8(raw);
    name.wasUtf8 = name.decoded;
    if (name.decoded) text.assign(raw);
  } else {
    std::size_t replaced = 0;
    text = Cp932ToUtf8(raw, &replaced);
    if (replaced != 0) {
      name.decoded = IsWellFormedUtf8(raw);
      name.wasUtf8 = name.decoded;
      if (name.decoded)
        text.assign(raw);
      else
        text.clear();
    }
  }
  if (!name.decoded || HasControl(text)) {
    name.shown = Escaped(raw);
    name.decoded = name.decoded && !HasControl(text);
    if (!text.empty() && HasControl(text)) {
      // decoded but holding control characters: escape them in the text
      name.shown.clear();
      for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
          AppendEscaped(name.shown, c);
        else
          name.shown += ch;
      }
    }
    name.folder = !raw.empty() && (raw.back() == '/');
    return name;
  }
  name.shown = text;
  name.folder = !text.empty() && (text.back() == '/' || text.back() == '\\');
  if (!text.empty() && (text.front() == '/' || text.front() == '\\')) name.unsafe = true;
  std::vector<std::string> parts;
  std::string part;
  auto flush = [&] {
    if (part == "..") name.unsafe = true;
    if (!part.empty() && part != ".") parts.push_back(part);
    part.clear();
  };
  for (char ch : text) {
    if (ch == '/' || ch == '\\')
      flush();
    else
      part += ch;
  }
  flush();
  if (!parts.empty() && IsDriveLetter(parts.front())) name.unsafe = true;
  if (!name.unsafe) name.components = std::move(parts);
  return name;
}

std::string JoinedName(const std::vector<std::string>& components) {
  std::string out;
  for (const std::string& c : components) {
    if (!out.empty()) out += '/';
    out += c;
  }
  return out;
}

}  // namespace zor
