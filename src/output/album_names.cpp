#include "output/album_names.h"

#include <cstdio>

#include "text/encoding.h"

namespace zor {
namespace {

constexpr std::size_t kMaxNameBytes = 120;

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The stem and the extension (with its dot; empty when there is none).
std::pair<std::string, std::string> SplitName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) return {name, std::string()};
  return {name.substr(0, dot), name.substr(dot)};
}

bool ShownAsPicture(const std::string& extension) {
  const std::string e = Upper(extension);
  return e == ".JPG" || e == ".JPEG" || e == ".BMP" || e == ".PNG" || e == ".GIF";
}

}  // namespace

std::string AlbumCopyName(std::string_view listedName, bool svg, const std::string& fallback) {
  std::string name = Cp932ToUtf8(listedName);
  for (char& c : name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) c = '_';
  }
  if (!name.empty() && name[0] == '.') name[0] = '_';
  if (name.empty() || name.size() > kMaxNameBytes) name = fallback;
  auto [stem, extension] = SplitName(name);
  if (svg) return stem + ".PNG";
  if (ShownAsPicture(extension)) return name;
  return stem + ".JPG";
}

std::string AlbumNames::Take(const std::string& wanted) {
  const auto [stem, extension] = SplitName(wanted);
  std::string name = wanted;
  for (int n = 2; !taken_.insert(Upper(name)).second; ++n) name = stem + "_" + std::to_string(n) + extension;
  return name;
}

std::string LinkOfName(std::string_view utf8Name) {
  std::string out;
  for (char c : utf8Name) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += c;
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", u);
      out += hex;
    }
  }
  return out;
}

}  // namespace zor
