// The general image library: GraphicsMagick for BMP, PNG, TIFF, PCX and
// WMF (read in a picture worker, see picture_workers.h), giflib for GIF,
// and our own reader for DXF drawings.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "images/bitmap.h"
#include "images/image_result.h"

namespace zor {

class PictureWorkers;

// Makes GraphicsMagick ready to use. Runs its set-up once per process, from
// whichever thread comes first; every function here calls it, so callers
// need not, but the window may call it early to pay the cost at start-up.
void BindImageKit();
// The same for a picture worker, before anything else: the library may read
// files (its settings, fonts) but writes none, runs no program, fetches
// nothing, keeps no pixels on disk and draws on one thread.
void BindContainedImageKit();

// Loads a picture that is not a JPEG, or a JPEG the JPEG decoder rejected:
// the format is read from the file's first bytes (the extension only tells
// a DXF drawing). A TIFF or GIF gives its first page or frame. FlashPix and
// EMF files are refused with a reason; so is anything unknown. The formats
// of GraphicsMagick are read by the workers. A DXF drawing stops early when
// cancelled (when given) is set; so does a picture in a worker. reduceTo
// (0: none): a large picture of the general library may come reduced by 2,
// 4 or 8, its longer side staying reduceTo or more, as the JPEG decoder
// reduces for a thumbnail.
ImageResult LoadWithImageKit(Bitmap& bitmap, const std::filesystem::path& path, PictureWorkers& workers,
                             const std::atomic<bool>* cancelled = nullptr, int reduceTo = 0);

// Writes the bitmap in a format GraphicsMagick writes: "PNG", "BMP",
// "TIFF", "GIF", "PCX" ...
ImageResult WriteImageFile(const Bitmap& bitmap, const std::filesystem::path& path, std::string_view format);
// The same as the file's bytes; empty, with a reason, on failure.
std::vector<std::uint8_t> EncodeImageBytes(const Bitmap& bitmap, std::string_view format, std::string* reason);

}  // namespace zor
