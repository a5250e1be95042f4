// The album true to the delivery: copies under the photo file's names, its
// シリアル番号 and 写真ファイル名 in the rows, missing pictures said in their
// place, the classification headings in the index.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "album_fixture.h"
#include "images/bitmap.h"
#include "images/image_kit.h"
#include "output/album_names.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using Lines_ = std::vector<std::string>;

TEST(AlbumCopyNameTest, TheListedNameMadeSafe) {
  const struct {
    const char* listed;  // UTF-8
    bool svg;
    const char* copy;
  } cases[] = {
      {"P0000012.JPG", false, "P0000012.JPG"},
      {"p0000012.jpeg", false, "p0000012.jpeg"},
      {"P0000003.PNG", false, "P0000003.PNG"},
      {"D0000001.BMP", false, "D0000001.BMP"},
      {"P0000004.TIF", false, "P0000004.JPG"},  // converted
      {"P0000002.SVG", true, "P0000002.PNG"},   // drawn
      {"P0000005.HTM", false, "P0000005.JPG"},  // never a page a browser would open
      {"P0000006", false, "P0000006.JPG"},
      {"../../x.jpg", false, "_._.._x.jpg"},
      {"PIC\\P1.JPG", false, "PIC_P1.JPG"},
      {".hidden.jpg", false, "_hidden.jpg"},
      {"a:b*c?.jpg", false, "a_b_c_.jpg"},
      {"tab\there.jpg", false, "tab_here.jpg"},
      {"写真 1.JPG", false, "写真 1.JPG"},
      {"", false, "P0000009.JPG"},
  };
  for (const auto& c : cases) EXPECT_EQ(AlbumCopyName(Sj(c.listed), c.svg, "P0000009.JPG"), c.copy) << c.listed;
  EXPECT_EQ(AlbumCopyName(std::string(200, 'a') + ".JPG", false, "P0000009.JPG"), "P0000009.JPG");
}

TEST(AlbumCopyNameTest, ClashesGetASuffixIgnoringCase) {
  AlbumNames names;
  EXPECT_EQ(names.Take("P0000001.JPG"), "P0000001.JPG");
  EXPECT_EQ(names.Take("P0000001.JPG"), "P0000001_2.JPG");
  EXPECT_EQ(names.Take("p0000001.jpg"), "p0000001_3.jpg");
  EXPECT_EQ(names.Take("P0000001_2.JPG"), "P0000001_2_2.JPG");
  EXPECT_EQ(names.Take("P0000002.JPG"), "P0000002.JPG");
}

TEST(AlbumCopyNameTest, LinksArePercentEncoded) {
  EXPECT_EQ(LinkOfName("P0000001.JPG"), "P0000001.JPG");
  EXPECT_EQ(LinkOfName("写真 #1\"<>.JPG"), "%E5%86%99%E7%9C%9F%20%231%22%3C%3E.JPG");
}

using AlbumTrueToTheDeliveryTest = AlbumTest;

// The values of a label's rows on a page, in order.
Lines_ Values(const Lines_& page, const std::string& label) {
  Lines_ values;
  for (std::size_t i = 0; i + 1 < page.size(); ++i)
    if (page[i].find("<b>" + label + "</b>") != std::string::npos) {
      std::string v = page[i + 1];
      v.erase(0, v.find('>') + 1);
      v.erase(v.rfind("</td>"));
      values.push_back(v);
    }
  return values;
}

