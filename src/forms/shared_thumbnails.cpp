#include "forms/shared_thumbnails.h"

#include <QFile>
#include <QMutexLocker>
#include <algorithm>

#include "forms/picture_box.h"

namespace zor {

SharedThumbnails::SharedThumbnails(std::filesystem::path root, std::function<void(const QString& error)> writeFailed)
    : root_(std::move(root)), writeFailed_(std::move(writeFailed)), store_(root_) {}

void SharedThumbnails::SetDeliveryFolder(const std::filesystem::path& folder) {
  DesktopThumbnails store(root_);
  store.SetForbiddenFolder(folder);
  QMutexLocker lock(&mutex_);
  store_ = std::move(store);
}

DesktopThumbnails SharedThumbnails::Store() const {
  QMutexLocker lock(&mutex_);
  return store_;
}

QImage SharedThumbnails::Load(const QString& file, int size, const std::function<QImage()>& decode) {
  const int flavour = DesktopThumbnails::FlavourFor(size);
  if (!enabled_ || flavour == 0 || root_.empty()) return decode();
  // Taken before the decode: a picture replaced meanwhile gets an entry
  // that does not match it, and is decoded again next time.
  const std::optional<ThumbnailSource> source =
      DesktopThumbnails::Describe(std::filesystem::path(QFile::encodeName(file).toStdString()));
  if (!source) return decode();
  const DesktopThumbnails store = Store();
  Bitmap cached;
  if (store.Find(*source, flavour, cached)) {
    ++found_;
    return ToImage(cached);
  }
  QImage decoded = decode();
  if (decoded.isNull() || !writable_) return decoded;
  // The entry's longer side is the flavour's, or the picture's own when it
  // is smaller (a camera's thumbnail).
  QImage entry = decoded;
  if (std::max(entry.width(), entry.height()) > flavour)
    entry = entry.scaled(flavour, flavour, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  entry = entry.convertToFormat(QImage::Format_RGB888);
  std::string error;
  const DesktopThumbnails::Store stored = store.Save(*source, flavour, entry.constBits(), entry.width(), entry.height(),
                                                     static_cast<int>(entry.bytesPerLine()), &error);
  if (stored == DesktopThumbnails::Store::kWritten) {
    ++written_;
  } else if (stored == DesktopThumbnails::Store::kFailed && writable_.exchange(false) && writeFailed_) {
    writeFailed_(QString::fromStdString(error));
  }
  return decoded;
}

}  // namespace zor
