#include "images/picture_workers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "app/settings.h"
#include "images/file_bytes.h"
#include "images/worker_protocol.h"

extern char** environ;

namespace zor {

namespace {

bool IsExecutable(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A sanitizer build's worker cannot run under an address-space limit (its
// shadow memory alone is terabytes); its allocator is bounded instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Writing into a pipe whose reader is gone raises SIGPIPE, which would end
// the whole program. While a request is written the signal is blocked in
// this thread, and one raised meanwhile is taken back before it is unblocked.
class PipeSignalBlocked {
 public:
  PipeSignalBlocked() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, &previous_);
  }
  ~PipeSignalBlocked() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  PipeSignalBlocked(const PipeSignalBlocked&) = delete;
  PipeSignalBlocked& operator=(const PipeSignalBlocked&) = delete;

 private:
  sigset_t previous_{};
};

std::string SignalName(int sig) {
  switch (sig) {
    case SIGKILL:
      return "SIGKILL";
    case SIGABRT:
      return "SIGABRT";
    case SIGSEGV:
      return "SIGSEGV";
    case SIGBUS:
      return "SIGBUS";
    case SIGXCPU:
      return "SIGXCPU";
    case SIGFPE:
      return "SIGFPE";
    case SIGILL:
      return "SIGILL";
    default:
      return "signal " + std::to_string(sig);
  }
}

}  // namespace

PictureLimits PictureLimitsOf(const Settings& s) {
  PictureLimits limits;
  limits.seconds = std::clamp<int>(s.PictureTimeLimit, 1, 3600);
  limits.memoryBytes = static_cast<std::uint64_t>(std::clamp<int>(s.PictureMemoryLimit, 256, 1 << 20)) << 20;
  return limits;
}

std::optional<std::string> FindPictureWorker(const std::string& programFolder) {
  for (const std::string& candidate :
       {programFolder + kPictureWorkerName, programFolder + "../lib/zorview/" + kPictureWorkerName})
    if (IsExecutable(candidate)) return candidate;
  return std::nullopt;
}

struct PictureWorkers::Worker {
  pid_t pid = -1;
  int to = -1;    // the worker's standard input
  int from = -1;  // its standard output
  int pictures = 0;
  std::uint64_t generation = 0;
  int status = 0;  // how it ended, once reaped

  ~Worker() { Stop(false); }

  // Ends the worker: gently (its input closes, it leaves its loop) unless
  // kill is set or it does not go within a moment; always reaped.
  void Stop(bool kill) {
    if (to >= 0) ::close(to);
    to = -1;
    if (pid > 0) {
      if (kill) ::kill(pid, SIGKILL);
      for (int i = 0; i < 100; ++i) {
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno != EINTR)) {
          pid = -1;
          break;
        }
        if (i == 20) ::kill(pid, SIGKILL);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      if (pid > 0) {
        ::kill(pid, SIGKILL);
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
      }
    }
    if (from >= 0) ::close(from);
    from = -1;
  }

  // What ended it, for a reason.
  std::string Ending() const {
    if (WIFSIGNALED(status)) return "ended by " + SignalName(WTERMSIG(status));
    if (WIFEXITED(status)) return "ended with status " + std::to_string(WEXITSTATUS(status));
    return "ended";
  }
};

struct PictureWorkers::Outcome {
  ReplyStatus status = ReplyStatus::kMalformed;
  WorkerReply reply;
  std::string failure;  // why, when the worker could not answer
};

PictureWorkers::PictureWorkers(std::string program, int count, PictureLimits limits)
    : program_(std::move(program)), count_(std::max(1, count)), limits_(limits) {}

PictureWorkers::~PictureWorkers() {
  std::unique_lock<std::mutex> lock(mutex_);
  freed_.wait(lock, [this] { return out_ == 0; });
  idle_.clear();
}

PictureLimits PictureWorkers::Limits() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return limits_;
}

void PictureWorkers::SetLimits(const PictureLimits& limits) {
  std::vector<std::unique_ptr<Worker>> old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    limits_ = limits;
    ++limitsGeneration_;
    old.swap(idle_);
  }
}

std::unique_ptr<PictureWorkers::Worker> PictureWorkers::Take() {
  std::unique_lock<std::mutex> lock(mutex_);
  freed_.wait(lock, [this] { return !idle_.empty() || out_ + static_cast<int>(idle_.size()) < count_; });
  ++out_;
  if (idle_.empty()) return nullptr;  // the caller starts one
  std::unique_ptr<Worker> w = std::move(idle_.back());
  idle_.pop_back();
  return w;
}

