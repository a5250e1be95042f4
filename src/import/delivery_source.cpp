#include "import/delivery_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "app/folders.h"
#include "app/regular_file.h"
#include "text/encoding.h"
#include "xml/byte_stream.h"
#include "xml/own_tokenizer.h"
#include "xml/xml_prolog.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A folder's walk stops here, as the check's walk does.
constexpr std::size_t kMaxListed = 2'000'000;
constexpr int kMaxListDepth = 32;
// An index read only for its work name.
constexpr std::uint64_t kMaxIndexBytes = 64ull * 1024 * 1024;

std::string WithSlash(std::string s) {
  if (!s.empty() && s.back() != '/') s += '/';
  return s;
}

std::string LastOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ParentOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The first 工事名称 or 業務名称 of an index, as UTF-8.
std::string WorkNameOf(const std::vector<std::uint8_t>& bytes) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const bool utf8 =
      ReadXmlProlog(text.substr(0, std::min(text.size(), kXmlPrologBytes))).encoding == XmlEncoding::kUtf8;
  TXMLTreeView view;
  ByteStream in(text);
  RunOwnTokenizer(view, in);  // a tree cut short still names its work
  const std::string construction = utf8 ? std::string("工事名称") : Sj("工事名称");
  const std::string services = utf8 ? std::string("業務名称") : Sj("業務名称");
  for (const XmlNode& node : view.Nodes()) {
    if (node.Text != construction && node.Text != services) continue;
    const std::string& value = NodeValue(node);
    return utf8 ? value : Cp932ToUtf8(value);
  }
  return {};
}

}  // namespace

FolderSource::FolderSource(std::string root) : root_(WithSlash(std::move(root))) {}

std::optional<std::string> FolderSource::Find(const std::string& relative) {
  const auto components = DeliveryNameComponentsUtf8(relative);
  if (!components || components->empty()) return std::nullopt;
  const std::optional<std::string> found = finder_.FindFile(root_, *components);
  if (!found || found->compare(0, root_.size(), root_) != 0) return std::nullopt;
  return found->substr(root_.size());
}

std::optional<std::vector<std::uint8_t>> FolderSource::Read(const std::string& relative, std::string* reason,
                                                            std::uint64_t maxBytes) {
  auto fail = [&](std::string why) -> std::optional<std::vector<std::uint8_t>> {
    if (reason) *reason = std::move(why) + ": " + relative;
    return std::nullopt;
  };
  const std::optional<std::string> name = Find(relative);
  if (!name) return fail(finder_.LastWasOutside() ? "フォルダの外を指すため読み込めません" : "ファイルがありません");
  RegularFile file{fs::path(root_ + *name)};
  if (!file.Open()) return fail(std::string("ファイルを開けません（") + std::strerror(errno) + "）");
  if (file.Size() > maxBytes) return fail("ファイルが大きすぎるため読み込めません");
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.Size()));
  std::size_t at = 0;
  while (at < bytes.size()) {
    const long got = file.Read(bytes.data() + at, bytes.size() - at);
    if (got < 0) return fail(std::string("ファイルを読めません（") + std::strerror(errno) + "）");
    if (got == 0) break;
    at += static_cast<std::size_t>(got);
  }
  bytes.resize(at);  // a file cut short meanwhile gives what it holds
  return bytes;
}

std::vector<SourceEntry> FolderSource::List() {
  std::vector<SourceEntry> out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator() && out.size() < kMaxListed; it.increment(ec)) {
    const fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    if (it.depth() >= kMaxListDepth) it.disable_recursion_pending();
    if (!fs::is_regular_file(st) && !fs::is_directory(st)) continue;  // links and devices are no delivery files
    SourceEntry e;
    e.relative = fs::relative(it->path(), root_, ec).generic_string();
    e.folder = fs::is_directory(st);
    if (!e.folder) e.size = it->file_size(ec);
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(), [](const SourceEntry& a, const SourceEntry& b) { return a.relative < b.relative; });
  return out;
}

ArchiveSource::ArchiveSource(std::shared_ptr<ZipArchive> archive, std::string root)
    : archive_(std::move(archive)), root_(WithSlash(std::move(root))) {}

std::string ArchiveSource::Describe() const { return archive_->Path() + ": " + (root_.empty() ? "/" : root_); }

