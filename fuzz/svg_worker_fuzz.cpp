// Arbitrary documents drawn as SVG pictures by a picture worker, as the
// thumbnails draw them: the program gets pixels within the size it asked
// for, or a failure (a worker that died or overran is one), and goes on.
// Findings are faults of the program's side; the worker may die as it will.
#include <cstddef>
#include <cstdint>
#include <span>

#include "images/bitmap.h"
#include "images/picture_workers.h"

namespace {

zor::PictureWorkers& Workers() {
  static zor::PictureWorkers workers(ZOR_PICTURE_WORKER, 1, [] {
    zor::PictureLimits limits;
    limits.seconds = 2;
    limits.memoryBytes = 512ull << 20;
    return limits;
  }());
  return workers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the size asked for.
  static constexpr int kSizes[] = {16, 96, 160, 0};
  const int side = kSizes[data[0] % 4];
  zor::Bitmap bitmap;
  const zor::ImageResult r = Workers().DrawSvg(bitmap, std::span(data + 1, size - 1), side);
  if (r.ok == bitmap.Empty()) __builtin_trap();
  if (r.ok && side > 0 && std::max(bitmap.Width(), bitmap.Height()) > side) __builtin_trap();
  if (!r.ok && r.reason.empty()) __builtin_trap();
  return 0;
}