void PictureWorkers::Give(std::unique_ptr<Worker> worker, bool keep) {
  std::unique_ptr<Worker> gone;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    --out_;
    if (worker && keep && worker->generation == limitsGeneration_ && worker->pictures < kPicturesPerWorker)
      idle_.push_back(std::move(worker));
    else
      gone = std::move(worker);
  }
  freed_.notify_one();
  // gone ends here, outside the lock.
}

std::unique_ptr<PictureWorkers::Worker> PictureWorkers::Start(const PictureLimits& limits, std::string* reason) {
  if (program_.empty()) {
    *reason = std::string("the picture worker program (") + kPictureWorkerName + ") is not installed";
    return nullptr;
  }
  int to[2], from[2];
  if (::pipe2(to, O_CLOEXEC) != 0) {
    *reason = "no pipe for the picture worker";
    return nullptr;
  }
  if (::pipe2(from, O_CLOEXEC) != 0) {
    ::close(to[0]);
    ::close(to[1]);
    *reason = "no pipe for the picture worker";
    return nullptr;
  }
  // Fewer, larger pipe reads and writes for a large picture; the kernel may
  // refuse the size, which only costs speed.
  ::fcntl(to[1], F_SETPIPE_SZ, 1 << 20);
  ::fcntl(from[0], F_SETPIPE_SZ, 1 << 20);

  const std::string memory = std::to_string(limits.memoryBytes);
  const std::string files = std::to_string(limits.openFiles);
  const std::string seconds = std::to_string(limits.seconds);
  const char* argv[] = {program_.c_str(), "--memory",  memory.c_str(),  "--files",
                        files.c_str(),    "--seconds", seconds.c_str(), nullptr};
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e)
    if (!kAddressSanitizer || std::strncmp(*e, "ASAN_OPTIONS=", 13) != 0) env.emplace_back(*e);
  if (kAddressSanitizer)
    env.push_back("ASAN_OPTIONS=allocator_may_return_null=1:detect_leaks=0:max_allocation_size_mb=" +
                  std::to_string(limits.memoryBytes >> 20) +
                  ":hard_rss_limit_mb=" + std::to_string(limits.memoryBytes >> 20));
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, to[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, from[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The worker starts with no signal blocked or ignored, whatever the
  // program's threads block (the verbs block the ending signals in every
  // thread and wait for them on one).
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGINT, SIGTERM, SIGHUP, SIGXCPU, SIGXFSZ, SIGUSR1, SIGUSR2, SIGALRM, SIGCHLD})
    sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, program_.c_str(), &actions, &attributes, const_cast<char* const*>(argv), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(to[0]);
  ::close(from[1]);
  if (spawned != 0) {
    ::close(to[1]);
    ::close(from[0]);
    *reason = "the picture worker could not be started: " + std::string(std::strerror(spawned));
    return nullptr;
  }
  started_.fetch_add(1);
  auto w = std::make_unique<Worker>();
  w->pid = pid;
  w->to = to[1];
  w->from = from[0];
  ::fcntl(w->to, F_SETFL, ::fcntl(w->to, F_GETFL) | O_NONBLOCK);
  ::fcntl(w->from, F_SETFL, ::fcntl(w->from, F_GETFL) | O_NONBLOCK);
  // The clock of the first picture starts once the libraries are loaded.
  std::uint8_t hello[kHelloSize];
  const PipeStatus s = ReadAll(w->from, hello, sizeof hello, WorkerClock::now() + limits.startup);
  if (s != PipeStatus::kDone || !IsHello(hello)) {
    w->Stop(true);
    *reason = "the picture worker did not start (" + w->Ending() + ")";
    return nullptr;
  }
  return w;
}

