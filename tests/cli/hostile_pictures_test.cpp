// Pictures and surroundings made to hurt the verbs: SVG pictures that hang,
// abort or ask for gigabytes, an SVG that runs scripts in a browser, a 64 GB
// sparse picture, 20,000 records naming one file, links where the output
// goes, file names with control characters, an unwritable TMPDIR, verbs
// typed with Unicode dashes. Every run ends within its limit with a clear
// outcome, and the delivery stays byte for byte as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "hostile_pictures.h"
#include "text/encoding.h"
#include "verb_run.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::Contents;
using test::CountOf;
using test::Outcome;
using test::ReadBytes;
using HostilePicturesTest = test::VerbRunTest;

// Ends a run that hangs; its status is then 137, which no verb gives.
const std::string kGuard = "timeout -s KILL 120";

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every entry below folder as Contents gives it, but a file larger than a
// picture by its size and time only (a sparse file of 64 GB is not read).
std::map<std::string, std::string> Fingerprint(const fs::path& folder) {
  std::map<std::string, std::string> all;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string rel = fs::relative(e.path(), folder).string();
    if (e.is_directory())
      all[rel] = "<dir>";
    else if (e.file_size() > (64u << 20))
      all[rel] = std::to_string(e.file_size()) + "@" +
                 std::to_string(fs::last_write_time(e.path()).time_since_epoch().count());
    else
      all[rel] = ReadBytes(e.path());
  }
  return all;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
    lines.push_back(text.substr(from, at - from));
  return lines;
}

class ContainedTest : public HostilePicturesTest {
 protected:
  void SetUp() override {
    HostilePicturesTest::SetUp();
    // A picture's time short, so that the hanging one costs the test little.
    fs::create_directories(SettingsFile().parent_path());
    WriteBytes(SettingsFile(), "[MainPrg_Env]\r\nPictureTimeLimit=1\r\n");
  }
  // The 2023 delivery (photos P0000001.JPG, P0000002.SVG with the drawing
  // D0000001.SVG, P0000003.SVG) with the SVG files given.
  fs::path Delivery2023(const std::string& as, const std::string& p2, const std::string& d1, const std::string& p3) {
    const fs::path d = CopyOf("import/construction-2023", as);
    WriteBytes(d / "PHOTO/PIC/P0000002.SVG", p2);
    WriteBytes(d / "PHOTO/DRA/D0000001.SVG", d1);
    WriteBytes(d / "PHOTO/PIC/P0000003.SVG", p3);
    return d;
  }
  bool TempEmpty() const { return fs::is_empty(temp_ / "tmp"); }
};

