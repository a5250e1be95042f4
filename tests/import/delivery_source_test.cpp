// The two sources of a delivery's files give the same names and bytes for
// the same delivery, and an archive's roots are found wherever they lie.
#include "import/delivery_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/temp_folder.h"
#include "import/zip_writer.h"
#include "text/encoding.h"

namespace zor {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(ZOR_TEST_DATA) / "import/construction-2023";

std::shared_ptr<ZipArchive> OpenZip(const fs::path& zip) {
  std::vector<ArchiveProblem> problems;
  std::shared_ptr<ZipArchive> archive = ZipArchive::OpenFile(zip.string(), problems);
  EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : ArchiveProblemText(problems[0]));
  return archive;
}

std::string Text(const std::optional<std::vector<std::uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(nothing)");
}

TEST(DeliverySource, AFolderAndItsArchiveGiveTheSameFiles) {
  TempFolder temp;
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8 names" : "code page 932 names");
    const fs::path zip = fs::path(temp.path()) / "delivery.zip";
    ASSERT_TRUE(test::WriteZip(zip, test::EntriesOf(kFixture, "納品/工事写真/", utf8)));
    FolderSource folder(kFixture.string());
    ArchiveSource archive(OpenZip(zip), "納品/工事写真/");
    EXPECT_EQ(archive.Describe(), zip.string() + ": 納品/工事写真/");

    const std::vector<SourceEntry> listed = folder.List();
    const std::vector<SourceEntry> inArchive = archive.List();
    ASSERT_EQ(listed.size(), inArchive.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
      EXPECT_EQ(listed[i].relative, inArchive[i].relative);
      EXPECT_EQ(listed[i].folder, inArchive[i].folder) << listed[i].relative;
      EXPECT_EQ(listed[i].size, inArchive[i].size) << listed[i].relative;
      if (listed[i].folder) continue;
      std::string why;
      EXPECT_EQ(Text(folder.Read(listed[i].relative, &why)), Text(archive.Read(listed[i].relative, &why)));
    }
    // names as PHOTO.XML writes them, in another case, find the same file
    for (DeliverySource* source : {static_cast<DeliverySource*>(&folder), static_cast<DeliverySource*>(&archive)}) {
      EXPECT_EQ(source->Find("photo/photo.xml"), std::optional<std::string>("PHOTO/PHOTO.XML"));
      EXPECT_EQ(source->Find("PHOTO\\PHOTO.XML"), std::optional<std::string>("PHOTO/PHOTO.XML"));
      EXPECT_EQ(source->Find("PHOTO/../INDEX_C.XML"), std::nullopt);
      EXPECT_EQ(source->Find("PHOTO/NONE.JPG"), std::nullopt);
      std::string why;
      EXPECT_FALSE(source->Read("PHOTO/PHOTO.XML", &why, 10));
      EXPECT_NE(why.find("PHOTO/PHOTO.XML"), std::string::npos) << why;
    }
  }
}

TEST(DeliverySource, TheFolderKeepsItsBoundaryAndRegularFilesOnly) {
  TempFolder temp;
  const fs::path root = fs::path(temp.path()) / "d";
  fs::create_directories(root / "PHOTO");
  WriteBytes((fs::path(temp.path()) / "SECRET.TXT").string(), "outside");
  WriteBytes((root / "PHOTO/写真〜１.JPG").string(), "wave dash");
  fs::create_symlink(fs::path(temp.path()) / "SECRET.TXT", root / "PHOTO/LINK.JPG");
  ASSERT_EQ(mkfifo((root / "PHOTO/FIFO.JPG").c_str(), 0600), 0);
  FolderSource source(root.string());
  std::string why;
  EXPECT_FALSE(source.Read("PHOTO/LINK.JPG", &why));
  EXPECT_NE(why.find("フォルダの外"), std::string::npos) << why;
  EXPECT_FALSE(source.Read("PHOTO/FIFO.JPG", &why));  // returns at once: opened without blocking
  // 〜 (U+301C) and ～ (U+FF5E) name the same file
  EXPECT_EQ(Text(source.Read("photo/写真～１.jpg", &why)), "wave dash");
  for (const SourceEntry& e : source.List())
    EXPECT_TRUE(e.relative == "PHOTO" || e.relative == "PHOTO/写真〜１.JPG") << e.relative;
}

TEST(DeliverySource, RootsAreFoundAtTheTopAndBelowFolders) {
  TempFolder temp;
  const fs::path services = fs::path(ZOR_TEST_DATA) / "import/services";
  const fs::path photoOnly = fs::path(ZOR_TEST_DATA) / "import/photo2002";
  struct Case {
    const char* label;
    std::vector<std::vector<test::ZipEntry>> parts;
    std::vector<ArchiveRoot> roots;
  };
  const std::vector<Case> cases = {
      {"at the top", {test::EntriesOf(kFixture, "", false)}, {{"", "INDEX_C.XML", "一般国道１２号　新白石橋補修工事"}}},
      {"two media",
       {test::EntriesOf(kFixture, "CD1/", false), test::EntriesOf(services, "CD2/業務/", false)},
       {{"CD1/", "INDEX_C.XML", "一般国道１２号　新白石橋補修工事"},
        {"CD2/業務/", "INDEX_D.XML", "○○川堤防詳細設計業務"}}},
      {"photo file alone", {test::EntriesOf(photoOnly, "写真/", true)}, {{"写真/", "PHOTO/PHOTO.XML", ""}}},
      {"only pictures", {{{"A.JPG", "x"}, {"PIC/B.JPG", "y"}}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::vector<test::ZipEntry> entries;
    for (const auto& part : c.parts) entries.insert(entries.end(), part.begin(), part.end());
    const fs::path zip = fs::path(temp.path()) / "roots.zip";
    ASSERT_TRUE(test::WriteZip(zip, entries));
    auto archive = OpenZip(zip);
    ASSERT_TRUE(archive);
    const std::vector<ArchiveRoot> roots = FindDeliveryRoots(*archive);
    ASSERT_EQ(roots.size(), c.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
      EXPECT_EQ(roots[i].folder, c.roots[i].folder);
      EXPECT_EQ(roots[i].entry, c.roots[i].entry);
      EXPECT_EQ(roots[i].work, c.roots[i].work);
    }
  }
}

}  // namespace
}  // namespace zor
