#include "images/worker_protocol.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "images/file_bytes.h"

namespace zor {
namespace {

constexpr char kRequestMagic[4] = {'Z', 'P', 'W', 'Q'};
constexpr char kReplyMagic[4] = {'Z', 'P', 'W', 'R'};
constexpr char kHelloMagic[4] = {'Z', 'P', 'W', 'H'};
constexpr std::size_t kCoderSize = 8;
constexpr int kPollSliceMs = 50;

void Put32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put64(std::string& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
std::uint32_t Get32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint64_t Get64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(Get32(p)) | static_cast<std::uint64_t>(Get32(p + 4)) << 32;
}

// Milliseconds left until the deadline, at most one slice so that a
// cancellation is seen soon; 0 once it has passed.
int SliceUntil(WorkerClock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - WorkerClock::now()).count();
  if (left <= 0) return 0;
  return static_cast<int>(std::min<long long>(left, kPollSliceMs));
}

// Waits until fd is ready for events; kDone when it is.
PipeStatus Wait(int fd, short events, WorkerClock::time_point deadline, const std::atomic<bool>* cancelled) {
  for (;;) {
    if (cancelled && cancelled->load()) return PipeStatus::kCancelled;
    const int slice = SliceUntil(deadline);
    if (slice <= 0) return PipeStatus::kTimedOut;
    pollfd p{fd, events, 0};
    const int n = ::poll(&p, 1, slice);
    if (n < 0 && errno != EINTR) return PipeStatus::kFailed;
    if (n > 0) return PipeStatus::kDone;  // ready, or hung up: the read or write says which
  }
}

}  // namespace

std::string EncodeRequestHeader(const WorkerRequest& r) {
  std::string out(kRequestMagic, 4);
  Put32(out, kWorkerProtocolVersion);
  Put32(out, static_cast<std::uint32_t>(r.operation));
  Put32(out, r.maxSize);
  Put32(out, r.seconds);
  std::string coder = r.coder.substr(0, kCoderSize - 1);
  coder.resize(kCoderSize, '\0');
  out += coder;
  Put64(out, r.length);
  Put32(out, 0);  // room for later fields; keeps the header a round size
  return out;
}

std::optional<WorkerRequest> DecodeRequestHeader(std::span<const std::uint8_t> h) {
  if (h.size() != kRequestHeaderSize || std::memcmp(h.data(), kRequestMagic, 4) != 0) return std::nullopt;
  if (Get32(h.data() + 4) != kWorkerProtocolVersion) return std::nullopt;
  WorkerRequest r;
  const std::uint32_t op = Get32(h.data() + 8);
  if (op < 1 || op > 3) return std::nullopt;
  r.operation = static_cast<WorkerOperation>(op);
  r.maxSize = Get32(h.data() + 12);
  r.seconds = Get32(h.data() + 16);
  if (r.maxSize > static_cast<std::uint32_t>(kMaxBitmapSide) || r.seconds == 0 || r.seconds > 24 * 3600)
    return std::nullopt;
  const std::uint8_t* coder = h.data() + 20;
  std::size_t n = 0;
  while (n < kCoderSize && coder[n] != 0) {
    if (coder[n] < 'A' || coder[n] > 'Z') return std::nullopt;
    ++n;
  }
  // Up to 7 letters, the rest NUL.
  if (n == kCoderSize) return std::nullopt;
  for (std::size_t i = n; i < kCoderSize; ++i)
    if (coder[i] != 0) return std::nullopt;
  r.coder.assign(reinterpret_cast<const char*>(coder), n);
  if (r.operation != WorkerOperation::kDrawSvg && r.coder.empty()) return std::nullopt;
  r.length = Get64(h.data() + 28);
  if (r.length > kMaxPictureFileBytes) return std::nullopt;
  return r;
}

std::string EncodeReply(const WorkerReply& reply) {
  const std::string reason = CleanReason(reply.reason);
  std::string out(kReplyMagic, 4);
  Put32(out, kWorkerProtocolVersion);
  Put32(out, reply.ok ? 0 : 1);
  Put32(out, reply.width);
  Put32(out, reply.height);
  Put32(out, static_cast<std::uint32_t>(reason.size()));
  return out + reason;
}

std::string HelloMessage() {
  std::string out(kHelloMagic, 4);
  Put32(out, kWorkerProtocolVersion);
  return out;
}

bool IsHello(std::span<const std::uint8_t> b) {
  return b.size() == kHelloSize && std::memcmp(b.data(), kHelloMagic, 4) == 0 &&
         Get32(b.data() + 4) == kWorkerProtocolVersion;
}