// librsvg hangs on one, aborts on another and asks for gigabytes for the
// third: each is a picture that cannot be shown, the run goes on to its end.
TEST_F(ContainedTest, PicturesThatHangAbortOrAreHugeCostThemselvesOnly) {
  const fs::path d =
      Delivery2023("d", test::TurbulenceSvg(), test::ConvolveMatrixSvg(), test::SvgCarryingPng(30000, 30000));
  const auto before = Contents(d);
  const std::string good = ReadBytes(Data("import/construction-2023/PHOTO/PIC/P0000002.SVG"));
  WriteBytes(temp_ / "good.svg", good);

  const Outcome thumbs =
      Zorview("--thumbnail 96 " + Q(d / "PHOTO/PIC/P0000002.SVG") + " " + Q(d / "PHOTO/DRA/D0000001.SVG") + " " +
                  Q(d / "PHOTO/PIC/P0000003.SVG") + " " + Q(temp_ / "good.svg"),
              kGuard);
  EXPECT_EQ(thumbs.status, 1) << thumbs.err;
  const std::vector<std::string> lines = Lines(thumbs.out);
  ASSERT_EQ(lines.size(), 4u) << thumbs.out;
  EXPECT_NE(lines[0].find("0x0 via failed: svg: the picture took longer than 1 s"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("0x0 via failed: svg: the picture's decoder ended by SIGABRT"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("0x0 via failed: svg: a picture inside the document is 30000 x 30000"), std::string::npos)
      << lines[2];
  EXPECT_NE(lines[3].find("96x72 via svg"), std::string::npos) << lines[3];

  const Outcome json = Zorview("--inspect --json " + Q(d), kGuard);
  EXPECT_EQ(json.status, 1) << json.err;
  for (const char* file : {"P0000002.SVG", "D0000001.SVG", "P0000003.SVG"})
    EXPECT_NE(json.out.find(std::string("\"file\":\"") + file + "\",\"check\":\"file.format\""), std::string::npos)
        << file << "\n"
        << json.out;
  EXPECT_NE(json.out.find("{\"summary\":{\"pictures\":4,\"read\":4,"), std::string::npos) << json.out;

  const Outcome text = Zorview("--inspect " + Q(d), kGuard);
  EXPECT_NE(text.out.find("写真・参考図 4 件を検査しました"), std::string::npos) << text.out;
  EXPECT_TRUE(TempEmpty()) << "no work folder is left behind";
  EXPECT_EQ(Contents(d), before);
}

// An SVG opened from the album would run its scripts and show files of the
// machine: the album holds its picture as a PNG and nothing of its bytes.
TEST_F(ContainedTest, TheAlbumHoldsNoActiveContent) {
  const std::string script =
      "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='64' height='48' "
      "onload='document.title=\"SCRIPT-RAN\"'><script>alert('SCRIPT-RAN')</script>"
      "<image xlink:href='file:///etc/hostname' width='10' height='10'/>"
      "<rect width='32' height='48' fill='#ff0000'/></svg>";
  const fs::path d = Delivery2023("d", script, script, test::ConvolveMatrixSvg());
  const auto before = Contents(d);
  fs::create_directories(temp_ / "out");
  const Outcome album = Zorview("--album " + Q(d) + " " + Q(temp_ / "out"), kGuard);
  EXPECT_EQ(album.status, 0) << album.err;
  EXPECT_NE(album.err.find("SVG を PNG に変換した写真・参考図 2 件"), std::string::npos) << album.err;
  EXPECT_NE(album.err.find("載せられなかった写真・参考図 1 件"), std::string::npos) << album.err;
  const auto written = Contents(temp_ / "out/ALBUM");
  for (const auto& [rel, bytes] : written) {
    EXPECT_NE(fs::path(rel).extension(), ".SVG") << rel;
    EXPECT_EQ(bytes.find("SCRIPT-RAN"), std::string::npos) << rel;
    EXPECT_EQ(bytes.find("<svg"), std::string::npos) << rel;
  }
  EXPECT_EQ(written.at("PIC/P0000002.PNG").substr(0, 4), "\x89PNG");
  EXPECT_EQ(written.at("DRA/D0000001.PNG").substr(0, 4), "\x89PNG");
  EXPECT_FALSE(written.count("PIC/P0000003.PNG")) << "the picture that cannot be drawn";
  std::string pages;
  for (const auto& [rel, bytes] : written)
    if (rel.starts_with("HTML/PAGE")) pages += bytes;
  EXPECT_NE(pages.find("<a href=\"../PIC/P0000002.PNG\" target=\"_blank\"><img src=\"../PIC/P0000002.PNG\""),
            std::string::npos);
  EXPECT_NE(pages.find("../DRA/D0000001.PNG"), std::string::npos);
  EXPECT_EQ(Contents(d), before);
}

// Each distinct file once, within its size: a 64 GB sparse photo is not
// read, 20,000 records naming the hanging SVG draw it once, records naming
// one photo share its one copy in the album.
TEST_F(ContainedTest, EachFileIsReadDrawnAndCopiedOnceWithinItsSize) {
  const fs::path d = Delivery2023("d", test::TurbulenceSvg(), test::TurbulenceSvg(), test::TurbulenceSvg());
  const fs::path sparse = d / "PHOTO/PIC/P0000001.JPG";
  fs::resize_file(sparse, 64ull << 30);
  // 20,000 records more naming P0000003.SVG.
  std::string xml = ReadBytes(d / "PHOTO/PHOTO.XML");
  const std::string open = Sj("<写真情報>"), close = Sj("</写真情報>");
  const std::size_t last = xml.rfind(open), end = xml.rfind(close) + close.size();
  const std::string record = xml.substr(last, end - last);
  std::string copies;
  for (int i = 0; i < 20000; ++i) copies += record;
  xml.insert(end, copies);
  WriteBytes(d / "PHOTO/PHOTO.XML", xml);
  const auto before = Fingerprint(d);

  const Outcome json = Zorview("--inspect --json " + Q(d), kGuard);
  EXPECT_EQ(json.status, 1) << json.err;
  EXPECT_NE(json.out.find("{\"record\":1,\"file\":\"P0000001.JPG\",\"check\":\"file.format\",\"severity\":\"誤り\","
                          "\"message\":\"ファイルが 1 GB を超えているため読みません（68719476736 バイト）。\"}"),
            std::string::npos)
      << json.out.substr(0, 2000);
  // Every record of the hanging picture has its finding; it was drawn once
  // (else the run would have taken 20,000 seconds).
  EXPECT_EQ(CountOf(json.out, "\"file\":\"P0000003.SVG\",\"check\":\"file.format\""), 20001u);
  EXPECT_NE(json.out.find("{\"summary\":{\"pictures\":20004,\"read\":20003,"), std::string::npos)
      << json.out.substr(json.out.size() - 400);

  fs::create_directories(temp_ / "out");
  const Outcome album = Zorview("--album " + Q(d) + " " + Q(temp_ / "out"), kGuard);
  EXPECT_EQ(album.status, 0) << album.err;
  // Neither the sparse photo nor the pictures that cannot be drawn.
  EXPECT_TRUE(fs::is_empty(temp_ / "out/ALBUM/PIC")) << album.err;
  EXPECT_NE(album.err.find("載せられなかった写真・参考図 4 件"), std::string::npos) << album.err;
  EXPECT_EQ(Fingerprint(d), before);
}

TEST_F(ContainedTest, RecordsNamingOneFileShareItsOneCopyInTheAlbum) {
  const fs::path d = CopyOf("import/construction", "d");
  // P0000002.JPG becomes a link to P0000001.JPG: the same file.
  fs::remove(d / "PHOTO/PIC/P0000002.JPG");
  fs::create_symlink("P0000001.JPG", d / "PHOTO/PIC/P0000002.JPG");
  fs::create_directories(temp_ / "out");
  const Outcome album = Zorview("--album " + Q(d) + " " + Q(temp_ / "out"), kGuard);
  EXPECT_EQ(album.status, 0) << album.err;
  EXPECT_TRUE(fs::exists(temp_ / "out/ALBUM/PIC/P0000001.JPG"));
  EXPECT_FALSE(fs::exists(temp_ / "out/ALBUM/PIC/P0000002.JPG"));
  std::string pages;
  for (const auto& [rel, bytes] : Contents(temp_ / "out/ALBUM"))
    if (rel.starts_with("HTML/PAGE")) pages += bytes;
  EXPECT_EQ(CountOf(pages, "<img src=\"../PIC/P0000001.JPG\""), 2u) << pages;
}

// --thumbnail --out writes only files it makes: a file or a link already
// there under an output name is refused and named, its target untouched.
TEST_F(ContainedTest, ThumbnailsAreNeverWrittenThroughWhatIsThere) {
  const fs::path out = temp_ / "thumbs";
  fs::create_directories(out);
  const fs::path picture = Data("import/construction/PHOTO/PIC/P0000001.JPG");
  fs::copy_file(picture, temp_ / "a.JPG");
  fs::copy_file(picture, temp_ / "b.JPG");
  fs::copy_file(picture, temp_ / "c.JPG");
  WriteBytes(temp_ / "target.txt", "outside");
  fs::create_symlink(temp_ / "target.txt", out / "a.png");
  WriteBytes(out / "b.png", "there before");
  const Outcome run = Zorview("--thumbnail 64 --out " + Q(out) + " " + Q(temp_ / "a.JPG") + " " + Q(temp_ / "b.JPG") +
                              " " + Q(temp_ / "c.JPG"));
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(ReadBytes(temp_ / "target.txt"), "outside");
  EXPECT_TRUE(fs::is_symlink(out / "a.png"));
  EXPECT_EQ(ReadBytes(out / "b.png"), "there before");
  EXPECT_EQ(ReadBytes(out / "c.png").substr(0, 4), "\x89PNG");
  for (const char* name : {"a.png", "b.png"})
    EXPECT_NE(run.err.find("cannot write " + (out / name).string() + ": a file or link of that name is there already"),
              std::string::npos)
        << run.err;
}

// A file name with an escape sequence and a line break, and a library text
// ending in a line break, stay inside their one line.
TEST_F(ContainedTest, EveryOutputLineIsOneLine) {
  const fs::path d = CopyOf("import/construction-2023", "d");
  const std::string forged = "x\x1b[2J\nzorview: 正常.JPG";
  WriteBytes(d / "PHOTO/PIC" / forged, "junk");
  WriteBytes(temp_ / "broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect");
  for (const std::string& verb : {"--inspect " + Q(d), "--thumbnail 32 " + Q(temp_ / "broken.svg")}) {
    const Outcome run = Zorview(verb);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << verb;
    EXPECT_EQ(run.out.find("\nzorview: 正常"), std::string::npos) << verb << "\n" << run.out;
    for (const std::string& line : Lines(run.out)) EXPECT_EQ(line.find('\r'), std::string::npos) << verb;
  }
  const Outcome inspect = Zorview("--inspect " + Q(d));
  EXPECT_NE(inspect.out.find("x\\x1B[2J\\nzorview: 正常.JPG"), std::string::npos) << inspect.out;
  const Outcome thumb = Zorview("--thumbnail 32 " + Q(temp_ / "broken.svg"));
  EXPECT_EQ(Lines(thumb.out).size(), 1u) << thumb.out;
}

// A verb never falls back on the user data folder, where a running viewer
// keeps its work table and work copies.
TEST_F(HostilePicturesTest, AnUnwritableTmpdirIsAnError) {
  const fs::path user = temp_ / "xdg/TALMO/TempFiles/ZORVIEW";
  fs::create_directories(user / "PIC");
  WriteBytes(user / Cp932ToUtf8(Sj("ＸＭＬ入力.DAT")), "the viewer's work table");
  WriteBytes(user / "PIC/P0000001.JPG", "the viewer's work copy");
  const auto viewer = Contents(user);
  WriteBytes(temp_ / "a-file", "not a folder");
  const fs::path delivery = Data("import/multimedia");
  fs::create_directories(temp_ / "out");
  for (const fs::path& tmpdir : {temp_ / "a-file", temp_ / "no-such-folder", fs::path("/proc/self")}) {
    for (const std::string verb : {"--verify", "--dump", "--inspect", "--album"}) {
      const std::string args = verb + " " + Q(delivery) + (verb == "--album" ? " " + Q(temp_ / "out") : "");
      const Outcome run = Zorview(args, "TMPDIR=" + Q(tmpdir));
      EXPECT_EQ(run.status, 2) << verb << " " << tmpdir << ": " << run.err;
      EXPECT_NE(run.err.find("zorview: the temporary folder cannot be written (" + tmpdir.string()), std::string::npos)
          << verb << ": " << run.err;
      EXPECT_EQ(Contents(user), viewer) << verb << " " << tmpdir;
    }
  }
  EXPECT_TRUE(fs::is_empty(temp_ / "out"));
}

// A verb typed with a dash a word processor or an input method put there
// is a usage error that says how to type it; no window starts.
TEST_F(HostilePicturesTest, AVerbWithAUnicodeDashIsAUsageError) {
  const fs::path delivery = Data("import/construction");
  const struct {
    const char* typed;
    const char* hint;
  } cases[] = {
      {"—verify", "--verify"}, {"－－verify", "--verify"}, {"−−inspect", "--inspect"},
      {"‐‐help", "--help"},    {"–version", "--version"},  {"―dump", "--dump"},
      {"﹣﹣kind", "--kind"},  {"-−album", "--album"},     {"‑‒verify", "--verify"},
  };
  for (const auto& c : cases) {
    // A window would never end offscreen, and abort without a display.
    const Outcome run =
        Zorview(std::string(c.typed) + " " + Q(delivery), "env -u DISPLAY QT_QPA_PLATFORM=offscreen " + kGuard);
    EXPECT_EQ(run.status, 2) << c.typed;
    EXPECT_NE(run.err.find("zorview: unknown option " + std::string(c.typed)), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(std::string("written with ASCII hyphens: ") + c.hint + "\n"), std::string::npos)
        << c.typed << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << c.typed;
  }
}

}  // namespace
}  // namespace zor
