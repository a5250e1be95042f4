#include "images/magick_read.h"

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

bool ReadWithMagick(std::span<const std::uint8_t> bytes, const char* coder, Bitmap& bitmap, std::string* reason) {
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
  for (long y = 0; y < height; ++y) {
    const PixelPacket* pixels =
        AcquireImagePixels(image.get(), 0, y, static_cast<unsigned long>(width), 1, exception.get());
    if (!pixels) {
      *reason = exception.Text("cannot read the pixels");
      bitmap.Clear();
      return false;
    }
    std::uint8_t* row = bitmap.Row(static_cast<int>(y));
    for (long x = 0; x < width; ++x, row += 3) {
      const PixelPacket& p = pixels[x];
      const Quantum opacity = matte ? p.opacity : 0;
      row[0] = OnWhite(p.blue, opacity);
      row[1] = OnWhite(p.green, opacity);
      row[2] = OnWhite(p.red, opacity);
    }
  }
  return true;
}

}  // namespace zor