std::optional<std::string> ArchiveSource::Find(const std::string& relative) {
  const auto components = DeliveryNameComponentsUtf8(relative);
  if (!components || components->empty()) return std::nullopt;
  const ArchiveMember* m = archive_->Find(root_ + JoinedName(*components), true);
  // matched ignoring case, the member must still lie below the root as stored
  if (!m || m->path.size() <= root_.size() || FileNameKey(m->path.substr(0, root_.size())) != FileNameKey(root_))
    return std::nullopt;
  return m->path.substr(root_.size());
}

std::optional<std::vector<std::uint8_t>> ArchiveSource::Read(const std::string& relative, std::string* reason,
                                                             std::uint64_t maxBytes) {
  const std::optional<std::string> name = Find(relative);
  if (!name) {
    if (reason) *reason = "ファイルがありません: " + relative;
    return std::nullopt;
  }
  ArchiveProblem problem;
  auto bytes = archive_->Read(*archive_->Find(root_ + *name), &problem, maxBytes);
  if (!bytes) {
    if (problem.kind == ArchiveProblemKind::kChanged) changed_ = true;
    if (reason) *reason = ArchiveProblemText(problem);
  }
  return bytes;
}

std::vector<SourceEntry> ArchiveSource::List() {
  std::set<std::string> folders;
  std::vector<SourceEntry> out;
  for (const ArchiveMember& m : archive_->Members()) {
    if (m.path.empty() || m.path.size() <= root_.size() || m.path.compare(0, root_.size(), root_) != 0) continue;
    const std::string relative = m.path.substr(root_.size());
    // every folder above it, also when the archive lists none
    for (std::size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
      folders.insert(relative.substr(0, slash));
    if (m.name.folder) {
      folders.insert(relative);
      continue;
    }
    // a refused member is listed too: the check names what the delivery holds
    out.push_back({relative, false, m.size});
  }
  for (const std::string& f : folders) out.push_back({f, true, 0});
  std::sort(out.begin(), out.end(), [](const SourceEntry& a, const SourceEntry& b) { return a.relative < b.relative; });
  return out;
}

std::vector<ArchiveRoot> FindDeliveryRoots(ZipArchive& archive) {
  const std::string indexC = FileNameKey("INDEX_C.XML");
  const std::string indexD = FileNameKey("INDEX_D.XML");
  const std::string photoXml = FileNameKey("PHOTO.XML");
  const std::string photo = FileNameKey("PHOTO");
  std::vector<ArchiveRoot> indexed;
  std::vector<ArchiveRoot> photoOnly;
  for (const ArchiveMember& m : archive.Members()) {
    if (!m.Usable() || m.name.folder || m.path.empty()) continue;
    const std::string last = FileNameKey(LastOf(m.path));
    const std::string folder = ParentOf(m.path);
    if (last == indexC || last == indexD) {
      auto same =
          std::find_if(indexed.begin(), indexed.end(), [&](const ArchiveRoot& r) { return r.folder == folder; });
      if (same == indexed.end()) {
        indexed.push_back({folder, LastOf(m.path), {}});
      } else if (last == indexC && FileNameKey(same->entry) == indexD) {
        same->entry = LastOf(m.path);  // the construction index is read first, as in a folder
      }
    } else if (last == photoXml && !folder.empty() &&
               FileNameKey(LastOf(folder.substr(0, folder.size() - 1))) == photo) {
      const std::string parent = ParentOf(folder.substr(0, folder.size() - 1));
      photoOnly.push_back({parent, m.path.substr(parent.size()), {}});
    }
  }
  for (const ArchiveRoot& p : photoOnly) {
    const bool belongs = std::any_of(indexed.begin(), indexed.end(), [&](const ArchiveRoot& r) {
      return p.folder.size() >= r.folder.size() &&
             FileNameKey(p.folder.substr(0, r.folder.size())) == FileNameKey(r.folder);
    });
    if (!belongs) indexed.push_back(p);
  }
  std::sort(indexed.begin(), indexed.end(),
            [](const ArchiveRoot& a, const ArchiveRoot& b) { return a.folder < b.folder; });
  for (ArchiveRoot& r : indexed) {
    if (FileNameKey(r.entry) != indexC && FileNameKey(r.entry) != indexD) continue;
    const ArchiveMember* m = archive.Find(r.folder + r.entry);
    if (!m) continue;
    if (auto bytes = archive.Read(*m, nullptr, kMaxIndexBytes)) r.work = WorkNameOf(*bytes);
  }
  return indexed;
}

}  // namespace zor
