// Thumbnails of pictures whose decoders run contained: 200 SVG photos and
// 200 TIFF photos (ZOR_BENCH_PHOTOS), as the photo list decodes them, one
// after the other and on two threads (through a pool of two picture
// workers), and through the program's front end (one worker).
//
// The pictures are made once in $TMPDIR/zor_contained_bench and reused. Half
// of the SVG photos are drawings (paths, gradients, text), half carry a
// 1280 x 960 JPEG, as a camera's SVG photo does; the TIFF photos are
// 1600 x 1200, uncompressed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../tests/images/sample_pictures.h"
#include "images/image_kit.h"
#include "images/jpeg_encode.h"
#include "images/photo_loader.h"
#include "test_workers.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

int PhotoCount() {
  const char* env = std::getenv("ZOR_BENCH_PHOTOS");
  const int n = env ? std::atoi(env) : 200;
  return n > 0 ? n : 200;
}

fs::path Folder() { return fs::temp_directory_path() / "zor_contained_bench"; }

std::string Base64(const samples::Bytes& bytes) {
  static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::uint32_t n =
        (bytes[i] << 16) | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) | (i + 2 < bytes.size() ? bytes[i + 2] : 0);
    out += kAlphabet[(n >> 18) & 63];
    out += kAlphabet[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[n & 63] : '=';
  }
  return out;
}

std::string DrawingSvg(int seed) {
  std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='1600' height='1200' viewBox='0 0 1600 1200'>"
      "<defs><linearGradient id='g' x1='0' y1='0' x2='1' y2='1'><stop offset='0' stop-color='#3a6'/>"
      "<stop offset='1' stop-color='#fd8'/></linearGradient></defs>"
      "<rect width='1600' height='1200' fill='url(#g)'/>";
  for (int i = 0; i < 300; ++i) {
    const int x = (i * 97 + seed * 31) % 1600;
    const int y = (i * 53 + seed * 17) % 1200;
    svg += "<path d='M" + std::to_string(x) + " " + std::to_string(y) + " l40 10 l-10 40 z' fill='#" +
           std::to_string(100 + (i * 7) % 900) + "' stroke='#000' stroke-width='2'/>";
  }
  svg += "<text x='80' y='1100' font-size='64'>No." + std::to_string(seed) + "</text></svg>";
  return svg;
}

std::string PhotoSvg(int seed) {
  const Bitmap photo = samples::Pattern(1280 + seed % 8, 960);
  const std::string jpeg = Base64(EncodeJpegBytes(photo, 85));
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='1280' "
         "height='960'><image width='1280' height='960' xlink:href='data:image/jpeg;base64," +
         jpeg + "'/></svg>";
}

const std::vector<fs::path>& Pictures(const char* kind) {
  static std::vector<fs::path> svgs, tiffs;
  std::vector<fs::path>& list = std::string(kind) == "SVG" ? svgs : tiffs;
  if (!list.empty()) return list;
  fs::create_directories(Folder());
  for (int i = 0; i < PhotoCount(); ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "P%07d.%s", i + 1, kind);
    const fs::path path = Folder() / name;
    if (!fs::exists(path)) {
      if (&list == &svgs) {
        const std::string text = i % 2 ? PhotoSvg(i) : DrawingSvg(i);
        samples::WriteText(path, text);
      } else {
        WriteImageFile(samples::Pattern(1600, 1200 + i % 4), path, "TIFF");
      }
    }
    list.push_back(path);
  }
  return list;
}

// One iteration = every picture of the kind once: the time is per picture.
void Thumbnails(benchmark::State& state, const char* kind, int threads) {
  const std::vector<fs::path>& pictures = Pictures(kind);
  int failed = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    std::vector<int> failures(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        Bitmap bitmap;
        for (std::size_t i = static_cast<std::size_t>(t); i < pictures.size(); i += static_cast<std::size_t>(threads))
          if (!LoadThumbnailBitmap(bitmap, pictures[i], 140, test::Workers())) ++failures[static_cast<std::size_t>(t)];
      });
    for (std::thread& t : pool) t.join();
    for (int f : failures) failed += f;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds / static_cast<double>(pictures.size()));
  }
  state.counters["pictures"] = static_cast<double>(pictures.size());
  state.counters["failed"] = failed;
}

void BM_SvgThumbnails(benchmark::State& state) { Thumbnails(state, "SVG", static_cast<int>(state.range(0))); }
BENCHMARK(BM_SvgThumbnails)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TiffThumbnails(benchmark::State& state) { Thumbnails(state, "TIF", static_cast<int>(state.range(0))); }
BENCHMARK(BM_TiffThumbnails)->Arg(1)->Arg(2)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

fs::path Zorview() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "zorview"; }

// zorview --thumbnail 140 over every picture of the kind, one process.
void Front(benchmark::State& state, const char* kind) {
  if (!fs::exists(Zorview())) return state.SkipWithError("zorview not built");
  std::string command = "'" + Zorview().string() + "' --thumbnail 140";
  for (const fs::path& p : Pictures(kind)) command += " '" + p.string() + "'";
  command += " >/dev/null 2>&1";
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) return state.SkipWithError("zorview --thumbnail failed");
    state.SetIterationTime(seconds / static_cast<double>(Pictures(kind).size()));
  }
}

void BM_ZorviewSvgThumbnails(benchmark::State& state) { Front(state, "SVG"); }
BENCHMARK(BM_ZorviewSvgThumbnails)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_ZorviewTiffThumbnails(benchmark::State& state) { Front(state, "TIF"); }
BENCHMARK(BM_ZorviewTiffThumbnails)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zor
