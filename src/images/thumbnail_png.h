// PNG files of the desktop's shared thumbnail cache, read and written in
// the program (libpng). Other programs write there too, so a file is read
// as outside input: its size, its sides, its chunks and their text are
// bounded, and a file that breaks any bound or libpng's rules is no picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "images/bitmap.h"

namespace zor {

// Thumbnails are at most 256 pixels (512 and 1024 in the larger flavours
// other programs may keep); nothing beyond is read.
inline constexpr int kMaxThumbnailPngSide = 1024;
inline constexpr std::size_t kMaxThumbnailPngBytes = 8u * 1024 * 1024;
// At most this many text chunks are kept, each key and value cut to
// kMaxThumbnailTextBytes.
inline constexpr std::size_t kMaxThumbnailTexts = 32;
inline constexpr std::size_t kMaxThumbnailTextBytes = 4096;

struct PngText {
  std::string key;
  std::string value;
};

// Decodes a PNG held in memory into a 24-bit bitmap (transparency laid over
// white) and its text chunks (tEXt, zTXt, iTXt). False, the bitmap empty,
// when the bytes are no PNG within the bounds.
bool DecodeThumbnailPng(const std::uint8_t* data, std::size_t size, Bitmap& picture, std::vector<PngText>* texts);

// Encodes rows of 8-bit RGB (stride bytes apart) as a PNG with the given
// text chunks (tEXt, Latin-1 or ASCII values). Empty when it fails.
std::string EncodeThumbnailPng(const std::uint8_t* rgb, int width, int height, int stride,
                               const std::vector<PngText>& texts);

}  // namespace zor
