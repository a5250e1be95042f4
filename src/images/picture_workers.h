// The decoders of outside pictures that are not fuzzed here, librsvg and
// GraphicsMagick, run in worker processes of their own: a small pool of
// long-lived workers (the program zorview-picture-worker), each under
// limits on its CPU time, address space and open files, that receive a
// picture's bytes over a pipe, answer with its pixels over another and write
// nothing. A worker that dies, takes longer than a picture may, or runs out
// of memory costs that one picture ("cannot show", as a broken file does);
// the next picture gets a new worker.
//
// One request holds one worker from start to end, so no more pictures are in
// the workers at once than there are workers; callers beyond that wait.
// Safe to use from several threads.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "images/bitmap.h"
#include "images/image_result.h"

namespace zor {

struct Settings;

struct PictureLimits {
  int seconds = 10;                        // a picture's time, on the clock and on the CPU
  std::uint64_t memoryBytes = 1ull << 30;  // a worker's address space
  int openFiles = 64;                      // a worker's descriptors (fonts, its libraries' files)
  std::chrono::seconds startup{30};        // for a worker to load its libraries and say it is ready
};

// The limits ZOR.INI sets: PictureTimeLimit (seconds) and
// PictureMemoryLimit (megabytes), brought into a range that still draws a
// picture.
PictureLimits PictureLimitsOf(const Settings& settings);

inline constexpr const char* kPictureWorkerName = "zorview-picture-worker";

// The worker program for a program in programFolder (ending in '/'): beside
// it (the build tree, a portable copy), else in ../lib/zorview/ (installed).
// Nothing when neither is there.
std::optional<std::string> FindPictureWorker(const std::string& programFolder);

struct WorkerPing {
  bool ok = false;
  long long width = 0;
  long long height = 0;
  std::string reason;
};

class PictureWorkers {
 public:
  // program: the worker program (empty when none was found: every picture
  // then fails, saying so). count: workers at most, 1 or more.
  PictureWorkers(std::string program, int count, PictureLimits limits = {});
  ~PictureWorkers();
  PictureWorkers(const PictureWorkers&) = delete;
  PictureWorkers& operator=(const PictureWorkers&) = delete;

  int Count() const { return count_; }
  const std::string& Program() const { return program_; }
  PictureLimits Limits() const;
  // New limits for the pictures from now on; a worker started under the old
  // ones is replaced when it is next free.
  void SetLimits(const PictureLimits& limits);

  // An SVG document drawn on white, its longer side brought down to maxSize
  // (0: its own size).
  ImageResult DrawSvg(Bitmap& bitmap, std::span<const std::uint8_t> bytes, int maxSize,
                      const std::atomic<bool>* cancelled = nullptr);
  // A picture read by GraphicsMagick with the coder named ("TIFF", "BMP",
  // "PNG", "PCX", "WMF", "JPEG", "GIF"): its first page or frame on white.
  // reduceTo (0: none): a large picture comes reduced by 2, 4 or 8, its
  // longer side staying reduceTo or more, as a thumbnail needs it.
  ImageResult ReadPicture(Bitmap& bitmap, std::span<const std::uint8_t> bytes, const char* coder,
                          const std::atomic<bool>* cancelled = nullptr, int reduceTo = 0);
  // Only the header of the first page or frame: its size.
  WorkerPing Ping(std::span<const std::uint8_t> bytes, const char* coder);

  // Workers started since the pool was made, and pictures they answered;
  // for tests and the benchmark.
  int Started() const { return started_.load(); }

 private:
  struct Worker;
  struct Outcome;

  std::unique_ptr<Worker> Take();
  void Give(std::unique_ptr<Worker> worker, bool keep);
  std::unique_ptr<Worker> Start(const PictureLimits& limits, std::string* reason);
  Outcome Run(int operation, std::uint32_t maxSize, const char* coder, std::span<const std::uint8_t> bytes, bool pixels,
              Bitmap& bitmap, const std::atomic<bool>* cancelled);

  const std::string program_;
  const int count_;
  mutable std::mutex mutex_;
  std::condition_variable freed_;
  PictureLimits limits_;
  std::uint64_t limitsGeneration_ = 0;
  std::vector<std::unique_ptr<Worker>> idle_;
  int out_ = 0;  // workers handed out
  std::atomic<int> started_{0};
};

}  // namespace zor
