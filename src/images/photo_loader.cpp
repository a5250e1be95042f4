#include "images/photo_loader.h"

#include <optional>
#include <vector>

#include "app/regular_file.h"
#include "images/exif_thumbnail.h"
#include "images/file_bytes.h"
#include "images/image_kind.h"
#include "images/image_kit.h"
#include "images/jpeg_decode.h"
#include "images/picture_format.h"
#include "images/picture_workers.h"

namespace zor {

namespace {

// A file larger than any picture this program reads, said as such rather
// than as an unknown format; its size is the open file's.
std::optional<ImageResult> TooLarge(const std::filesystem::path& path) {
  const RegularFile file(path);
  if (!file.Open() || file.Size() <= kMaxPictureFileBytes) return std::nullopt;
  return ImageResult::Failure("the file is larger than 1 GB, more than a picture this program reads");
}

}  // namespace

ImageResult LoadSvgFile(Bitmap& bitmap, const std::filesystem::path& path, PictureWorkers& workers, int max_size,
                        const std::atomic<bool>* cancelled) {
  std::string reason;
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path, &reason);
  if (!bytes) {
    bitmap.Clear();
    return ImageResult::Failure("svg: " + reason);
  }
  return workers.DrawSvg(bitmap, *bytes, max_size, cancelled);
}

ImageResult LoadPhotoBitmap(Bitmap& bitmap, const std::filesystem::path& path, int max_size, PictureWorkers& workers,
                            Host* host, const std::atomic<bool>* cancelled) {
  if (std::optional<ImageResult> large = TooLarge(path)) return *large;
  if (GetImageFileKind(path, nullptr) == kKindSvg) return LoadSvgFile(bitmap, path, workers, max_size, cancelled);
  // The JPEG decoder is tried on every file; its status line is for JPEG
  // files only ("Not a JPEG file" says nothing about a PNG).
  const bool jpegFile = SniffPictureFormat(path) == PictureFormat::kJpeg;
  ImageResult jpeg = DecodeJpegFile(bitmap, path, max_size, jpegFile ? host : nullptr);
  if (jpeg) return jpeg;
  ImageResult general = LoadWithImageKit(bitmap, path, workers, cancelled, max_size);
  if (general) return general;
  // Both failed: the general library's reason says more, unless the file is a JPEG.
  return jpegFile ? jpeg : general;
}

ImageResult LoadThumbnailBitmap(Bitmap& bitmap, const std::filesystem::path& path, int size, PictureWorkers& workers,
                                Host* host, const std::atomic<bool>* cancelled) {
  if (std::optional<ImageResult> large = TooLarge(path)) return *large;
  const ImageKindCode kind = GetImageFileKind(path, nullptr);
  // A .TIF that holds a TIFF is what the probe calls image type 12: the
  // general library reads it, and the worker's answer is the probe's.
  if ((kind == kKindTiff || kind == kKindTiffConvert) && SniffPictureFormat(path) == PictureFormat::kTiff)
    return LoadWithImageKit(bitmap, path, workers, cancelled, size);
  if (kind == kKindSvg) return LoadSvgFile(bitmap, path, workers, size, cancelled);
  if (auto exif = LoadExifThumbnail(path, size)) {
    ImageResult thumbnail = DecodeJpegStream(bitmap, *exif, size, host);
    if (thumbnail && (bitmap.Width() >= size || bitmap.Height() >= size)) {
      thumbnail.route = DecodeRoute::kExif;
      return thumbnail;
    }
  }
  return LoadPhotoBitmap(bitmap, path, size, workers, host, cancelled);
}

}  // namespace zor