// As in a delivery whose tree order is not its serial order, on two media
// that both hold a P0000001.JPG.
TEST_F(AlbumTrueToTheDeliveryTest, NamesAndSerialNumbersAreThePhotoFiles) {
  fs::create_directories(dir_ / "disc1");
  fs::create_directories(dir_ / "disc2");
  WriteBytes(dir_ / "disc1/P0000001.JPG", "\xFF\xD8" "one\xFF\xD9");
  WriteBytes(dir_ / "disc2/P0000001.JPG", "\xFF\xD8" "two\xFF\xD9");
  WriteBytes(dir_ / "disc1/P0000012.JPG", "\xFF\xD8" "twelve\xFF\xD9");
  WriteBytes(dir_ / "disc1/写真 #5.jpg", "\xFF\xD8" "five\xFF\xD9");
  Bitmap tiff;
  tiff.Reset(8, 8, Bgr{0, 0, 255});
  ASSERT_TRUE(WriteImageFile(tiff, dir_ / "disc1/P0000004.TIF", "TIFF"));
  const std::vector<std::string> dig = {"工事", "施工状況写真", "道路土工"};
  const std::vector<std::string> start = {"工事", "着手前及び完成写真"};
  auto photo = [&](const std::string& file, const std::string& listed, const std::string& serial,
                   const std::vector<std::string>& path) {
    const int record = AddPhoto({{"TITLE", serial}, {"FILENAME", (dir_ / file).string()}}, path);
    List(record, listed, serial);
    return record;
  };
  photo("disc1/P0000001.JPG", "P0000001.JPG", "1", start);
  photo("disc1/P0000012.JPG", "P0000012.JPG", "12", dig);  // printed before 21 and 2
  photo("disc2/P0000001.JPG", "P0000001.JPG", "21", start);  // the second medium's own P0000001
  photo("disc1/P0000004.TIF", "P0000004.TIF", "4", dig);
  photo("disc1/写真 #5.jpg", "写真 #5.jpg", "5", dig);
  const int missing = photo("disc1/P0000009.JPG", "P0000009.JPG", "9", dig);
  d_.MissingPictures[missing] = Sj("PIC/P0000009.JPG");
  photo("disc1/P0000012.JPG", "P0000012.JPG", "13", dig);  // names the same file as 12
  options_.perPage = 3;
  const AlbumResult result = Write();
  ASSERT_TRUE(result.finished);

  // Tree order: 着手前及び完成写真 first (added first), then 施工状況写真.
  const Lines_ page2 = Page(2), page3 = Page(3), page4 = Page(4);
  EXPECT_EQ(Values(page2, "シリアル番号"), (Lines_{"1", "21", "12"}));
  EXPECT_EQ(Values(page2, "写真ファイル名"), (Lines_{"P0000001.JPG", "P0000001.JPG", "P0000012.JPG"}));
  EXPECT_EQ(Count(page2, "<img src=\"../PIC/P0000001.JPG\""), 1);
  EXPECT_EQ(Count(page2, "<img src=\"../PIC/P0000001_2.JPG\""), 1);
  EXPECT_EQ(Count(page2, "<img src=\"../PIC/P0000012.JPG\""), 1);
  EXPECT_EQ(ReadBytes(Album("PIC/P0000001.JPG")), ReadBytes(dir_ / "disc1/P0000001.JPG"));
  EXPECT_EQ(ReadBytes(Album("PIC/P0000001_2.JPG")), ReadBytes(dir_ / "disc2/P0000001.JPG"));
  EXPECT_EQ(ReadBytes(Album("PIC/P0000012.JPG")), ReadBytes(dir_ / "disc1/P0000012.JPG"));

  EXPECT_EQ(Values(page3, "シリアル番号"), (Lines_{"4", "5", "9"}));
  EXPECT_EQ(Values(page3, "写真ファイル名"), (Lines_{"P0000004.TIF", "写真 #5.jpg", "P0000009.JPG"}));
  EXPECT_EQ(Count(page3, "<img src=\"../PIC/P0000004.JPG\""), 1);  // converted to a JPEG
  EXPECT_EQ(ReadBytes(Album("PIC/P0000004.JPG")).substr(0, 2), "\xFF\xD8");
  EXPECT_EQ(Count(page3, "<img src=\"../PIC/%E5%86%99%E7%9C%9F%20%235.jpg\""), 1);
  EXPECT_EQ(ReadBytes(Album("PIC/写真 #5.jpg")), ReadBytes(dir_ / "disc1/写真 #5.jpg"));
  // The missing picture's place says so and gives the name PHOTO.XML gives it.
  EXPECT_EQ(Count(page3, "<font color=\"#cc0000\">ファイルがありません</font><br>PIC/P0000009.JPG</td>"), 1);
  EXPECT_EQ(Count(page3, "<img src=\"../PIC/P0000009"), 0);
  EXPECT_FALSE(fs::exists(Album("PIC/P0000009.JPG")));
  EXPECT_EQ(result.missingPictures, 1);

  // A second record of one file links to its one copy.
  EXPECT_EQ(Values(page4, "シリアル番号"), (Lines_{"13"}));
  EXPECT_EQ(Count(page4, "<img src=\"../PIC/P0000012.JPG\""), 1);
  std::vector<std::string> copies;
  for (const auto& entry : fs::directory_iterator(Album("PIC"))) copies.push_back(entry.path().filename().string());
  std::sort(copies.begin(), copies.end());
  EXPECT_EQ(copies, (Lines_{"P0000001.JPG", "P0000001_2.JPG", "P0000004.JPG", "P0000012.JPG", "写真 #5.jpg"}));

  // The index: each node's headings above the page its photos begin on;
  // page 2 holds the end of one node and the start of the next.
  Lines_ index = Lines(Album("HTML/INDEX.HTM"));
  const auto first = std::find_if(index.begin(), index.end(),
                                  [](const std::string& l) { return l.find("PAGE1.HTM") != std::string::npos; });
  ASSERT_NE(first, index.end());
  const Lines_ tail(first, index.end() - 2);
  auto heading = [](const std::string& indent, const std::string& caption) {
    return "<div><font size=\"2\" color=\"#000040\">" + indent + caption + "</font></div>";
  };
  auto page = [](int n) {
    return "<p align=\"center\"><a href=\"PAGE" + std::to_string(n) + ".HTM\" target=\"page_main\">Page." +
           std::to_string(n) + "</a></p>";
  };
  EXPECT_EQ(tail, (Lines_{page(1), heading("", "工事"), heading("&nbsp;", "着手前及び完成写真"),
                          heading("&nbsp;", "施工状況写真"), heading("&nbsp;&nbsp;", "道路土工"), page(2), page(3),
                          page(4)}));
}

