// A delivery's files from a ZIP archive against the same files in a folder:
// opening (the directory walked, the roots found, every picture's name
// resolved), reading every picture (stored JPEG members), and reading and
// hashing them as the inspection does, 10,000 photos.
// Goals: each within 1.3x of the folder; peak memory (run one side alone
// under /usr/bin/time -v) no more than 50 MB above the folder's.
// The delivery is made once under $ZOR_BENCH_DIR (default
// /tmp/zor-archive-bench) and kept for later runs.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "import/delivery_source.h"
#include "inspect/sha256.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 10'000;
constexpr std::size_t kPhotoBytes = 48 * 1024;

std::string Name(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "PHOTO/PIC/P%07d.JPG", i + 1);
  return name;
}

const fs::path& Dir() {
  static const fs::path dir = [] {
    const char* env = std::getenv("ZOR_BENCH_DIR");
    fs::path d = env && *env ? fs::path(env) : fs::path("/tmp/zor-archive-bench");
    if (fs::exists(d / "delivery.zip")) return d;
    fs::create_directories(d / "folder/PHOTO/PIC");
    std::mt19937 random(7);
    std::string bytes(kPhotoBytes, '\0');
    for (int i = 0; i < kPhotos; ++i) {
      for (char& c : bytes) c = static_cast<char>(random());
      bytes[0] = '\xFF';
      bytes[1] = '\xD8';
      std::ofstream(d / "folder" / Name(i), std::ios::binary) << bytes;
    }
    std::ofstream(d / "folder/INDEX_C.XML") << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<constdata/>\n";
    std::ofstream(d / "folder/PHOTO/PHOTO.XML") << "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<photodata/>\n";
    int error = 0;
    zip_t* z = zip_open((d / "delivery.zip.part").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto& e : fs::recursive_directory_iterator(d / "folder")) {
      if (!e.is_regular_file()) continue;
      const std::string name = "工事/" + fs::relative(e.path(), d / "folder").generic_string();
      zip_source_t* s = zip_source_file(z, e.path().c_str(), 0, -1);
      const zip_int64_t index = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
      zip_set_file_compression(z, index, ZIP_CM_STORE, 0);
    }
    zip_close(z);
    fs::rename(d / "delivery.zip.part", d / "delivery.zip");
    return d;
  }();
  return dir;
}

void BM_OpenFolder(benchmark::State& state) {
  Dir();
  for (auto _ : state) {
    zor::FolderSource source((Dir() / "folder").string());
    benchmark::DoNotOptimize(source.List().size());
    for (int i = 0; i < kPhotos; ++i) benchmark::DoNotOptimize(source.Find(Name(i)));
  }
}
BENCHMARK(BM_OpenFolder)->Unit(benchmark::kMillisecond);

void BM_OpenArchive(benchmark::State& state) {
  Dir();
  for (auto _ : state) {
    std::vector<zor::ArchiveProblem> problems;
    std::shared_ptr<zor::ZipArchive> archive = zor::ZipArchive::OpenFile((Dir() / "delivery.zip").string(), problems);
    const auto roots = zor::FindDeliveryRoots(*archive);
    zor::ArchiveSource source(archive, roots.at(0).folder);
    benchmark::DoNotOptimize(source.List().size());
    for (int i = 0; i < kPhotos; ++i) benchmark::DoNotOptimize(source.Find(Name(i)));
  }
}
BENCHMARK(BM_OpenArchive)->Unit(benchmark::kMillisecond);

// hash: each picture's SHA-256 as the inspection takes it, so that the
// archive's cost shows against the work a verb does with the bytes.
void ReadAll(zor::DeliverySource& source, benchmark::State& state, bool hash = false) {
  std::size_t total = 0;
  std::string why;
  for (int i = 0; i < kPhotos; ++i) {
    const auto bytes = source.Read(Name(i), &why);
    if (!bytes) state.SkipWithError(why.c_str());
    total += bytes ? bytes->size() : 0;
    if (bytes && hash) benchmark::DoNotOptimize(zor::Sha256Hex(bytes->data(), bytes->size()));
  }
  benchmark::DoNotOptimize(total);
  state.counters["MB"] = static_cast<double>(total) / (1024 * 1024);
}

void BM_ReadFolder(benchmark::State& state) {
  zor::FolderSource source((Dir() / "folder").string());
  for (auto _ : state) ReadAll(source, state);
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

void BM_ReadArchive(benchmark::State& state) {
  std::vector<zor::ArchiveProblem> problems;
  std::shared_ptr<zor::ZipArchive> archive = zor::ZipArchive::OpenFile((Dir() / "delivery.zip").string(), problems);
  zor::ArchiveSource source(archive, "工事/");
  for (auto _ : state) ReadAll(source, state);
}
BENCHMARK(BM_ReadArchive)->Unit(benchmark::kMillisecond);

void BM_HashFolder(benchmark::State& state) {
  zor::FolderSource source((Dir() / "folder").string());
  for (auto _ : state) ReadAll(source, state, true);
}
BENCHMARK(BM_HashFolder)->Unit(benchmark::kMillisecond);

void BM_HashArchive(benchmark::State& state) {
  std::vector<zor::ArchiveProblem> problems;
  std::shared_ptr<zor::ZipArchive> archive = zor::ZipArchive::OpenFile((Dir() / "delivery.zip").string(), problems);
  zor::ArchiveSource source(archive, "工事/");
  for (auto _ : state) ReadAll(source, state, true);
}
BENCHMARK(BM_HashArchive)->Unit(benchmark::kMillisecond);

}  // namespace
