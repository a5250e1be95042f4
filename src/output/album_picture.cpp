#include "output/album_picture.h"

#include <sys/stat.h>

#include <system_error>
#include <vector>

#include "app/folders.h"
#include "app/regular_file.h"
#include "images/bitmap.h"
#include "images/file_bytes.h"
#include "images/image_kind.h"
#include "images/image_kit.h"
#include "images/jpeg_encode.h"
#include "images/photo_loader.h"
#include "output/output_folder.h"
#include "store/delivery.h"

namespace zor {

namespace fs = std::filesystem;

namespace {

enum class Copy { kDone, kTooLarge, kFailed };

// The bytes into a new file: unlike fs::copy_file this leaves the copy with
// the permissions of any file the program creates, not the source's, which
// on a delivery disc or share are often read-only or executable. The source
// is opened without blocking and must be a regular file once open, so a FIFO
// put in its place cannot stall the album; no more is copied than its size
// when it was opened, and nothing of a file larger than any picture.
Copy CopyBytes(const fs::path& source, const OutputFolder& folder, const std::string& name) {
  RegularFile in(source);
  if (!in.Open()) return Copy::kFailed;
  if (in.Size() > kMaxPictureFileBytes) return Copy::kTooLarge;
  OutputFile out(folder, name);
  if (!out.Ok()) return Copy::kFailed;
  std::vector<char> chunk(1 << 20);
  std::uint64_t left = in.Size();
  while (left > 0) {
    const long n = in.Read(chunk.data(), static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), left)));
    if (n < 0) {
      out.Close();
      return Copy::kFailed;
    }
    if (n == 0) break;
    out.Write(std::string_view(chunk.data(), static_cast<std::size_t>(n)));
    left -= static_cast<std::uint64_t>(n);
  }
  return out.Close() ? Copy::kDone : Copy::kFailed;
}

bool WriteBytes(const std::vector<std::uint8_t>& bytes, const OutputFolder& folder, const std::string& name) {
  OutputFile out(folder, name);
  out.Write(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return !bytes.empty() && out.Close();
}

fs::path CurrentPictureFile(const Delivery& d) {
  const TViewDataSet& t = d.PhotoTable;
  return t.FieldPos.FILENAME < 0 ? fs::path() : fs::path(PathOnDisk(t.AsString(t.FieldPos.FILENAME)));
}

// The kinds that browsers show from their content, whatever the file's name.
bool BrowserShows(ImageKindCode kind) {
  return kind == kKindJpeg || kind == kKindBitmap || kind == kKindPng || kind == kKindGif;
}

AlbumPictureCopy CopyAsItIs(const fs::path& source, const OutputFolder& folder, const std::string& name,
                            AlbumPictureCopy done) {
  switch (CopyBytes(source, folder, name)) {
    case Copy::kDone:
      return done;
    case Copy::kTooLarge:
      return AlbumPictureCopy::kNotShown;
    case Copy::kFailed:
      break;
  }
  folder.RemoveFile(name);
  return AlbumPictureCopy::kFailed;
}

bool TooLarge(const fs::path& source) {
  const RegularFile file(source);
  return file.Open() && file.Size() > kMaxPictureFileBytes;
}

}  // namespace

const char* AlbumPictureExtension(const Delivery& d) {
  return GetImageFileKind(CurrentPictureFile(d), nullptr) == kKindSvg ? ".PNG" : ".JPG";
}

std::string AlbumPictureIdentity(const Delivery& d) {
  const fs::path file = CurrentPictureFile(d);
  struct stat st {};
  if (file.empty() || ::stat(file.c_str(), &st) != 0) return {};
  return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

AlbumPictureCopy CopyAlbumPicture(Delivery& d, const OutputFolder& folder, const std::string& name, int jpegQuality,
                                  PictureWorkers& workers) {
  const TViewDataSet& t = d.PhotoTable;
  if (t.FieldPos.FILE_ORG >= 0 && !t.AsString(t.FieldPos.FILE_ORG).empty()) return AlbumPictureCopy::kNotCopied;
  const fs::path source = CurrentPictureFile(d);
  // Removing first replaces a read-only copy too, and a missing source or a
  // failure below leaves no stale picture of an earlier run under the name.
  folder.RemoveFile(name);
  std::error_code ec;
  if (source.empty() || !fs::is_regular_file(source, ec)) return AlbumPictureCopy::kMissing;
  // A picture not found at load shows as the placeholder; the album gets
  // nothing for it rather than a picture that is not the photo.
  if (t.FieldPos.RECORD >= 0 && !d.MissingPictureOf(static_cast<int>(t.AsInteger(t.FieldPos.RECORD))).empty())
    return AlbumPictureCopy::kMissing;
  if (TooLarge(source)) return AlbumPictureCopy::kNotShown;
  const ImageKindCode kind = GetImageFileKind(source, &workers);
  if (BrowserShows(kind)) return CopyAsItIs(source, folder, name, AlbumPictureCopy::kCopied);
  Bitmap bitmap;
  if (kind == kKindSvg) {
    // A browser would run a document's scripts and fetch what it names: the
    // album gets its picture only.
    if (!LoadSvgFile(bitmap, source, workers, kAlbumPictureSide)) return AlbumPictureCopy::kNotShown;
    std::string reason;
    if (WriteBytes(EncodeImageBytes(bitmap, "PNG", &reason), folder, name)) return AlbumPictureCopy::kDrawn;
    folder.RemoveFile(name);
    return AlbumPictureCopy::kFailed;
  }
  if (!LoadPhotoBitmap(bitmap, source, 0, workers))
    return CopyAsItIs(source, folder, name, AlbumPictureCopy::kUnchanged);
  if (WriteBytes(EncodeJpegBytes(bitmap, jpegQuality), folder, name)) return AlbumPictureCopy::kConverted;
  folder.RemoveFile(name);
  return AlbumPictureCopy::kFailed;
}

AlbumPictureCopy CopyAlbumPicture(Delivery& d, const fs::path& folder, const std::string& name, int jpegQuality,
                                  PictureWorkers& workers) {
  const std::optional<OutputFolder> open = OutputFolder::Open(folder, false);
  if (!open) return AlbumPictureCopy::kFailed;
  return CopyAlbumPicture(d, *open, name, jpegQuality, workers);
}

}  // namespace zor
