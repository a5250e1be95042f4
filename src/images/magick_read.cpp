#include "images/magick_read.h"

#include <algorithm>
#include <vector>

#include "images/image_kit.h"
#include "images/magick_support.h"

namespace zor {
namespace {

using magick::Exception;
using magick::ImagePtr;
using magick::InfoPtr;

std::uint8_t OnWhite(Quantum value, Quantum opacity) {
  const unsigned v = ScaleQuantumToChar(value);
  const unsigned transparency = ScaleQuantumToChar(opacity);  // 0 is opaque
  return static_cast<std::uint8_t>((v * (255 - transparency) + 255 * transparency + 127) / 255);
}

// A pixel's blue, green and red on white; an opaque picture's as they are
// (most pictures: the division of the blend is not paid per channel).
void PutOnWhite(const PixelPacket& p, bool matte, std::uint8_t* out) {
  if (!matte) {
    out[0] = static_cast<std::uint8_t>(ScaleQuantumToChar(p.blue));
    out[1] = static_cast<std::uint8_t>(ScaleQuantumToChar(p.green));
    out[2] = static_cast<std::uint8_t>(ScaleQuantumToChar(p.red));
    return;
  }
  out[0] = OnWhite(p.blue, p.opacity);
  out[1] = OnWhite(p.green, p.opacity);
  out[2] = OnWhite(p.red, p.opacity);
}

// The largest of 2, 4 and 8 that keeps the longer side at least reduceTo; 1
// when none does.
int ReductionFor(long width, long height, int reduceTo) {
  if (reduceTo <= 0) return 1;
  const long longer = std::max(width, height);
  int f = 1;
  while (f < 8 && longer / (2 * f) >= reduceTo) f *= 2;
  return f;
}

// The picture reduced by f into the bitmap, each pixel the mean of an f x f
// block (the blocks of the last row and column cut to the picture).
bool ReadReduced(Image* image, int f, bool matte, Bitmap& bitmap, std::string* reason) {
  const auto width = static_cast<long>(image->columns);
  const auto height = static_cast<long>(image->rows);
  const int w = static_cast<int>((width + f - 1) / f);
  const int h = static_cast<int>((height + f - 1) / f);
  if (!bitmap.Resize(w, h)) {
    *reason = "picture too large";
    return false;
  }
  Exception exception;
  std::vector<std::uint32_t> sums(static_cast<std::size_t>(w) * 3);
  std::vector<std::uint32_t> counts(static_cast<std::size_t>(w));
  for (int by = 0; by < h; ++by) {
    std::fill(sums.begin(), sums.end(), 0);
    std::fill(counts.begin(), counts.end(), 0);
    for (long y = static_cast<long>(by) * f; y < std::min<long>(height, static_cast<long>(by + 1) * f); ++y) {
      const PixelPacket* pixels =
          AcquireImagePixels(image, 0, y, static_cast<unsigned long>(width), 1, exception.get());
      if (!pixels) {
        *reason = exception.Text("cannot read the pixels");
        bitmap.Clear();
        return false;
      }
      // Block by block: no division per pixel. An opaque picture's
      // samples are summed as they are and scaled once per block.
      for (std::size_t bx = 0; bx < counts.size(); ++bx) {
        const long from = static_cast<long>(bx) * f;
        const long to = std::min<long>(width, from + f);
        std::uint32_t* sum = &sums[3 * bx];
        for (long x = from; x < to; ++x) {
          const PixelPacket& p = pixels[x];
          if (matte) {
            std::uint8_t bgr[3];
            PutOnWhite(p, true, bgr);
            sum[0] += bgr[0], sum[1] += bgr[1], sum[2] += bgr[2];
          } else {
            sum[0] += p.blue, sum[1] += p.green, sum[2] += p.red;
          }
        }
        counts[bx] += static_cast<std::uint32_t>(to - from);
      }
    }
    std::uint8_t* row = bitmap.Row(by);
    for (std::size_t bx = 0; bx < counts.size(); ++bx)
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t mean = (sums[3 * bx + c] + counts[bx] / 2) / counts[bx];
        row[3 * bx + c] = static_cast<std::uint8_t>(matte ? mean : ScaleQuantumToChar(static_cast<Quantum>(mean)));
      }
  }
  return true;
}

}  // namespace

MagickPing PingWithMagick(std::span<const std::uint8_t> bytes, const char* coder) {
  BindImageKit();
  MagickPing result;
  InfoPtr info = magick::MakeInfo(coder, "");
  if (!info || bytes.empty()) {
    result.reason = bytes.empty() ? "empty file" : "unknown coder";
    return result;
  }
  Exception exception;
  ImagePtr image(PingBlob(info.get(), bytes.data(), bytes.size(), exception.get()));
  if (!image) {
    result.reason = exception.Text("cannot read the picture");
    return result;
  }
  result.ok = image->columns > 0 && image->rows > 0;
  result.width = static_cast<long long>(image->columns);
  result.height = static_cast<long long>(image->rows);
  if (!result.ok) result.reason = "picture has no pixels";
  return result;
}

bool ReadWithMagick(std::span<const std::uint8_t> bytes, const char* coder, Bitmap& bitmap, std::string* reason,
                    int reduceTo) {
  bitmap.Clear();
  MagickPing ping = PingWithMagick(bytes, coder);
  if (!ping.ok) {
    *reason = ping.reason;
    return false;
  }
  if (!Bitmap::SizeAllowed(ping.width, ping.height)) {
    *reason = "picture too large";
    return false;
  }
  InfoPtr info = magick::MakeInfo(coder, "");
  Exception exception;
  ImagePtr image(BlobToImage(info.get(), bytes.data(), bytes.size(), exception.get()));
  if (!image) {
    *reason = exception.Text("cannot read the picture");
    return false;
  }
  if (image->colorspace == CMYKColorspace) TransformColorspace(image.get(), RGBColorspace);
  const auto width = static_cast<long>(image->columns);
  const auto height = static_cast<long>(image->rows);
  if (!Bitmap::SizeAllowed(width, height) || !bitmap.Resize(static_cast<int>(width), static_cast<int>(height))) {
    *reason = "picture too large";
    return false;
  }
  const bool matte = image->matte != 0;
  const int f = ReductionFor(width, height, reduceTo);
  if (f > 1) return ReadReduced(image.get(), f, matte, bitmap, reason);
  for (long y = 0; y < height; ++y) {
    const PixelPacket* pixels =
        AcquireImagePixels(image.get(), 0, y, static_cast<unsigned long>(width), 1, exception.get());
    if (!pixels) {
      *reason = exception.Text("cannot read the pixels");
      bitmap.Clear();
      return false;
    }
    std::uint8_t* row = bitmap.Row(static_cast<int>(y));
    for (long x = 0; x < width; ++x, row += 3) PutOnWhite(pixels[x], matte, row);
  }
  return true;
}

}  // namespace zor
