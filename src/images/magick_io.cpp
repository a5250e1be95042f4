#include "images/magick_io.h"

#include <cstdlib>
#include <cstring>

#include "images/image_kit.h"
#include "images/magick_support.h"

namespace zor {
namespace {

using magick::Exception;
using magick::ImagePtr;
using magick::InfoPtr;

// The bitmap as a library image: ConstituteImage wants rows without padding.
ImagePtr Constitute(const Bitmap& bitmap, std::string* reason) {
  BindImageKit();
  if (bitmap.Empty()) {
    *reason = "empty picture";
    return nullptr;
  }
  const std::size_t row_bytes = std::size_t{3} * static_cast<std::size_t>(bitmap.Width());
  std::vector<std::uint8_t> packed(row_bytes * static_cast<std::size_t>(bitmap.Height()));
  for (int y = 0; y < bitmap.Height(); ++y) std::memcpy(&packed[row_bytes * y], bitmap.Row(y), row_bytes);
  Exception exception;
  ImagePtr image(ConstituteImage(static_cast<unsigned long>(bitmap.Width()),
                                 static_cast<unsigned long>(bitmap.Height()), "BGR", CharPixel, packed.data(),
                                 exception.get()));
  if (!image) *reason = exception.Text("cannot make the picture");
  return image;
}

// PNG: quality's tens are the zlib level, its units the row filter. Level
// 1 with adaptive filters writes several times faster than the default at
// a few percent more bytes.
void SetQuality(ImageInfo& info, const std::string& coder) {
  if (coder == "PNG") info.quality = 15;
}

}  // namespace

bool WriteWithMagick(const Bitmap& bitmap, const std::filesystem::path& path, const std::string& coder,
                     std::string* reason) {
  ImagePtr image = Constitute(bitmap, reason);
  if (!image) return false;
  InfoPtr info = magick::MakeInfo(coder.c_str(), path.string());
  if (!info) {
    *reason = "path too long";
    return false;
  }
  std::memcpy(image->filename, info->filename, MaxTextExtent);
  SetQuality(*info, coder);
  if (!WriteImage(info.get(), image.get())) {
    *reason = image->exception.reason ? image->exception.reason : "cannot write the picture";
    return false;
  }
  return true;
}

std::vector<std::uint8_t> EncodeWithMagick(const Bitmap& bitmap, const std::string& coder, std::string* reason) {
  ImagePtr image = Constitute(bitmap, reason);
  if (!image) return {};
  InfoPtr info = magick::MakeInfo(coder.c_str(), "");
  if (!info) {
    *reason = "unknown format";
    return {};
  }
  std::strncpy(image->magick, coder.c_str(), MaxTextExtent - 1);
  SetQuality(*info, coder);
  Exception exception;
  std::size_t length = 0;
  void* blob = ImageToBlob(info.get(), image.get(), &length, exception.get());
  if (!blob) {
    *reason = exception.Text("cannot write the picture");
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(blob),
                                  static_cast<const std::uint8_t*>(blob) + length);
  MagickFree(blob);
  return bytes;
}

}  // namespace zor
