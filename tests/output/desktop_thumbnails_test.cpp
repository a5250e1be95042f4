// The desktop's thumbnail cache: its PNGs read as outside input, its names,
// the check that an entry is the picture's, and writing it safely.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "images/thumbnail_png.h"
#include "output/desktop_thumbnails.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

// A PNG made chunk by chunk, so that a test can break any part of it.
std::string Chunk(const std::string& type, const std::string& data) {
  std::string out;
  const auto put32 = [&out](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
  };
  put32(static_cast<std::uint32_t>(data.size()));
  const std::string body = type + data;
  out += body;
  put32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
  return out;
}

std::string Ihdr(std::uint32_t w, std::uint32_t h, int depth, int colour) {
  std::string d;
  for (std::uint32_t v : {w, h})
    for (int shift = 24; shift >= 0; shift -= 8) d += static_cast<char>((v >> shift) & 0xFF);
  d += static_cast<char>(depth);
  d += static_cast<char>(colour);
  d += std::string(3, '\0');
  return Chunk("IHDR", d);
}

std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(raw.size());
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), raw.size());
  out.resize(size);
  return out;
}

const std::string kSignature("\x89PNG\r\n\x1a\n", 8);

// One RGBA pixel row per line, filter byte 0.
std::string RgbaPng(int w, int h, const std::string& pixel, const std::string& extra = {}) {
  std::string raw;
  for (int y = 0; y < h; ++y) {
    raw += '\0';
    for (int x = 0; x < w; ++x) raw += pixel;
  }
  return kSignature + Ihdr(w, h, 8, 6) + extra + Chunk("IDAT", Deflate(raw)) + Chunk("IEND", "");
}

bool Decode(const std::string& png, Bitmap& picture, std::vector<PngText>* texts = nullptr) {
  return DecodeThumbnailPng(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), picture, texts);
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

TEST(ThumbnailPng, RoundTripKeepsPixelsAndTexts) {
  const std::vector<std::uint8_t> rgb = {255, 0,  0,  0,  255, 0,  0,  0,  255, 0, 0,  // row 0 + padding
                                         10,  20, 30, 40, 50,  60, 70, 80, 90,  0, 0};
  const std::string png = EncodeThumbnailPng(rgb.data(), 3, 2, 11, {{"Thumb::URI", "file:///a.jpg"}, {"K", "v"}});
  ASSERT_FALSE(png.empty());
  Bitmap picture;
  std::vector<PngText> texts;
  ASSERT_TRUE(Decode(png, picture, &texts));
  ASSERT_EQ(picture.Width(), 3);
  ASSERT_EQ(picture.Height(), 2);
  EXPECT_EQ(picture.Pixel(0, 0), (Bgr{0, 0, 255}));
  EXPECT_EQ(picture.Pixel(2, 0), (Bgr{255, 0, 0}));
  EXPECT_EQ(picture.Pixel(1, 1), (Bgr{60, 50, 40}));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].key, "Thumb::URI");
  EXPECT_EQ(texts[0].value, "file:///a.jpg");
}

TEST(ThumbnailPng, TransparencyIsLaidOverWhiteAndLaterTextsAreRead) {
  const std::string ztxt = Chunk("zTXt", std::string("Thumb::MTime\0\0", 14) + Deflate("1700000000"));
  const std::string png = RgbaPng(2, 2, std::string("\x00\x00\xFF\x80", 4), {});
  // The text after the pixels, as some writers put it.
  const std::string late = png.substr(0, png.size() - 12) + ztxt + Chunk("IEND", "");
  Bitmap picture;
  std::vector<PngText> texts;
  ASSERT_TRUE(Decode(late, picture, &texts));
  const Bgr p = picture.Pixel(1, 1);
  EXPECT_EQ(p.blue, 255);
  EXPECT_NEAR(p.red, 127, 1);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].value, "1700000000");
}

