// Where the files of a delivery come from: a folder on disk, or a folder
// inside a ZIP archive read in place. Everything that opens a file of the
// delivery asks its source by the delivery-relative name ('/'-separated,
// UTF-8, as PHOTO.XML and the index name it), and gets the file's bytes or
// nothing and a reason. Names are matched ignoring case and the 〜/～ pairs
// (FileNameKey), an exact match first, in both sources alike.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "import/archive/zip_archive.h"
#include "import/delivery_files.h"

namespace zor {

struct SourceEntry {
  std::string relative;  // from the delivery's root, '/'-separated, as stored
  bool folder = false;
  std::uint64_t size = 0;
};

class DeliverySource {
 public:
  virtual ~DeliverySource() = default;
  // What the window's title and status line name (UTF-8): the folder, or
  // the archive and the root inside it ("a.zip: 工事/").
  virtual std::string Describe() const = 0;
  // The name under which the source holds the file meant by relative, or
  // nothing when there is no such regular file inside the delivery.
  virtual std::optional<std::string> Find(const std::string& relative) = 0;
  // The bytes of that file, at most maxBytes; nothing and *reason (UTF-8,
  // one line) when it is absent, too large or cannot be read.
  virtual std::optional<std::vector<std::uint8_t>> Read(const std::string& relative, std::string* reason,
                                                        std::uint64_t maxBytes = kMaxMemberBytes) = 0;
  // Every folder and file below the root, in a stable order (folders of the
  // archive that only its members' names imply included).
  virtual std::vector<SourceEntry> List() = 0;
};

// A delivery folder: files found through DeliveryFileFinder (links leading
// out of the folder refused), regular files only, opened without blocking.
class FolderSource : public DeliverySource {
 public:
  // root: an existing folder (UTF-8), with or without a trailing '/'.
  explicit FolderSource(std::string root);
  std::string Describe() const override { return root_; }
  std::optional<std::string> Find(const std::string& relative) override;
  std::optional<std::vector<std::uint8_t>> Read(const std::string& relative, std::string* reason,
                                                std::uint64_t maxBytes = kMaxMemberBytes) override;
  std::vector<SourceEntry> List() override;

 private:
  std::string root_;  // ends in '/'
  DeliveryFileFinder finder_;
};

// A folder inside an archive (root: the members' common prefix, '/'-ended,
// empty for the top). The archive is shared: several roots may be opened
// from one archive.
class ArchiveSource : public DeliverySource {
 public:
  ArchiveSource(std::shared_ptr<ZipArchive> archive, std::string root);
  std::string Describe() const override;
  std::optional<std::string> Find(const std::string& relative) override;
  std::optional<std::vector<std::uint8_t>> Read(const std::string& relative, std::string* reason,
                                                std::uint64_t maxBytes = kMaxMemberBytes) override;
  std::vector<SourceEntry> List() override;
  ZipArchive& Archive() { return *archive_; }
  // The last read refused because the archive changed on disk: the window
  // asks to open it again.
  bool ArchiveChanged() const { return changed_; }

 private:
  std::shared_ptr<ZipArchive> archive_;
  std::string root_;
  bool changed_ = false;
};

// A delivery root inside an archive: the folder holding INDEX_C.XML or
// INDEX_D.XML, or the folder whose PHOTO/PHOTO.XML stands without an index.
struct ArchiveRoot {
  std::string folder;  // '/'-ended, empty for the archive's top (UTF-8, as stored)
  std::string entry;   // the entry file inside it ("INDEX_C.XML", "PHOTO/PHOTO.XML"), as stored
  std::string work;    // the index's 工事名称 or 業務名称 (UTF-8), empty when it has none
};

// Every root of the archive, in the order of the members' names. A PHOTO.XML
// below a root that has an index belongs to that root.
std::vector<ArchiveRoot> FindDeliveryRoots(ZipArchive& archive);

}  // namespace zor
