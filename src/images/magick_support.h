// What the GraphicsMagick calls of the images module share: owners of the
// library's objects and its exception record. Internal to the module.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include <magick/api.h>

namespace zor::magick {

struct InfoDeleter {
  void operator()(ImageInfo* info) const { DestroyImageInfo(info); }
};
struct ImageDeleter {
  void operator()(Image* image) const { DestroyImageList(image); }
};
using InfoPtr = std::unique_ptr<ImageInfo, InfoDeleter>;
using ImagePtr = std::unique_ptr<Image, ImageDeleter>;

class Exception {
 public:
  Exception() { GetExceptionInfo(&info_); }
  ~Exception() { DestroyExceptionInfo(&info_); }
  Exception(const Exception&) = delete;
  Exception& operator=(const Exception&) = delete;
  ExceptionInfo* get() { return &info_; }
  std::string Text(const char* fallback) const {
    std::string text = info_.reason ? info_.reason : fallback;
    if (info_.description) text += std::string(" (") + info_.description + ")";
    return text;
  }

 private:
  ExceptionInfo info_;
};

// An image info that names the coder, so that the library neither guesses
// the format nor reads a scene range out of a file name; name is the path
// written after the coder (empty for a picture in memory). Nothing when the
// name is too long.
inline InfoPtr MakeInfo(const char* coder, const std::string& name) {
  InfoPtr info(CloneImageInfo(nullptr));
  const std::string full = std::string(coder) + ":" + name;
  if (!info || full.size() >= MaxTextExtent) return nullptr;
  std::strncpy(info->filename, full.c_str(), MaxTextExtent - 1);
  std::strncpy(info->magick, coder, MaxTextExtent - 1);
  info->affirm = 1;
  info->subimage = 0;  // first page or frame only: a TIFF may hold thousands
  info->subrange = 1;
  return info;
}

}  // namespace zor::magick