// Files other programs (or anyone) left in the cache: none is a picture.
TEST(ThumbnailPng, HostileFilesAreRefused) {
  const std::string good = RgbaPng(4, 4, std::string("\x10\x20\x30\xFF", 4));
  std::string badCrc = good;
  badCrc[kSignature.size() + 20] ^= 1;
  const std::string huge =
      kSignature + Ihdr(100000, 100000, 8, 6) + Chunk("IDAT", Deflate(std::string(64, '\0'))) + Chunk("IEND", "");
  const std::string wide = kSignature + Ihdr(kMaxThumbnailPngSide + 1, 1, 8, 2) +
                           Chunk("IDAT", Deflate(std::string(1 + 3 * (kMaxThumbnailPngSide + 1), '\0'))) +
                           Chunk("IEND", "");
  const std::string shortData =
      kSignature + Ihdr(64, 64, 8, 2) + Chunk("IDAT", Deflate(std::string(10, '\0'))) + Chunk("IEND", "");
  const std::string badDepth =
      kSignature + Ihdr(1, 1, 7, 2) + Chunk("IDAT", Deflate(std::string(4, '\0'))) + Chunk("IEND", "");
  const std::string tooLarge = good + std::string(kMaxThumbnailPngBytes, '\0');
  // A text chunk whose header claims about a gigabyte, in a file of a few
  // hundred bytes (found by the fuzz target: libpng allocated it).
  const std::string claimsAGigabyte = kSignature + Ihdr(4, 3, 8, 2) + std::string("\x47\x50\x00\x16tEXt", 8) +
                                      "Thumb::URI" + std::string(40, 'x');
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {{"empty", ""},
               {"no PNG", "GIF89a......"},
               {"signature only", kSignature},
               {"cut in half", good.substr(0, good.size() / 2)},
               {"header CRC", badCrc},
               {"100000 x 100000", huge},
               {"wider than the limit", wide},
               {"pixels missing", shortData},
               {"bit depth 7", badDepth},
               {"file over the limit", tooLarge},
               {"chunk longer than the file", claimsAGigabyte},
               {"no IEND", good.substr(0, good.size() - 12)}};
  for (const auto& c : cases) {
    Bitmap picture;
    std::vector<PngText> texts;
    EXPECT_FALSE(Decode(c.bytes, picture, &texts)) << c.name;
    EXPECT_TRUE(picture.Empty()) << c.name;
    EXPECT_TRUE(texts.empty()) << c.name;
  }
}

TEST(ThumbnailPng, TextsAreBounded) {
  std::string extra;
  for (int i = 0; i < 100; ++i) extra += Chunk("tEXt", "K" + std::to_string(i) + std::string(1, '\0') + "v");
  extra += Chunk("tEXt", std::string("Long\0", 5) + std::string(100000, 'x'));
  Bitmap picture;
  std::vector<PngText> texts;
  ASSERT_TRUE(Decode(RgbaPng(1, 1, std::string("\0\0\0\xFF", 4), extra), picture, &texts));
  EXPECT_LE(texts.size(), kMaxThumbnailTexts);
  for (const PngText& t : texts) EXPECT_LE(t.value.size(), kMaxThumbnailTextBytes);
}

TEST(DesktopThumbnails, NamesFollowTheCacheSpecification) {
  // The example of the thumbnail specification.
  EXPECT_EQ(DesktopThumbnails::Md5Hex("file:///home/jens/photos/me.png"), "c6ee772d9e49320e97ec29a7eb5b1697");
  EXPECT_EQ(DesktopThumbnails::FileUri("/tmp/a b/写真#1.JPG"), "file:///tmp/a%20b/%E5%86%99%E7%9C%9F%231.JPG");
  EXPECT_EQ(DesktopThumbnails::FileUri("/d/P(1)_~x.jpg"), "file:///d/P(1)_~x.jpg");
  EXPECT_EQ(DesktopThumbnails(fs::path("/c/thumbnails")).EntryPath("file:///home/jens/photos/me.png", 128),
            fs::path("/c/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png"));
  const struct {
    int cell, flavour;
  } sizes[] = {{0, 0}, {60, 128}, {128, 128}, {129, 256}, {256, 256}, {257, 512}, {1024, 1024}, {1025, 0}};
  for (const auto& s : sizes) EXPECT_EQ(DesktopThumbnails::FlavourFor(s.cell), s.flavour) << s.cell;
}

class CacheFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/desktop-thumbnails-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    picture_ = dir_ / "P0000001.JPG";
    WriteAll(picture_, "not really a JPEG, the cache does not read it");
  }
  void TearDown() override { fs::remove_all(dir_); }

  DesktopThumbnails::Store Save(const DesktopThumbnails& cache, const ThumbnailSource& source,
                                std::string* error = nullptr) {
    return cache.Save(source, 256, rgb_.data(), 2, 2, 6, error);
  }

  fs::path dir_;
  fs::path picture_;
  std::vector<std::uint8_t> rgb_ = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
};

