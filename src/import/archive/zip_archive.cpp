#include "import/archive/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

#include "app/folders.h"
#include "app/regular_file.h"
#include "import/archive/archive_end.h"

namespace zor {
namespace {

// Members are unpacked in pieces of this size, so that a member claiming a
// size it does not have costs no more memory than it holds.
constexpr std::size_t kReadPiece = 1 << 20;

std::int64_t MtimeNs(const struct stat& st) {
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

ArchiveProblemKind OpenErrorKind(int code) {
  switch (code) {
    case ZIP_ER_NOZIP:
      return ArchiveProblemKind::kNotArchive;
    case ZIP_ER_MULTIDISK:
      return ArchiveProblemKind::kSplit;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_MEMORY:
      return ArchiveProblemKind::kUnreadableFile;
    default:
      return ArchiveProblemKind::kDamaged;
  }
}

std::string ErrorText(zip_error_t* error) {
  const char* text = zip_error_strerror(error);
  return text ? text : "";
}

std::string Key(const std::vector<std::string>& components) {
  std::string key;
  for (const std::string& c : components) {
    if (!key.empty()) key += '/';
    key += FileNameKey(c);
  }
  return key;
}

std::string KeyOfPath(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (char ch : path) {
    if (ch == '/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  if (!part.empty()) parts.push_back(part);
  return Key(parts);
}

// A Unix link, device, FIFO or socket by the member's external attributes.
bool IsSpecial(zip_t* z, zip_uint64_t index) {
  zip_uint8_t opsys = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0) return false;
  if (opsys != ZIP_OPSYS_UNIX) return false;
  const mode_t mode = (attributes >> 16) & S_IFMT;
  return mode != 0 && mode != S_IFREG && mode != S_IFDIR;
}

bool TooManyDeclared(std::optional<std::uint64_t> declared, const std::string& path,
                     std::vector<ArchiveProblem>& problems) {
  if (!declared || *declared <= kMaxArchiveMembers) return false;
  problems.push_back({ArchiveProblemKind::kTooManyMembers, path, std::to_string(*declared), {}});
  return true;
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::OpenFile(const std::string& path, std::vector<ArchiveProblem>& problems) {
  RegularFile file{std::filesystem::path(path)};
  if (!file.Open()) {
    problems.push_back({ArchiveProblemKind::kUnreadableFile, path, {}, std::strerror(errno)});
    return nullptr;
  }
  const int fd = file.Release();
  // RegularFile opens without blocking; libzip reads with blocking calls.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat st {};
  const int statFd = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (statFd < 0 || ::fstat(fd, &st) != 0) {
    problems.push_back({ArchiveProblemKind::kUnreadableFile, path, {}, std::strerror(errno)});
    if (statFd >= 0) ::close(statFd);
    ::close(fd);
    return nullptr;
  }
  if (st.st_size == 0) {
    problems.push_back({ArchiveProblemKind::kEmpty, path, {}, {}});
    ::close(statFd);
    ::close(fd);
    return nullptr;
  }
  // libzip holds the whole directory in memory: an archive declaring more
  // members than this program reads is refused before.
  const ArchiveBytesAt at = [fd](std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t done = 0;
    while (done < count) {
      const ssize_t got = ::pread(fd, out.data() + done, count - done, static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<std::size_t>(got);
    }
    out.resize(done);
    return done == count;
  };
  if (TooManyDeclared(DeclaredMemberCount(at, static_cast<std::uint64_t>(st.st_size)), path, problems)) {
    ::close(statFd);
    ::close(fd);
    return nullptr;
  }
  int code = 0;
  zip_t* z = zip_fdopen(fd, ZIP_RDONLY, &code);
  if (!z) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    problems.push_back({OpenErrorKind(code), path, {}, ErrorText(&error)});
    zip_error_fini(&error);
    ::close(statFd);
    ::close(fd);
    return nullptr;
  }
  const std::size_t first = problems.size();
  std::unique_ptr<ZipArchive> archive = Walk(z, problems);
  // the archive's own problems are named by its path
  for (std::size_t i = first; i < problems.size(); ++i)
    if (problems[i].kind == ArchiveProblemKind::kEmpty || problems[i].kind == ArchiveProblemKind::kTooManyMembers)
      problems[i].name = path;
  if (!archive) {
    ::close(statFd);
    return nullptr;
  }
  archive->path_ = path;
  archive->statFd_ = statFd;
  archive->device_ = st.st_dev;
  archive->inode_ = st.st_ino;
  archive->size_ = st.st_size;
  archive->mtimeNs_ = MtimeNs(st);
  return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::OpenBytes(std::vector<std::uint8_t> bytes,
                                                  std::vector<ArchiveProblem>& problems) {
  if (bytes.empty()) {
    problems.push_back({ArchiveProblemKind::kEmpty, {}, {}, {}});
    return nullptr;
  }
  const ArchiveBytesAt at = [&bytes](std::uint64_t offset, std::size_t count, std::string& out) {
    if (offset > bytes.size() || count > bytes.size() - offset) return false;
    out.assign(reinterpret_cast<const char*>(bytes.data()) + offset, count);
    return true;
  };
  if (TooManyDeclared(DeclaredMemberCount(at, bytes.size()), {}, problems)) return nullptr;
  auto held = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(held->data(), held->size(), 0, &error);
  zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!z) {
    problems.push_back({OpenErrorKind(zip_error_code_zip(&error)), {}, {}, ErrorText(&error)});
    if (source) zip_source_free(source);
    zip_error_fini(&error);
    return nullptr;
  }
  zip_error_fini(&error);
  std::unique_ptr<ZipArchive> archive = Walk(z, problems);
  if (archive) archive->bytes_ = std::move(*held);  // the buffer's storage moves with it
  return archive;
}

std::unique_ptr<ZipArchive> ZipArchive::Walk(zip_t* z, std::vector<ArchiveProblem>& problems) {
  const zip_int64_t count = zip_get_num_entries(z, 0);
  if (count <= 0) {
    problems.push_back({ArchiveProblemKind::kEmpty, {}, {}, {}});
    zip_discard(z);
    return nullptr;
  }
  if (static_cast<std::uint64_t>(count) > kMaxArchiveMembers) {
    problems.push_back({ArchiveProblemKind::kTooManyMembers, {}, std::to_string(count), {}});
    zip_discard(z);
    return nullptr;
  }
  std::unique_ptr<ZipArchive> archive(new ZipArchive());
  archive->zip_ = z;
  archive->members_.reserve(static_cast<std::size_t>(count));
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z, i, ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) continue;
    const char* raw = st.name;
    // The strict reading converts a name without the UTF-8 flag from code
    // page 437, so it equals the raw bytes only when the flag is set (or
    // the name is ASCII, where the choice does not matter).
    const char* strict = zip_get_name(z, i, ZIP_FL_ENC_STRICT);
    const bool utf8Flag = strict && std::strcmp(raw, strict) == 0;
    ArchiveMember m;
    m.index = i;
    m.name = DecodeMemberName(raw, utf8Flag);
    m.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    m.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
    auto refuse = [&](ArchiveProblemKind kind) {
      m.refused = kind;
      problems.push_back({kind, m.name.shown, {}, {}});
    };
    if (!m.name.decoded) {
      refuse(ArchiveProblemKind::kUndecodedName);
    } else if (m.name.unsafe) {
      refuse(ArchiveProblemKind::kUnsafeName);
    } else if (m.name.components.empty()) {
      m.refused = ArchiveProblemKind::kUnsafeName;  // "/" or "./": nothing to name
    } else if (m.name.folder) {
      m.path = JoinedName(m.name.components);
    } else {
      m.path = JoinedName(m.name.components);
      const bool method = (st.valid & ZIP_STAT_COMP_METHOD) && zip_compression_method_supported(st.comp_method, 0);
      if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        refuse(ArchiveProblemKind::kEncrypted);
      else if (IsSpecial(z, i))
        refuse(ArchiveProblemKind::kNotRegular);
      else if (!method)
        refuse(ArchiveProblemKind::kMethod);
      else if (m.size > kMaxMemberBytes)
        refuse(ArchiveProblemKind::kTooLarge);
      else if (m.size > 0 && (m.compressedSize == 0 || m.size / m.compressedSize > kMaxMemberRatio ||
                              (m.size / m.compressedSize == kMaxMemberRatio && m.size % m.compressedSize != 0)))
        refuse(ArchiveProblemKind::kBomb);
    }
    const std::size_t at = archive->members_.size();
    if (!m.path.empty() && !m.name.folder && m.Usable()) {
      auto [it, added] = archive->byPath_.emplace(m.path, at);
      if (!added) {
        m.refused = ArchiveProblemKind::kDuplicate;
        problems.push_back(
            {ArchiveProblemKind::kDuplicate, m.name.shown, archive->members_[it->second].name.shown, {}});
      } else {
        archive->byKey_.emplace(Key(m.name.components), at);
      }
    }
    if (!m.path.empty() && m.Usable()) {
      // every folder above the member, and the member itself when a folder
      std::string folder;
      std::vector<std::string> parts;
      const std::size_t folders = m.name.folder ? m.name.components.size() : m.name.components.size() - 1;
      for (std::size_t k = 0; k < folders; ++k) {
        if (!folder.empty()) folder += '/';
        folder += m.name.components[k];
        parts.push_back(m.name.components[k]);
        archive->folders_.emplace(folder, true);
        archive->folders_.emplace('\1' + Key(parts), true);
      }
    }
    archive->members_.push_back(std::move(m));
  }
  return archive;
}

ZipArchive::~ZipArchive() {
  if (zip_) zip_discard(zip_);
  if (statFd_ >= 0) ::close(statFd_);
}

const ArchiveMember* ZipArchive::Find(const std::string& path, bool ignoreCase) const {
  if (auto it = byPath_.find(path); it != byPath_.end()) return &members_[it->second];
  if (!ignoreCase) return nullptr;
  if (auto it = byKey_.find(KeyOfPath(path)); it != byKey_.end()) return &members_[it->second];
  return nullptr;
}

bool ZipArchive::HasFolder(const std::string& path, bool ignoreCase) const {
  std::string trimmed = path;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  if (trimmed.empty()) return true;
  if (folders_.count(trimmed)) return true;
  return ignoreCase && folders_.count('\1' + KeyOfPath(trimmed));
}

bool ZipArchive::Changed() {
  const std::lock_guard<std::mutex> lock(mutex_);
  return ChangedLocked();
}

bool ZipArchive::ChangedLocked() {
  if (changed_ || path_.empty()) return changed_;
  struct stat now {};
  struct stat atPath {};
  if (::fstat(statFd_, &now) != 0 || now.st_size != size_ || MtimeNs(now) != mtimeNs_ ||
      ::stat(path_.c_str(), &atPath) != 0 || atPath.st_dev != device_ || atPath.st_ino != inode_)
    changed_ = true;
  return changed_;
}

std::optional<std::vector<std::uint8_t>> ZipArchive::Read(const ArchiveMember& member, ArchiveProblem* problem,
                                                          std::uint64_t maxBytes) {
  auto fail = [&](ArchiveProblemKind kind, std::string detail = {}) -> std::optional<std::vector<std::uint8_t>> {
    if (problem) *problem = {kind, kind == ArchiveProblemKind::kChanged ? path_ : member.name.shown, {}, detail};
    return std::nullopt;
  };
  if (!member.Usable()) return fail(member.refused);
  if (member.name.folder) return fail(ArchiveProblemKind::kNotRegular);
  if (member.size > maxBytes) return fail(ArchiveProblemKind::kTooLarge);
  const std::lock_guard<std::mutex> lock(mutex_);
  if (ChangedLocked()) return fail(ArchiveProblemKind::kChanged);
  zip_file_t* f = zip_fopen_index(zip_, member.index, 0);
  if (!f) {
    zip_error_t* error = zip_get_error(zip_);
    const int code = zip_error_code_zip(error);
    const std::string text = ErrorText(error);
    zip_error_clear(zip_);
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
      return fail(ArchiveProblemKind::kEncrypted, text);
    if (code == ZIP_ER_COMPNOTSUPP) return fail(ArchiveProblemKind::kMethod, text);
    return fail(ArchiveProblemKind::kDamaged, text);
  }
  std::vector<std::uint8_t> bytes;
  bool failed = false;
  std::string text;
  for (;;) {
    // one byte beyond the stated size is asked for: data longer than the
    // directory says is damage, and is not read on
    const std::uint64_t limit = member.size + 1;
    if (bytes.size() >= limit) break;
    const std::size_t piece = static_cast<std::size_t>(std::min<std::uint64_t>(kReadPiece, limit - bytes.size()));
    const std::size_t at = bytes.size();
    bytes.resize(at + piece);
    const zip_int64_t got = zip_fread(f, bytes.data() + at, piece);
    if (got < 0) {
      failed = true;
      text = ErrorText(zip_file_get_error(f));
      bytes.resize(at);
      break;
    }
    bytes.resize(at + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  zip_fclose(f);
  if (failed || bytes.size() != member.size) return fail(ArchiveProblemKind::kDamaged, text);
  // The file may have changed while it was read.
  if (ChangedLocked()) return fail(ArchiveProblemKind::kChanged);
  return bytes;
}

}  // namespace zor
