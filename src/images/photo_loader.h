// Loading a photo or drawing file whatever its format, and the order in
// which a thumbnail is looked for. SVG pictures and the formats of the
// general library are drawn by the picture workers.
#pragma once

#include <atomic>
#include <filesystem>

#include "images/bitmap.h"
#include "images/image_result.h"

namespace zor {

class Host;
class PictureWorkers;

// The JPEG decoder at the reduction for max_size (0 = full size), and only
// when it fails the general library (LoadWithImageKit, at most as much
// reduced); an SVG picture is drawn at max_size. Loads any picture this program reads; a non-JPEG file
// first fails in the JPEG decoder, whose status text stays on the host's
// status line. cancelled, when given and set meanwhile, stops a long
// drawing early.
ImageResult LoadPhotoBitmap(Bitmap& bitmap, const std::filesystem::path& path, int max_size, PictureWorkers& workers,
                            Host* host = nullptr, const std::atomic<bool>* cancelled = nullptr);

// The thumbnail decoding order for a thumbnail of size pixels:
//  1. a TIFF goes to the general library only, reduced by 2, 4 or 8 while
//     its longer side stays size or more;
//  2. an SVG picture is drawn at size;
//  3. the EXIF thumbnail (sizes up to 160), when it decodes and is at least
//     size pixels wide or high;
//  4. LoadPhotoBitmap at that size.
// The caller scales the result into its cell.
ImageResult LoadThumbnailBitmap(Bitmap& bitmap, const std::filesystem::path& path, int size, PictureWorkers& workers,
                                Host* host = nullptr, const std::atomic<bool>* cancelled = nullptr);

// An SVG file drawn by a worker, its longer side brought down to max_size
// (0: the document's own size).
ImageResult LoadSvgFile(Bitmap& bitmap, const std::filesystem::path& path, PictureWorkers& workers, int max_size = 0,
                        const std::atomic<bool>* cancelled = nullptr);

}  // namespace zor
