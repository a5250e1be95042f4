// The thumbnail lists' side of the desktop's shared thumbnail cache: before
// a picture is decoded its entry is looked up there, and after a decode the
// entry is written, on the decoding thread. The first entry that cannot be
// written (the folder unwritable, a link, the disk full) stops the writing
// for the run and is reported once; thumbnails are shown all the same.
// Safe to use from the decoding threads at once.
#pragma once

#include <QImage>
#include <QMutex>
#include <QString>
#include <atomic>
#include <filesystem>
#include <functional>

#include "output/desktop_thumbnails.h"

namespace zor {

class SharedThumbnails {
 public:
  // root: the cache's thumbnails folder (DesktopThumbnails::RootFromEnvironment()).
  // writeFailed is called, on a decoding thread, with the first failure.
  SharedThumbnails(std::filesystem::path root, std::function<void(const QString& error)> writeFailed);

  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // Nothing is written inside the loaded delivery's folder.
  void SetDeliveryFolder(const std::filesystem::path& folder);

  // The picture of file for a cell of side size: the cache's entry when it
  // is the picture's, else decode()'s result, which is then written there.
  QImage Load(const QString& file, int size, const std::function<QImage()>& decode);

  // Counts for the tests and the benchmark.
  int Found() const { return found_; }
  int Written() const { return written_; }

 private:
  DesktopThumbnails Store() const;

  std::filesystem::path root_;
  std::function<void(const QString&)> writeFailed_;
  std::atomic<bool> enabled_{true};
  std::atomic<bool> writable_{true};
  std::atomic<int> found_{0};
  std::atomic<int> written_{0};
  mutable QMutex mutex_;
  DesktopThumbnails store_;  // under mutex_
};

}  // namespace zor
