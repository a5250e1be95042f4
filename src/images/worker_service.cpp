#include "images/worker_service.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "images/magick_read.h"
#include "images/svg_loader.h"

namespace zor {
namespace {

constexpr WorkerClock::time_point kNever = WorkerClock::time_point::max();

void LimitCpuFor(std::uint32_t seconds) {
  rusage used{};
  rlimit cpu{};
  if (::getrusage(RUSAGE_SELF, &used) != 0 || ::getrlimit(RLIMIT_CPU, &cpu) != 0) return;
  const double spent = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                       static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  rlim_t soft = static_cast<rlim_t>(std::ceil(spent)) + seconds;
  if (cpu.rlim_max != RLIM_INFINITY && soft > cpu.rlim_max) soft = cpu.rlim_max;
  cpu.rlim_cur = soft;
  ::setrlimit(RLIMIT_CPU, &cpu);
}

bool WriteReply(int out, const WorkerReply& reply, const Bitmap& bitmap, bool pixels) {
  const std::string head = EncodeReply(reply);
  if (WriteAll(out, head.data(), head.size(), kNever) != PipeStatus::kDone) return false;
  if (!reply.ok || !pixels) return true;
  const std::size_t rowBytes = std::size_t{3} * static_cast<std::size_t>(bitmap.Width());
  std::vector<std::uint8_t> chunk;
  const int rowsPerChunk = static_cast<int>(std::max<std::size_t>(1, (1u << 20) / rowBytes));
  for (int y = 0; y < bitmap.Height(); y += rowsPerChunk) {
    chunk.clear();
    for (int r = y; r < std::min(bitmap.Height(), y + rowsPerChunk); ++r)
      chunk.insert(chunk.end(), bitmap.Row(r), bitmap.Row(r) + rowBytes);
    if (WriteAll(out, chunk.data(), chunk.size(), kNever) != PipeStatus::kDone) return false;
  }
  return true;
}

}  // namespace

WorkerReply AnswerPictureRequest(const WorkerRequest& request, std::span<const std::uint8_t> bytes, Bitmap& bitmap) {
  WorkerReply reply;
  bitmap.Clear();
  switch (request.operation) {
    case WorkerOperation::kDrawSvg: {
      const ImageResult drawn = DecodeSvg(bitmap, bytes, static_cast<int>(request.maxSize));
      reply.ok = drawn.ok;
      reply.reason = drawn.reason;
      break;
    }
    case WorkerOperation::kReadPicture:
      reply.ok = ReadWithMagick(bytes, request.coder.c_str(), bitmap, &reply.reason, static_cast<int>(request.maxSize));
      break;
    case WorkerOperation::kPing: {
      const MagickPing ping = PingWithMagick(bytes, request.coder.c_str());
      reply.ok = ping.ok && Bitmap::SizeAllowed(ping.width, ping.height);
      reply.reason = ping.ok && !reply.ok ? "picture too large" : ping.reason;
      if (reply.ok) {
        reply.width = static_cast<std::uint32_t>(ping.width);
        reply.height = static_cast<std::uint32_t>(ping.height);
      }
      return reply;
    }
  }
  if (reply.ok && bitmap.Empty()) {
    reply.ok = false;
    reply.reason = "picture has no pixels";
  }
  if (reply.ok) {
    reply.reason.clear();
    reply.width = static_cast<std::uint32_t>(bitmap.Width());
    reply.height = static_cast<std::uint32_t>(bitmap.Height());
  } else {
    bitmap.Clear();
    if (reply.reason.empty()) reply.reason = "cannot read the picture";
  }
  return reply;
}

int ServePictureRequests(int in, int out) {
  const std::string hello = HelloMessage();
  if (WriteAll(out, hello.data(), hello.size(), kNever) != PipeStatus::kDone) return 1;
  Bitmap bitmap;
  for (;;) {
    std::uint8_t head[kRequestHeaderSize];
    const PipeStatus got = ReadAll(in, head, sizeof head, kNever);
    if (got == PipeStatus::kClosed) return 0;
    if (got != PipeStatus::kDone) return 1;
    const std::optional<WorkerRequest> request = DecodeRequestHeader(head);
    if (!request) return 1;
    // A picture's bytes are given back with it: the next may be small.
    std::vector<std::uint8_t> bytes;
    try {
      bytes.resize(static_cast<std::size_t>(request->length));
    } catch (const std::bad_alloc&) {
      WriteReply(out, WorkerReply{false, 0, 0, "not enough memory for the file"}, bitmap, false);
      return 1;
    }
    if (ReadAll(in, bytes.data(), bytes.size(), kNever) != PipeStatus::kDone) return 1;
    LimitCpuFor(request->seconds);
    const WorkerReply reply = AnswerPictureRequest(*request, bytes, bitmap);
    if (!WriteReply(out, reply, bitmap, request->operation != WorkerOperation::kPing)) return 1;
    bitmap.Clear();
  }
}

}  // namespace zor
