// zorview-picture-worker: draws the pictures the program hands it over its
// standard input and answers on its standard output (see
// images/picture_workers.h). It puts itself under its limits before it
// reads anything: CPU time, address space, open files, no file written, no
// core dump.
//
//   zorview-picture-worker --memory BYTES --files N --seconds S
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "images/image_kit.h"
#include "images/worker_protocol.h"
#include "images/worker_service.h"

namespace {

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

bool Number(std::string_view text, std::uint64_t& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && value > 0;
}

bool Limit(int resource, rlim_t soft, rlim_t hard) {
  const rlimit limit{soft, hard};
  return ::setrlimit(resource, &limit) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t memory = 0, files = 0, seconds = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view option = argv[i];
    std::uint64_t* value = option == "--memory"    ? &memory
                           : option == "--files"   ? &files
                           : option == "--seconds" ? &seconds
                                                   : nullptr;
    if (!value || !Number(argv[i + 1], *value)) {
      std::fprintf(stderr, "usage: zorview-picture-worker --memory BYTES --files N --seconds S\n");
      return 2;
    }
  }
  if (memory == 0 || files == 0 || seconds == 0 || argc != 7) {
    std::fprintf(stderr, "usage: zorview-picture-worker --memory BYTES --files N --seconds S\n");
    return 2;
  }
  // The worker ends with the program that started it: its input closes
  // then, and a picture it is still drawing has its CPU time. (No parent
  // death signal: that follows the thread that started the worker, and
  // threads of a pool come and go.)
  // A write to a file fails instead of ending the worker.
  ::signal(SIGXFSZ, SIG_IGN);
  const rlim_t lifetime = static_cast<rlim_t>(seconds) * (zor::kPicturesPerWorker + 2) + 60;
  bool limited = Limit(RLIMIT_CPU, lifetime, lifetime) && Limit(RLIMIT_FSIZE, 0, 0) && Limit(RLIMIT_CORE, 0, 0);
  if (!kAddressSanitizer) limited = limited && Limit(RLIMIT_AS, memory, memory);
  if (!limited || ::chdir("/") != 0) return 3;
  // The libraries open their own files (fonts, settings) while they load.
  zor::BindContainedImageKit();
  if (!Limit(RLIMIT_NOFILE, files, files)) return 3;
  return zor::ServePictureRequests(STDIN_FILENO, STDOUT_FILENO);
}
