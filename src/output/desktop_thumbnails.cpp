#include "output/desktop_thumbnails.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "images/thumbnail_png.h"

namespace zor {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Closes a descriptor when it goes.
struct Fd {
  int fd = -1;
  explicit Fd(int f) : fd(f) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

const char* FlavourName(int flavour) {
  if (flavour == 128) return "normal";
  if (flavour == 256) return "large";
  if (flavour == 512) return "x-large";
  if (flavour == 1024) return "xx-large";
  return nullptr;
}

// The folder name inside parent, made 0700 when absent; -1 when it cannot
// be made or opened, or is a link or no folder.
int OpenSub(int parent, const char* name) {
  if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST) return -1;
  return ::openat(parent, name, kFolderFlags);
}

std::string Failure(const std::filesystem::path& path, int error) {
  return path.string() + ": " + std::strerror(error);
}

bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty() && std::next(f) == folder.end()) break;  // a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

}  // namespace

DesktopThumbnails::DesktopThumbnails(std::filesystem::path root) : root_(std::move(root)) {}

void DesktopThumbnails::SetForbiddenFolder(const std::filesystem::path& folder) {
  forbidden_ = folder.empty() ? folder : folder.lexically_normal();
  std::error_code ec;
  forbiddenReal_ = folder.empty() ? folder : std::filesystem::weakly_canonical(folder, ec);
  if (ec) forbiddenReal_ = forbidden_;
}

std::filesystem::path DesktopThumbnails::RootFromEnvironment() {
  // An unset or relative XDG_CACHE_HOME counts as unset.
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::filesystem::path(cache) / "thumbnails";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".cache" / "thumbnails";
  return {};
}

int DesktopThumbnails::FlavourFor(int cellSize) {
  if (cellSize <= 0) return 0;
  if (cellSize <= 128) return 128;
  if (cellSize <= 256) return 256;
  if (cellSize <= 512) return 512;
  if (cellSize <= 1024) return 1024;
  return 0;
}

std::string DesktopThumbnails::FileUri(const std::filesystem::path& absolute) {
  // As the desktop's own libraries escape a path: every byte but the
  // unreserved characters and those a path may hold as they are.
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : absolute.string()) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       std::strchr("!$&'()*+,-./:=@_~", c) != nullptr;
    if (plain && c != 0) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::string DesktopThumbnails::Md5Hex(const std::string& text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHex[digest[i] >> 4];
    hex += kHex[digest[i] & 15];
  }
  return hex;
}

std::optional<ThumbnailSource> DesktopThumbnails::Describe(const std::filesystem::path& file) {
  struct stat st {};
  if (!file.is_absolute() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return ThumbnailSource{FileUri(file.lexically_normal()), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                         static_cast<std::int64_t>(st.st_size)};
}

std::filesystem::path DesktopThumbnails::EntryPath(const std::string& uri, int flavour) const {
  const char* name = FlavourName(flavour);
  if (!name || root_.empty()) return {};
  return root_ / name / (Md5Hex(uri) + ".png");
}

bool DesktopThumbnails::Find(const ThumbnailSource& source, int flavour, Bitmap& picture) const {
  picture.Clear();
  const std::filesystem::path path = EntryPath(source.uri, flavour);
  if (path.empty()) return false;
  Fd fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  struct stat st {};
  if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 ||
      static_cast<std::uint64_t>(st.st_size) > kMaxThumbnailPngBytes)
    return false;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(st.st_size));
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  std::vector<PngText> texts;
  if (!DecodeThumbnailPng(bytes.data(), bytes.size(), picture, &texts)) return false;
  bool uri = false, mtime = false, size = false;
  for (const PngText& t : texts) {
    if (t.key == "Thumb::URI") uri = t.value == source.uri;
    if (t.key == "Thumb::MTime") mtime = t.value == std::to_string(source.mtime);
    if (t.key == "Thumb::Size") size = t.value == std::to_string(source.size);
  }
  // Another picture's entry (a file moved or replaced, an MD5 shared) or
  // one of an older state of this picture is no thumbnail of it.
  if (uri && mtime && size) return true;
  picture.Clear();
  return false;
}

DesktopThumbnails::Store DesktopThumbnails::Save(const ThumbnailSource& source, int flavour, const std::uint8_t* rgb,
                                                 int width, int height, int stride, std::string* error) const {
  const char* name = FlavourName(flavour);
  if (!name || root_.empty() || !root_.is_absolute()) return Store::kSkipped;
  const std::filesystem::path root = root_.lexically_normal();
  // Through links too: the folder written into is never the delivery's.
  std::error_code ec;
  const std::filesystem::path real = std::filesystem::weakly_canonical(root / name, ec);
  if (Inside(root / name, forbidden_) || (!ec && Inside(real, forbiddenReal_))) return Store::kSkipped;
  auto fail = [error](const std::filesystem::path& path, int code) {
    if (error) *error = Failure(path, code);
    return Store::kFailed;
  };
  // The cache home may be a link of the user's own making; the thumbnails
  // folder and its flavours may not.
  std::filesystem::create_directories(root.parent_path(), ec);
  Fd home(::open(root.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (home.fd < 0) return fail(root.parent_path(), errno);
  Fd top(OpenSub(home.fd, root.filename().c_str()));
  if (top.fd < 0) return fail(root, errno);
  Fd folder(OpenSub(top.fd, name));
  if (folder.fd < 0) return fail(root / name, errno);

  std::vector<PngText> texts = {{"Thumb::URI", source.uri},
                                {"Thumb::MTime", std::to_string(source.mtime)},
                                {"Thumb::Size", std::to_string(source.size)},
                                {"Software", "zorview"}};
  const std::string png = EncodeThumbnailPng(rgb, width, height, stride, texts);
  if (png.empty()) return Store::kSkipped;

  const std::string entry = Md5Hex(source.uri) + ".png";
  static std::atomic<unsigned> serial{0};
  const std::string temporary = entry + "." + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".tmp";
  Fd out(::openat(folder.fd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (out.fd < 0) return fail(root / name / temporary, errno);
  std::size_t put = 0;
  while (put < png.size()) {
    const ssize_t n = ::write(out.fd, png.data() + put, png.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int code = n < 0 ? errno : ENOSPC;
      ::unlinkat(folder.fd, temporary.c_str(), 0);
      return fail(root / name / entry, code);
    }
    put += static_cast<std::size_t>(n);
  }
  const int closed = ::close(out.fd);
  out.fd = -1;
  if (closed != 0 || ::renameat(folder.fd, temporary.c_str(), folder.fd, entry.c_str()) != 0) {
    const int code = errno;
    ::unlinkat(folder.fd, temporary.c_str(), 0);
    return fail(root / name / entry, code);
  }
  return Store::kWritten;
}

}  // namespace zor