PictureWorkers::Outcome PictureWorkers::Run(int operation, std::uint32_t maxSize, const char* coder,
                                            std::span<const std::uint8_t> bytes, bool pixels, Bitmap& bitmap,
                                            const std::atomic<bool>* cancelled) {
  Outcome o;
  bitmap.Clear();
  if (bytes.size() > kMaxPictureFileBytes) {
    o.failure = "the file is larger than 1 GB";
    return o;
  }
  PictureLimits limits;
  std::uint64_t generation = 0;
  std::unique_ptr<Worker> w = Take();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    limits = limits_;
    generation = limitsGeneration_;
  }
  if (!w) {
    w = Start(limits, &o.failure);
    if (!w) {
      Give(nullptr, false);
      return o;
    }
    w->generation = generation;
  }
  ++w->pictures;
  WorkerRequest request;
  request.operation = static_cast<WorkerOperation>(operation);
  request.maxSize = maxSize;
  request.seconds = static_cast<std::uint32_t>(limits.seconds);
  request.coder = coder ? coder : "";
  request.length = bytes.size();
  const std::string header = EncodeRequestHeader(request);
  // The whole of a picture's time counts, sending its bytes included.
  const WorkerClock::time_point deadline = WorkerClock::now() + std::chrono::seconds(limits.seconds);
  PipeStatus sent;
  {
    PipeSignalBlocked blocked;
    sent = WriteAll(w->to, header.data(), header.size(), deadline, cancelled);
    if (sent == PipeStatus::kDone) sent = WriteAll(w->to, bytes.data(), bytes.size(), deadline, cancelled);
  }
  if (sent == PipeStatus::kDone) {
    ReplyBounds bounds;
    bounds.pixels = pixels;
    // A drawing is no larger than asked; a read picture is reduced at most.
    bounds.maxSide = operation == static_cast<int>(WorkerOperation::kDrawSvg) ? maxSize : 0;
    o.status = ReadReply(w->from, bounds, deadline, o.reply, bitmap, cancelled);
  } else {
    o.status = sent == PipeStatus::kTimedOut    ? ReplyStatus::kTimedOut
               : sent == PipeStatus::kCancelled ? ReplyStatus::kCancelled
               : sent == PipeStatus::kClosed    ? ReplyStatus::kClosed
                                                : ReplyStatus::kMalformed;
  }
  switch (o.status) {
    case ReplyStatus::kOk:
      Give(std::move(w), true);
      return o;
    case ReplyStatus::kRefused:
      // A worker that refused a picture may have run out of memory on the
      // way: the next picture gets a fresh one.
      Give(std::move(w), false);
      o.failure = o.reply.reason.empty() ? "cannot read the picture" : o.reply.reason;
      return o;
    case ReplyStatus::kTimedOut:
      w->Stop(true);
      o.failure = "the picture took longer than " + std::to_string(limits.seconds) + " s";
      break;
    case ReplyStatus::kCancelled:
      w->Stop(true);
      o.failure = "cancelled";
      break;
    case ReplyStatus::kClosed:
      w->Stop(true);
      o.failure = "the picture's decoder " + w->Ending();
      break;
    case ReplyStatus::kMalformed:
      w->Stop(true);
      o.failure = "the picture's decoder answered out of turn";
      break;
  }
  bitmap.Clear();
  Give(std::move(w), false);
  return o;
}

ImageResult PictureWorkers::DrawSvg(Bitmap& bitmap, std::span<const std::uint8_t> bytes, int maxSize,
                                    const std::atomic<bool>* cancelled) {
  if (bytes.empty()) {
    bitmap.Clear();
    return ImageResult::Failure("svg: empty file");
  }
  const std::uint32_t side = static_cast<std::uint32_t>(std::clamp(maxSize, 0, kMaxBitmapSide));
  Outcome o = Run(static_cast<int>(WorkerOperation::kDrawSvg), side, nullptr, bytes, true, bitmap, cancelled);
  if (o.status == ReplyStatus::kOk) return ImageResult::Success(DecodeRoute::kSvg);
  // The renderer's own reasons say "svg:" already.
  return ImageResult::Failure(o.failure.starts_with("svg:") ? o.failure : "svg: " + o.failure);
}

ImageResult PictureWorkers::ReadPicture(Bitmap& bitmap, std::span<const std::uint8_t> bytes, const char* coder,
                                        const std::atomic<bool>* cancelled, int reduceTo) {
  const std::uint32_t side = static_cast<std::uint32_t>(std::clamp(reduceTo, 0, kMaxBitmapSide));
  Outcome o = Run(static_cast<int>(WorkerOperation::kReadPicture), side, coder, bytes, true, bitmap, cancelled);
  if (o.status == ReplyStatus::kOk) return ImageResult::Success(DecodeRoute::kGeneral);
  return ImageResult::Failure("general: " + o.failure);
}

WorkerPing PictureWorkers::Ping(std::span<const std::uint8_t> bytes, const char* coder) {
  Bitmap none;
  Outcome o = Run(static_cast<int>(WorkerOperation::kPing), 0, coder, bytes, false, none, nullptr);
  WorkerPing ping;
  ping.ok = o.status == ReplyStatus::kOk;
  ping.width = o.reply.width;
  ping.height = o.reply.height;
  ping.reason = o.failure;
  return ping;
}

}  // namespace zor
