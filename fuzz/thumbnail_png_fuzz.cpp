// Feeds arbitrary files to the reader of the desktop's thumbnail PNGs, which
// other programs write: it may not read out of bounds, allocate without
// bound, hang or abort; what it decodes is within its limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "images/bitmap.h"
#include "images/thumbnail_png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zor::Bitmap picture;
  std::vector<zor::PngText> texts;
  if (zor::DecodeThumbnailPng(data, size, picture, &texts)) {
    if (picture.Width() > zor::kMaxThumbnailPngSide || picture.Height() > zor::kMaxThumbnailPngSide ||
        texts.size() > zor::kMaxThumbnailTexts)
      std::abort();
    for (const zor::PngText& t : texts)
      if (t.key.size() > zor::kMaxThumbnailTextBytes || t.value.size() > zor::kMaxThumbnailTextBytes) std::abort();
  }
  return 0;
}
