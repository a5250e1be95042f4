#include "forms/thumbnail_decoder.h"

#include <QFile>
#include <filesystem>

#include "forms/picture_box.h"
#include "images/bitmap.h"
#include "images/image_kind.h"
#include "images/photo_loader.h"

namespace zor {

namespace {

std::filesystem::path FsPath(const QString& file) {
  return std::filesystem::path(QFile::encodeName(file).toStdString());
}

}  // namespace

QImage DecodeThumbnail(const QString& file, int size, PictureWorkers& workers, const std::atomic<bool>& cancelled) {
  // The picture module's order: a TIFF to convert through the general
  // library, else the camera's thumbnail when it is large enough, else the
  // JPEG decoder at 1/2, 1/4 or 1/8 with the general library behind it.
  // No host: a worker thread has no status line to write to.
  Bitmap bitmap;
  if (!LoadThumbnailBitmap(bitmap, FsPath(file), size, workers, nullptr, &cancelled)) return {};
  return ToImage(bitmap);
}

bool ThumbnailUsesWorkers(const QString& file) { return DrawnByWorkers(GetImageFileKind(FsPath(file), nullptr)); }

}  // namespace zor
