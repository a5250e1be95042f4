// The pictures an SVG document carries inside itself as data: URLs
// (data:image/png;base64,...), looked at before the document is drawn: the
// renderer would decode each at its full size, whatever the size it is
// drawn at, so one small file could ask for gigabytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace zor {

// Why the document may not be drawn: a PNG, GIF, JPEG or BMP inside it whose
// header asks for more pixels than the program's ceiling; nothing when none
// does. Pictures of other formats, and those whose header cannot be read,
// are left to the renderer and the worker's limits.
std::optional<std::string> OversizedEmbeddedPicture(std::span<const std::uint8_t> svg);

}  // namespace zor