// An SVG that cannot be drawn leaves nothing to show: its place says so
// with the name, and no image points at a file that is not there.
TEST_F(AlbumTrueToTheDeliveryTest, APictureThatCannotBeShownIsSaidInItsPlace) {
  WriteBytes(dir_ / "bad.svg", "not a drawing");
  List(AddPhoto({{"TITLE", "bad"}, {"FILENAME", (dir_ / "bad.svg").string()}}), "P0000007.SVG", "7");
  const AlbumResult result = Write();
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.unshownPictures, 1);
  EXPECT_EQ(Count(Page(2), "<font color=\"#cc0000\">不正な形式か大きすぎるため載せられません</font><br>P0000007.SVG</td>"),
            1);
  EXPECT_EQ(Count(Page(2), "<img"), 0);
  EXPECT_FALSE(fs::exists(Album("PIC/P0000007.PNG")));
}

// Records the photo file does not list (none in a real load) keep running
// names, and leave out the rows they have no value for.
TEST_F(AlbumTrueToTheDeliveryTest, UnlistedRecordsKeepRunningNames) {
  WriteBytes(dir_ / "a.jpg", "\xFF\xD8" "a\xFF\xD9");
  AddPhoto({{"TITLE", "a"}, {"FILENAME", (dir_ / "a.jpg").string()}});
  ASSERT_TRUE(Write().finished);
  EXPECT_EQ(Count(Page(2), "<img src=\"../PIC/P0000001.JPG\""), 1);
  EXPECT_EQ(Count(Page(2), "<b>シリアル番号</b>"), 0);
  EXPECT_EQ(Count(Page(2), "<b>写真ファイル名</b>"), 0);
}

}  // namespace
}  // namespace zor
