// Copying the current record's picture into the album under a ".JPG" name,
// or a ".PNG" one for an SVG picture, which is drawn rather than copied:
// the album holds nothing a browser would run. No other picture is lost:
// what cannot be converted is copied as it is.
#pragma once

#include <filesystem>
#include <string>

namespace zor {

class Delivery;
class OutputFolder;
class PictureWorkers;

// The longer side of an SVG picture drawn for the album (a smaller document
// keeps its own size).
inline constexpr int kAlbumPictureSide = 2048;

enum class AlbumPictureCopy {
  kCopied,     // a JPEG, BMP, PNG or GIF, byte for byte
  kConverted,  // a format browsers cannot show, written as a JPEG
  kDrawn,      // an SVG picture, drawn by a picture worker and written as a PNG
  kUnchanged,  // it could not be converted (a PDF, a damaged TIFF): copied byte for byte
  kNotCopied,  // the record's FILE_ORG is set: nothing to copy
  kMissing,    // the source file does not exist, or was not found at load; nothing at the destination
  kNotShown,   // an SVG that cannot be drawn, or a file larger than 1 GB: nothing at the destination
  kFailed,     // the copy could not be made (disk full, permissions, a read error); nothing left behind
};

// The extension of the current record's picture in the album: ".PNG" for an
// SVG picture, else ".JPG".
const char* AlbumPictureExtension(const Delivery& d);

// What tells the current record's picture file from another: its device and
// inode, so that two names or links of one file are one; empty when there
// is no such file.
std::string AlbumPictureIdentity(const Delivery& d);

// Copies the picture named by the current record's FILENAME (code page 932)
// to name in folder. Browsers show JPEG, BMP, PNG and GIF pictures whatever
// their name says, so those are copied byte for byte. An SVG picture is
// drawn by workers, its longer side at most kAlbumPictureSide, and written
// as a PNG (under the name AlbumPictureExtension gives); none of its own
// bytes reach the album. TIFF, PCX, WMF and DXF pictures are decoded and
// written as a JPEG at jpegQuality; one that cannot be decoded, like any
// other file, is copied byte for byte. A file larger than 1 GB is not read.
// An existing destination is replaced, also when it is read-only; the copy
// itself is a plain writable file, whatever the source's permissions.
AlbumPictureCopy CopyAlbumPicture(Delivery& d, const OutputFolder& folder, const std::string& name, int jpegQuality,
                                  PictureWorkers& workers);
// The same into the folder at a path, which must exist and not be a link.
AlbumPictureCopy CopyAlbumPicture(Delivery& d, const std::filesystem::path& folder, const std::string& name,
                                  int jpegQuality, PictureWorkers& workers);

}  // namespace zor
