#include "images/image_kind.h"

#include <string>

#include "images/file_bytes.h"
#include "images/gif_loader.h"
#include "images/picture_format.h"
#include "images/picture_workers.h"
#include "text/sjis.h"

namespace zor {
namespace {

int TypeValueFor(PictureFormat format) {
  switch (format) {
    case PictureFormat::kJpeg:
      return kTypeJpeg;
    case PictureFormat::kBmp:
      return kTypeBitmap;
    case PictureFormat::kPng:
      return kTypePng;
    case PictureFormat::kGif:
      return kTypeGif;
    case PictureFormat::kPcx:
      return kTypePcx;
    case PictureFormat::kWmf:
      return kTypeMetafile;
    case PictureFormat::kTiff:
      return kTypeTiff;
    default:
      return kTypeUnreadable;
  }
}

// The text from the last dot of the file name on, upper-cased.
std::string Extension(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? std::string() : UpperAscii(name.substr(dot));
}

}  // namespace

int ProbeImageType(const std::filesystem::path& path, PictureWorkers& workers) {
  const PictureFormat format = SniffPictureFormat(path);
  if (format == PictureFormat::kGif) return ProbeGifFile(path) ? kTypeGif : kTypeUnreadable;
  const char* coder = MagickCoderFor(format);
  if (!coder) return kTypeUnreadable;
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, &reason);
  if (!bytes || !workers.Ping(*bytes, coder).ok) return kTypeUnreadable;
  return TypeValueFor(format);
}

bool DrawnByWorkers(ImageKindCode kind) {
  switch (kind) {
    case kKindBitmap:
    case kKindPng:
    case kKindTiff:
    case kKindTiffConvert:
    case kKindPcx:
    case kKindMetafile:
    case kKindSvg:
      return true;
    default:
      return false;
  }
}

ImageKindCode GetImageFileKind(const std::filesystem::path& path, PictureWorkers* probe) {
  const std::string ext = Extension(path);
  if (ext == ".JPG" || ext == ".JPEG") return kKindJpeg;
  if (ext == ".BMP" || ext == ".DIB") return kKindBitmap;
  if (ext == ".PNG") return kKindPng;
  if (ext == ".WMF" || ext == ".EMF") return kKindMetafile;
  if (ext == ".DXF") return kKindDxf;
  if (ext == ".FPX") return kKindFlashPix;
  if (ext == ".PCX") return kKindPcx;
  if (ext == ".SVG") return kKindSvg;
  if (ext == ".TIF" || ext == ".TIFF") {
    if (!probe) return kKindTiff;
    const int type = ProbeImageType(path, *probe);
    if (type <= 0) return kKindRejected;
    return type == kTypeTiff ? kKindTiffConvert : kKindTiff;
  }
  if (ext == ".GIF") {
    if (!probe) return kKindGif;
    return ProbeImageType(path, *probe) > 0 ? kKindGif : kKindRejected;
  }
  return kKindNotPicture;
}

}  // namespace zor
