// What the window or a verb and a picture worker say to each other over the
// worker's two pipes. The worker reads a request (a fixed header, then the
// picture's bytes) and answers with a reply (a fixed header, a reason, then
// the pixels as rows of blue, green, red bytes without padding). Every number
// is little-endian. Both sides treat what comes from the other as outside
// input: every field is checked before anything is allocated for it.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "images/bitmap.h"

namespace zor {

inline constexpr std::uint32_t kWorkerProtocolVersion = 1;
// The longest reason a reply carries.
inline constexpr std::uint32_t kMaxWorkerReason = 1024;
// A worker is replaced after this many pictures, so that its CPU time,
// limited for its whole life, never runs out for a picture within its own
// limit.
inline constexpr int kPicturesPerWorker = 1000;

enum class WorkerOperation : std::uint32_t {
  kDrawSvg = 1,      // librsvg, at most maxSize pixels on the longer side (0: the document's size)
  kReadPicture = 2,  // GraphicsMagick with the coder named, first page or frame; reduced by 2, 4 or 8
                     // while its longer side stays maxSize or more (0: its own size)
  kPing = 3,         // GraphicsMagick's header read: the size only, no pixels
};

struct WorkerRequest {
  WorkerOperation operation = WorkerOperation::kDrawSvg;
  std::uint32_t maxSize = 0;
  std::uint32_t seconds = 10;  // CPU time the picture may take
  std::string coder;           // "TIFF", "BMP", "PNG", "PCX", "WMF", "GIF", "JPEG"; up to 7 letters
  std::uint64_t length = 0;    // bytes of the picture that follow
};

inline constexpr std::size_t kRequestHeaderSize = 40;
inline constexpr std::size_t kReplyHeaderSize = 24;
inline constexpr std::size_t kHelloSize = 8;

// The header of a request, and back; nothing for a header that is not one
// (wrong magic or version, an unknown operation, a coder with other than
// upper-case letters, more bytes than the largest picture file).
std::string EncodeRequestHeader(const WorkerRequest& request);
std::optional<WorkerRequest> DecodeRequestHeader(std::span<const std::uint8_t> header);

struct WorkerReply {
  bool ok = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string reason;  // plain ASCII; empty on success
};

// The reply's header and reason; the pixels follow when ok and the request
// draws (not a ping).
std::string EncodeReply(const WorkerReply& reply);

// The first words a worker says once it is ready, and their check.
std::string HelloMessage();
bool IsHello(std::span<const std::uint8_t> bytes);

// Reading and writing whole buffers on descriptors, each within a deadline.
using WorkerClock = std::chrono::steady_clock;

enum class PipeStatus { kDone, kClosed, kTimedOut, kCancelled, kFailed };

// cancelled, when given, is looked at every 50 ms while waiting.
PipeStatus ReadAll(int fd, void* buffer, std::size_t size, WorkerClock::time_point deadline,
                   const std::atomic<bool>* cancelled = nullptr);
PipeStatus WriteAll(int fd, const void* buffer, std::size_t size, WorkerClock::time_point deadline,
                    const std::atomic<bool>* cancelled = nullptr);

// What the reply to a request may hold.
struct ReplyBounds {
  bool pixels = true;         // false for a ping
  std::uint32_t maxSide = 0;  // the longer side may not exceed it; 0: the program's ceiling
};

enum class ReplyStatus { kOk, kRefused, kClosed, kTimedOut, kCancelled, kMalformed };

// Reads one reply from fd: its header, its reason, and when it is ok and
// draws its pixels into bitmap. A reply larger than bounds allow, or of a
// size the program never allocates, is malformed and nothing of its pixels
// is read. reply gets the header and reason (control characters and
// anything outside printable ASCII made spaces, trailing blanks dropped).
ReplyStatus ReadReply(int fd, const ReplyBounds& bounds, WorkerClock::time_point deadline, WorkerReply& reply,
                      Bitmap& bitmap, const std::atomic<bool>* cancelled = nullptr);

// A reason as a reply may carry it: printable ASCII, at most
// kMaxWorkerReason bytes, without trailing blanks.
std::string CleanReason(std::string_view text);

}  // namespace zor