TEST_F(CacheFolder, WrittenEntryIsFoundForThatPictureOnly) {
  const DesktopThumbnails cache(dir_ / "cache" / "thumbnails");
  const std::optional<ThumbnailSource> source = DesktopThumbnails::Describe(picture_);
  ASSERT_TRUE(source);
  EXPECT_EQ(source->uri, "file://" + picture_.string());
  std::string error;
  ASSERT_EQ(Save(cache, *source, &error), DesktopThumbnails::Store::kWritten) << error;

  const fs::path entry = cache.EntryPath(source->uri, 256);
  EXPECT_EQ(fs::status(entry).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  for (const fs::path& folder : {cache.Root(), cache.Root() / "large"})
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all) << folder;
  EXPECT_EQ(std::distance(fs::directory_iterator(cache.Root() / "large"), fs::directory_iterator()),
            1);  // no temporary left
  Bitmap found;
  std::vector<PngText> texts;
  ASSERT_TRUE(Decode(ReadAll(entry), found, &texts));
  bool mtime = false;
  for (const PngText& t : texts) mtime = mtime || (t.key == "Thumb::MTime" && t.value == std::to_string(source->mtime));
  EXPECT_TRUE(mtime);

  ASSERT_TRUE(cache.Find(*source, 256, found));
  EXPECT_EQ(found.Pixel(1, 1), (Bgr{12, 11, 10}));
  EXPECT_FALSE(cache.Find(*source, 128, found));  // the other flavour has none

  // The picture changed (time or size), or the entry is another picture's.
  ThumbnailSource touched = *source;
  touched.mtime += 1;
  EXPECT_FALSE(cache.Find(touched, 256, found));
  EXPECT_TRUE(found.Empty());
  ThumbnailSource grown = *source;
  grown.size += 1;
  EXPECT_FALSE(cache.Find(grown, 256, found));
  ThumbnailSource other{"file:///elsewhere/P0000001.JPG", source->mtime, source->size};
  fs::copy_file(entry, cache.EntryPath(other.uri, 256));
  EXPECT_FALSE(cache.Find(other, 256, found));

  // A corrupt entry is no thumbnail; a new one replaces it.
  WriteAll(entry, ReadAll(entry).substr(0, 40));
  EXPECT_FALSE(cache.Find(*source, 256, found));
  ASSERT_EQ(Save(cache, *source), DesktopThumbnails::Store::kWritten);
  EXPECT_TRUE(cache.Find(*source, 256, found));
}

TEST_F(CacheFolder, LinksAndFilesInThePlaceOfTheFoldersAreNotWrittenThrough) {
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere / "large");
  fs::create_directories(dir_ / "a");
  fs::create_symlink(elsewhere, dir_ / "a" / "thumbnails");
  fs::create_directories(dir_ / "b" / "thumbnails");
  fs::create_symlink(elsewhere / "large", dir_ / "b" / "thumbnails" / "large");
  fs::create_directories(dir_ / "c");
  WriteAll(dir_ / "c" / "thumbnails", "a file");
  const ThumbnailSource source = *DesktopThumbnails::Describe(picture_);
  for (const char* root : {"a", "b", "c"}) {
    std::string error;
    EXPECT_EQ(Save(DesktopThumbnails(dir_ / root / "thumbnails"), source, &error), DesktopThumbnails::Store::kFailed)
        << root;
    EXPECT_NE(error.find((dir_ / root / "thumbnails").string()), std::string::npos) << error;
  }
  EXPECT_TRUE(fs::is_empty(elsewhere / "large"));
}

TEST_F(CacheFolder, NothingIsWrittenInsideTheDelivery) {
  // A cache home inside the delivery folder, directly and through a link.
  const fs::path delivery = dir_ / "delivery";
  fs::create_directories(delivery);
  fs::create_symlink(delivery, dir_ / "link");
  const ThumbnailSource source = *DesktopThumbnails::Describe(picture_);
  for (const fs::path& root : {delivery / ".cache" / "thumbnails", dir_ / "link" / "thumbnails"}) {
    DesktopThumbnails cache(root);
    cache.SetForbiddenFolder(delivery);
    EXPECT_EQ(Save(cache, source), DesktopThumbnails::Store::kSkipped) << root;
  }
  EXPECT_TRUE(fs::is_empty(delivery));
  // Beside the delivery it is written.
  DesktopThumbnails beside(dir_ / "cache" / "thumbnails");
  beside.SetForbiddenFolder(delivery);
  EXPECT_EQ(Save(beside, source), DesktopThumbnails::Store::kWritten);
}

TEST_F(CacheFolder, UnwritableFolderFails) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only folder";
  fs::create_directories(dir_ / "ro" / "thumbnails");
  fs::permissions(dir_ / "ro" / "thumbnails", fs::perms::owner_read | fs::perms::owner_exec);
  std::string error;
  EXPECT_EQ(Save(DesktopThumbnails(dir_ / "ro" / "thumbnails"), *DesktopThumbnails::Describe(picture_), &error),
            DesktopThumbnails::Store::kFailed);
  fs::permissions(dir_ / "ro" / "thumbnails", fs::perms::owner_all);
}

}  // namespace
}  // namespace zor