std::string CleanReason(std::string_view text) {
  std::string out;
  for (const char c : text.substr(0, kMaxWorkerReason)) {
    const auto u = static_cast<unsigned char>(c);
    out += u >= 0x20 && u < 0x7F ? c : ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

PipeStatus ReadAll(int fd, void* buffer, std::size_t size, WorkerClock::time_point deadline,
                   const std::atomic<bool>* cancelled) {
  auto* p = static_cast<std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::read(fd, p + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n == 0) return PipeStatus::kClosed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return PipeStatus::kFailed;
    if (const PipeStatus s = Wait(fd, POLLIN, deadline, cancelled); s != PipeStatus::kDone) return s;
  }
  return PipeStatus::kDone;
}

PipeStatus WriteAll(int fd, const void* buffer, std::size_t size, WorkerClock::time_point deadline,
                    const std::atomic<bool>* cancelled) {
  const auto* p = static_cast<const std::uint8_t*>(buffer);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, p + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EPIPE) return PipeStatus::kClosed;
    if (n < 0 && errno != EAGAIN) return PipeStatus::kFailed;
    if (const PipeStatus s = Wait(fd, POLLOUT, deadline, cancelled); s != PipeStatus::kDone) return s;
  }
  return PipeStatus::kDone;
}

ReplyStatus ReadReply(int fd, const ReplyBounds& bounds, WorkerClock::time_point deadline, WorkerReply& reply,
                      Bitmap& bitmap, const std::atomic<bool>* cancelled) {
  auto status = [](PipeStatus s) {
    switch (s) {
      case PipeStatus::kClosed:
        return ReplyStatus::kClosed;
      case PipeStatus::kTimedOut:
        return ReplyStatus::kTimedOut;
      case PipeStatus::kCancelled:
        return ReplyStatus::kCancelled;
      default:
        return ReplyStatus::kMalformed;
    }
  };
  reply = WorkerReply{};
  bitmap.Clear();
  std::uint8_t h[kReplyHeaderSize];
  if (const PipeStatus s = ReadAll(fd, h, sizeof h, deadline, cancelled); s != PipeStatus::kDone) return status(s);
  if (std::memcmp(h, kReplyMagic, 4) != 0 || Get32(h + 4) != kWorkerProtocolVersion) return ReplyStatus::kMalformed;
  const std::uint32_t code = Get32(h + 8);
  const std::uint32_t width = Get32(h + 12);
  const std::uint32_t height = Get32(h + 16);
  const std::uint32_t reasonSize = Get32(h + 20);
  if (code > 1 || reasonSize > kMaxWorkerReason) return ReplyStatus::kMalformed;
  std::string reason(reasonSize, '\0');
  if (const PipeStatus s = ReadAll(fd, reason.data(), reason.size(), deadline, cancelled); s != PipeStatus::kDone)
    return status(s);
  reply.ok = code == 0;
  reply.reason = CleanReason(reason);
  if (!reply.ok) {
    if (width != 0 || height != 0) return ReplyStatus::kMalformed;
    return ReplyStatus::kRefused;
  }
  if (width == 0 || height == 0 || !Bitmap::SizeAllowed(width, height)) return ReplyStatus::kMalformed;
  if (bounds.maxSide > 0 && std::max(width, height) > bounds.maxSide) return ReplyStatus::kMalformed;
  reply.width = width;
  reply.height = height;
  if (!bounds.pixels) return ReplyStatus::kOk;
  if (!bitmap.Resize(static_cast<int>(width), static_cast<int>(height))) return ReplyStatus::kMalformed;
  const std::size_t rowBytes = std::size_t{3} * width;
  // Several rows a read: a row at a time costs a call per row of a large picture.
  const std::size_t rowsPerChunk = std::max<std::size_t>(1, (1u << 20) / rowBytes);
  std::vector<std::uint8_t> chunk(rowBytes * std::min<std::size_t>(rowsPerChunk, height));
  for (std::uint32_t y = 0; y < height;) {
    const std::size_t rows = std::min<std::size_t>(rowsPerChunk, height - y);
    if (const PipeStatus s = ReadAll(fd, chunk.data(), rows * rowBytes, deadline, cancelled); s != PipeStatus::kDone) {
      bitmap.Clear();
      return status(s);
    }
    for (std::size_t r = 0; r < rows; ++r, ++y)
      std::memcpy(bitmap.Row(static_cast<int>(y)), chunk.data() + r * rowBytes, rowBytes);
  }
  return ReplyStatus::kOk;
}

}  // namespace zor
