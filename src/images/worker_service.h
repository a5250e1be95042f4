// The picture worker's side of the pipes: requests read, pictures decoded
// with librsvg or GraphicsMagick, replies written. Runs in the worker
// process (src/picture_worker.cpp), which sets its limits first.
#pragma once

#include <cstdint>
#include <span>

#include "images/bitmap.h"
#include "images/worker_protocol.h"

namespace zor {

// The answer to one request: the reply, and for a drawing that succeeded
// its pixels in bitmap.
WorkerReply AnswerPictureRequest(const WorkerRequest& request, std::span<const std::uint8_t> bytes, Bitmap& bitmap);

// Says hello on out, then answers the requests read from in until in closes
// between two requests (0) or a request is broken or cannot be taken in (1).
// Before each picture the CPU time the process may still use is set to the
// picture's seconds beyond what it has used.
int ServePictureRequests(int in, int out);

}  // namespace zor
