// The desktop's shared thumbnail cache ($XDG_CACHE_HOME/thumbnails, kept by
// the file managers and viewers of the desktop): a picture's thumbnail is
// normal/ (128 pixels), large/ (256), x-large/ (512) or xx-large/ (1024, the
// last two for the large cells of just-fit) + the MD5 of the picture's file URI +
// ".png", a PNG whose text chunks Thumb::URI, Thumb::MTime and Thumb::Size
// name the picture it was made from. An entry counts only when all three
// match the picture as it is now; written atomically (a temporary name in the
// same folder, then renamed), files 0600, folders 0700, no link followed.
// Safe to use from several threads at once.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "images/bitmap.h"

namespace zor {

// What the cache knows a picture by.
struct ThumbnailSource {
  std::string uri;         // file:// and the absolute path, escaped
  std::int64_t mtime = 0;  // seconds
  std::int64_t size = 0;   // bytes
};

class DesktopThumbnails {
 public:
  enum class Store { kWritten, kSkipped, kFailed };

  // root: the thumbnails folder itself.
  explicit DesktopThumbnails(std::filesystem::path root);
  // $XDG_CACHE_HOME/thumbnails, else ~/.cache/thumbnails; empty when
  // neither variable names an absolute folder.
  static std::filesystem::path RootFromEnvironment();

  // The side of the smallest flavour that fills a cell of that side: 128
  // (normal), 256 (large), 512 (x-large), 1024 (xx-large); 0 beyond.
  static int FlavourFor(int cellSize);
  static std::string FileUri(const std::filesystem::path& absolute);
  static std::string Md5Hex(const std::string& text);

  // The picture as the cache knows it; nothing when it is no regular file.
  static std::optional<ThumbnailSource> Describe(const std::filesystem::path& file);

  const std::filesystem::path& Root() const { return root_; }
  std::filesystem::path EntryPath(const std::string& uri, int flavour) const;

  // Nothing is ever written inside this folder (the delivery's).
  void SetForbiddenFolder(const std::filesystem::path& folder);

  // The entry of source in that flavour, when it is there and names the
  // picture as it is; picture is then its pixels.
  bool Find(const ThumbnailSource& source, int flavour, Bitmap& picture) const;
  // Writes the entry from rows of 8-bit RGB, whose longer side should be at
  // most the flavour's. kSkipped when it may not be written here (inside
  // the forbidden folder, no flavour); kFailed, with error naming why, when
  // the folder cannot be made or written, is a link, or the disk is full.
  Store Save(const ThumbnailSource& source, int flavour, const std::uint8_t* rgb, int width, int height, int stride,
             std::string* error) const;

 private:
  std::filesystem::path root_;
  std::filesystem::path forbidden_;
  std::filesystem::path forbiddenReal_;  // the same with its links resolved
};

}  // namespace zor
