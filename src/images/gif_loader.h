// GIF pictures through giflib: the first frame on a white canvas of the
// picture's screen size. Internal to the images module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "images/bitmap.h"
#include "images/image_result.h"

namespace zor {

ImageResult DecodeGif(Bitmap& bitmap, std::span<const std::uint8_t> bytes);
ImageResult LoadGifFile(Bitmap& bitmap, const std::filesystem::path& path);
// True when the file opens as a GIF and has a frame of some size: the probe
// of a .GIF file, which reads no pixels.
bool ProbeGifFile(const std::filesystem::path& path);

}  // namespace zor
