// Reading pictures with GraphicsMagick, from bytes in memory. Runs in the
// picture worker only (see picture_workers.h); the program asks the worker.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "images/bitmap.h"

namespace zor {

struct MagickPing {
  bool ok = false;
  long long width = 0;
  long long height = 0;
  std::string reason;
};

// Reads only the header of the first page or frame, with the coder named.
MagickPing PingWithMagick(std::span<const std::uint8_t> bytes, const char* coder);

// Reads the first page or frame into the bitmap; transparent parts are put
// on white. With reduceTo, a picture whose longer side is at least twice
// that comes reduced by 2, 4 or 8 (each pixel the mean of its block), its
// longer side staying reduceTo or more, as the JPEG decoder's scaling does
// for a thumbnail. False with a reason when the picture cannot be read.
bool ReadWithMagick(std::span<const std::uint8_t> bytes, const char* coder, Bitmap& bitmap, std::string* reason,
                    int reduceTo = 0);

}  // namespace zor
