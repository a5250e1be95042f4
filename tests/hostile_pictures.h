// Pictures made to hurt the program that draws them: an SVG filter whose
// cost has no bound, one that makes librsvg panic, an SVG carrying a picture
// of 30000 x 30000 pixels in a few hundred kilobytes.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zor::test {

// 248 bytes that keep librsvg busy for ever (its cost grows with the octaves).
inline std::string TurbulenceSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'><filter id='f'>"
         "<feTurbulence baseFrequency='0.05' numOctaves='1000000000'/></filter>"
         "<rect width='96' height='96' filter='url(#f)'/></svg>";
}

// A 40 x 40 convolution matrix: librsvg panics ("Data storage buffer
// dimension mismatch") and the process aborts.
inline std::string ConvolveMatrixSvg() {
  std::string kernel;
  for (int i = 0; i < 1600; ++i) kernel += i ? " 1" : "1";
  return "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96'><filter id='f'>"
         "<feConvolveMatrix order='40' kernelMatrix='" +
         kernel + "'/></filter><rect width='96' height='96' fill='red' filter='url(#f)'/></svg>";
}

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n = static_cast<std::uint32_t>(bytes[i]) << 16 |
                            (i + 1 < bytes.size() ? static_cast<std::uint32_t>(bytes[i + 1]) << 8 : 0) |
                            (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

// A real PNG of width x height black pixels, one bit each, deflated: a
// 30000 x 30000 one is about 110 KB and asks a decoder for gigabytes.
inline std::vector<std::uint8_t> BlackPng(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto put32 = [](std::vector<std::uint8_t>& v, std::uint32_t x) {
    for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
  };
  auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<std::uint8_t> header;
  put32(header, width);
  put32(header, height);
  header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit, grey, deflate, no filter, not interlaced
  chunk("IHDR", header);
  z_stream z{};
  deflateInit(&z, 9);
  const std::vector<std::uint8_t> row(1 + (width + 7) / 8, 0);  // filter byte, then the bits
  std::vector<std::uint8_t> packed;
  std::vector<std::uint8_t> buffer(1 << 16);
  for (std::uint32_t y = 0; y <= height; ++y) {
    z.next_in = const_cast<Bytef*>(row.data());
    z.avail_in = y < height ? static_cast<uInt>(row.size()) : 0;
    const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
    do {
      z.next_out = buffer.data();
      z.avail_out = static_cast<uInt>(buffer.size());
      deflate(&z, flush);
      packed.insert(packed.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (z.avail_out == 0);
  }
  deflateEnd(&z);
  chunk("IDAT", packed);
  chunk("IEND", {});
  return out;
}

// An SVG document of 96 x 96 showing that PNG.
inline std::string SvgCarryingPng(std::uint32_t width, std::uint32_t height) {
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='96' "
         "height='96'><image width='96' height='96' xlink:href='data:image/png;base64," +
         Base64(BlackPng(width, height)) + "'/></svg>";
}

}  // namespace zor::test
