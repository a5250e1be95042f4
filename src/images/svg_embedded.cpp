#include "images/svg_embedded.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "images/bitmap.h"

namespace zor {
namespace {

// Enough of a picture for its size: a JPEG's frame header may follow an
// EXIF block of up to 64 KB and a few more segments.
constexpr std::size_t kHeadBytes = 256 * 1024;
// A data: URL says base64 within its first few dozen characters.
constexpr std::size_t kMaxMediaType = 128;

int Sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+' || c == '-') return 62;
  if (c == '/' || c == '_') return 63;
  return -1;
}

// The start of the base64 text from p on, decoded; blanks and line breaks
// (also written as character references) are skipped, anything else ends it.
std::vector<std::uint8_t> DecodeHead(std::string_view text, std::size_t p) {
  std::vector<std::uint8_t> out;
  std::uint32_t bits = 0;
  int count = 0;
  while (p < text.size() && out.size() < kHeadBytes) {
    const char c = text[p];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      ++p;
      continue;
    }
    if (c == '&') {  // &#10; &#xA; and the like inside an attribute
      const std::size_t semi = text.find(';', p);
      if (semi == std::string_view::npos || semi - p > 8) break;
      p = semi + 1;
      continue;
    }
    const int v = Sextet(c);
    if (v < 0) break;
    bits = bits << 6 | static_cast<std::uint32_t>(v);
    if (++count == 4) {
      out.push_back(static_cast<std::uint8_t>(bits >> 16));
      out.push_back(static_cast<std::uint8_t>(bits >> 8));
      out.push_back(static_cast<std::uint8_t>(bits));
      bits = 0;
      count = 0;
    }
    ++p;
  }
  return out;
}

std::uint32_t Big16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[0] << 8 | p[1]); }
std::uint32_t Big32(const std::uint8_t* p) { return Big16(p) << 16 | Big16(p + 2); }
std::uint32_t Little16(const std::uint8_t* p) { return static_cast<std::uint32_t>(p[1] << 8 | p[0]); }

struct Size {
  std::int64_t width = 0;
  std::int64_t height = 0;
};

std::optional<Size> JpegSize(const std::vector<std::uint8_t>& b) {
  std::size_t p = 2;
  while (p + 4 <= b.size()) {
    if (b[p] != 0xFF) return std::nullopt;
    const std::uint8_t marker = b[p + 1];
    if (marker == 0xFF) {
      ++p;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      p += 2;
      continue;
    }
    const std::size_t length = Big16(&b[p + 2]);
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      if (p + 9 > b.size()) return std::nullopt;
      return Size{Big16(&b[p + 7]), Big16(&b[p + 5])};
    }
    if (length < 2) return std::nullopt;
    p += 2 + length;
  }
  return std::nullopt;
}

std::optional<Size> PictureSize(const std::vector<std::uint8_t>& b) {
  auto starts = [&](std::string_view magic) {
    return b.size() >= magic.size() && std::equal(magic.begin(), magic.end(), b.begin(), [](char m, std::uint8_t c) {
             return static_cast<std::uint8_t>(m) == c;
           });
  };
  if (starts("\x89PNG\r\n\x1A\n") && b.size() >= 24) return Size{Big32(&b[16]), Big32(&b[20])};
  if ((starts("GIF87a") || starts("GIF89a")) && b.size() >= 10) return Size{Little16(&b[6]), Little16(&b[8])};
  if (starts("\xFF\xD8")) return JpegSize(b);
  if (starts("BM") && b.size() >= 26) {
    auto little32 = [&](std::size_t at) {
      return static_cast<std::int32_t>(Little16(&b[at]) | Little16(&b[at + 2]) << 16);
    };
    const std::int64_t w = little32(18);
    const std::int64_t h = little32(22);
    return Size{w < 0 ? -w : w, h < 0 ? -h : h};
  }
  return std::nullopt;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesAt(std::string_view text, std::size_t at, std::string_view word) {
  if (at + word.size() > text.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (Lower(text[at + i]) != word[i]) return false;
  return true;
}

}  // namespace

std::optional<std::string> OversizedEmbeddedPicture(std::span<const std::uint8_t> svg) {
  const std::string_view text(reinterpret_cast<const char*>(svg.data()), svg.size());
  for (std::size_t at = 0; (at = text.find(':', at)) != std::string_view::npos; ++at) {
    if (at < 4 || !MatchesAt(text, at - 4, "data")) continue;
    // data:[media type][;base64],<data>
    const std::size_t comma = text.find(',', at);
    if (comma == std::string_view::npos || comma - at > kMaxMediaType) continue;
    bool base64 = false;
    for (std::size_t p = at; p + 7 <= comma; ++p) base64 = base64 || MatchesAt(text, p, ";base64");
    if (!base64) continue;
    const std::optional<Size> size = PictureSize(DecodeHead(text, comma + 1));
    if (!size) continue;
    if (size->width > kMaxBitmapSide || size->height > kMaxBitmapSide || size->width * size->height > kMaxBitmapPixels)
      return "svg: a picture inside the document is " + std::to_string(size->width) + " x " +
             std::to_string(size->height) + " pixels, more than this program draws";
  }
  return std::nullopt;
}

}  // namespace zor
