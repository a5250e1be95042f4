// Writing the program's own pictures with GraphicsMagick: nothing of its C
// interface leaks out, every resource it hands us is released on every
// path. Pictures from outside are read by the picture worker (magick_read.h).
// Internal to the images module.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "images/bitmap.h"

namespace zor {

bool WriteWithMagick(const Bitmap& bitmap, const std::filesystem::path& path, const std::string& coder,
                     std::string* reason);

// The bitmap as the bytes of a file in the coder's format; empty (and a
// reason) on failure.
std::vector<std::uint8_t> EncodeWithMagick(const Bitmap& bitmap, const std::string& coder, std::string* reason);

}  // namespace zor
