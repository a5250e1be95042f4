// Archives for the tests, written with libzip: names stored as given (code
// page 932 without the UTF-8 flag, or UTF-8 with it), stored or deflated,
// and a few ways of damaging the bytes afterwards.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zor::test {

struct ZipEntry {
  std::string name;  // the bytes stored; a trailing '/' makes a folder
  std::string data;
  bool utf8 = false;     // set the UTF-8 flag
  bool deflate = true;   // else stored
  bool link = false;     // a Unix symbolic link
  bool encrypt = false;  // AES-256 with a password
};

// Writes the entries into a new archive at path; false when libzip failed.
bool WriteZip(const std::filesystem::path& path, const std::vector<ZipEntry>& entries);

// Every file below folder (recursively) as entries, named prefix + the path
// relative to folder; names are converted to code page 932 unless utf8.
std::vector<ZipEntry> EntriesOf(const std::filesystem::path& folder, const std::string& prefix, bool utf8,
                                bool deflate = true);

std::string ReadAll(const std::filesystem::path& path);
void WriteAll(const std::filesystem::path& path, const std::string& bytes);

// Replaces every occurrence of from by to (same length) in the file.
void PatchBytes(const std::filesystem::path& path, const std::string& from, const std::string& to);

// Sets the sizes of the central directory's first entry.
void PatchFirstCentralSizes(const std::filesystem::path& path, std::uint32_t compressed, std::uint32_t uncompressed);

}  // namespace zor::test
