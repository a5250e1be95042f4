// The picture workers' exchange on arbitrary bytes: what a worker answers
// (read from a pipe, as the program reads it) gives pixels within the bounds
// of the request or a failure, never more; a request header is taken only
// when every field is in range.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <span>

#include "images/bitmap.h"
#include "images/file_bytes.h"
#include "images/worker_protocol.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte picks the request the reply answers: a ping, or a
  // drawing of at most 0, 16, 96 ... pixels.
  static constexpr std::uint32_t kSides[] = {0, 16, 96, 160, 1000, 65535, 1, 2};
  zor::ReplyBounds bounds;
  bounds.pixels = (data[0] & 8) == 0;
  bounds.maxSide = kSides[data[0] % 8];
  const std::span<const std::uint8_t> rest(data + 1, size - 1);

  if (const auto request = zor::DecodeRequestHeader(rest.first(std::min(rest.size(), zor::kRequestHeaderSize)))) {
    if (request->length > zor::kMaxPictureFileBytes || request->coder.size() > 7) __builtin_trap();
    // What is taken is written back the same.
    const std::string again = zor::EncodeRequestHeader(*request);
    if (!zor::DecodeRequestHeader(std::span(reinterpret_cast<const std::uint8_t*>(again.data()), again.size())))
      __builtin_trap();
  }

  int p[2];
  if (::pipe2(p, O_NONBLOCK | O_CLOEXEC) != 0) return 0;
  ::fcntl(p[1], F_SETPIPE_SZ, 1 << 20);
  std::size_t written = 0;
  while (written < rest.size()) {
    const ssize_t n = ::write(p[1], rest.data() + written, rest.size() - written);
    if (n <= 0) break;  // the pipe is full: the reply is what fits
    written += static_cast<std::size_t>(n);
  }
  ::close(p[1]);
  zor::WorkerReply reply;
  zor::Bitmap bitmap;
  const zor::ReplyStatus status =
      zor::ReadReply(p[0], bounds, zor::WorkerClock::now() + std::chrono::seconds(1), reply, bitmap);
  ::close(p[0]);
  if (reply.reason.size() > zor::kMaxWorkerReason) __builtin_trap();
  for (char c : reply.reason)
    if (c < 0x20 || c > 0x7E) __builtin_trap();
  if (status == zor::ReplyStatus::kOk && bounds.pixels) {
    if (bitmap.Empty() || static_cast<std::uint32_t>(bitmap.Width()) != reply.width) __builtin_trap();
    if (bounds.maxSide && std::max(bitmap.Width(), bitmap.Height()) > static_cast<int>(bounds.maxSide))
      __builtin_trap();
  } else if (!bitmap.Empty()) {
    __builtin_trap();
  }
  return 0;
}
