#include "import/zip_writer.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "text/encoding.h"

namespace zor::test {

bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!z) return false;
  // the data must live until zip_close
  std::vector<std::string> kept;
  kept.reserve(entries.size());
  for (const ZipEntry& e : entries) {
    const zip_flags_t encoding = e.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437;
    zip_int64_t index;
    if (!e.name.empty() && e.name.back() == '/') {
      index = zip_dir_add(z, e.name.c_str(), encoding);
    } else {
      kept.push_back(e.data);
      zip_source_t* s = zip_source_buffer(z, kept.back().data(), kept.back().size(), 0);
      index = s ? zip_file_add(z, e.name.c_str(), s, encoding) : -1;
      if (index < 0 && s) zip_source_free(s);
      if (index >= 0) zip_set_file_compression(z, index, e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
      if (index >= 0 && e.encrypt) zip_file_set_encryption(z, index, ZIP_EM_AES_256, "secret");
    }
    if (index < 0) {
      zip_discard(z);
      return false;
    }
    if (e.link) zip_file_set_external_attributes(z, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777) << 16);
  }
  return zip_close(z) == 0;
}

std::vector<ZipEntry> EntriesOf(const std::filesystem::path& folder, const std::string& prefix, bool utf8,
                                bool deflate) {
  std::vector<ZipEntry> out;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const auto& f : files) {
    const std::string relative = prefix + std::filesystem::relative(f, folder).generic_string();
    ZipEntry e;
    e.name = utf8 ? relative : Utf8ToCp932(relative);
    e.data = ReadAll(f);
    e.utf8 = utf8;
    e.deflate = deflate;
    out.push_back(std::move(e));
  }
  return out;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void PatchBytes(const std::filesystem::path& path, const std::string& from, const std::string& to) {
  std::string bytes = ReadAll(path);
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size()))
    bytes.replace(at, from.size(), to);
  WriteAll(path, bytes);
}

void PatchFirstCentralSizes(const std::filesystem::path& path, std::uint32_t compressed, std::uint32_t uncompressed) {
  std::string bytes = ReadAll(path);
  const std::size_t at = bytes.find(std::string("PK\x01\x02", 4));
  if (at == std::string::npos) return;
  for (int k = 0; k < 4; ++k) {
    bytes[at + 20 + k] = static_cast<char>((compressed >> (8 * k)) & 0xFF);
    bytes[at + 24 + k] = static_cast<char>((uncompressed >> (8 * k)) & 0xFF);
  }
  WriteAll(path, bytes);
}

}  // namespace zor::test
