// The archive reader: names decoded as the archive stores them, members read
// back byte for byte, and every kind of bad archive refused with its kind.
#include "import/archive/zip_archive.h"

#include "import/archive/archive_end.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>

#include "app/temp_folder.h"
#include "import/zip_writer.h"
#include "text/encoding.h"

namespace zor {
namespace {

namespace fs = std::filesystem;
using test::ZipEntry;

struct NameCase {
  const char* label;
  std::string raw;
  bool flag;
  const char* shown;
  std::vector<std::string> components;
  bool decoded;
  bool unsafe;
};

TEST(MemberName, DecodesSplitsAndJudgesNames) {
  const std::vector<NameCase> cases = {
      {"cp932 without flag",
       Sj("工事写真/PHOTO/PIC/P0000001.JPG"),
       false,
       "工事写真/PHOTO/PIC/P0000001.JPG",
       {"工事写真", "PHOTO", "PIC", "P0000001.JPG"},
       true,
       false},
      // 表 is 95 5C: its second byte is no separator
      {"0x5C trail byte", Sj("表/写真.JPG"), false, "表/写真.JPG", {"表", "写真.JPG"}, true, false},
      {"utf-8 with flag", "工事/INDEX_C.XML", true, "工事/INDEX_C.XML", {"工事", "INDEX_C.XML"}, true, false},
      // not code page 932 (0x80 is no lead byte there), but UTF-8: kept as UTF-8
      {"utf-8 without flag", "\xC3\x80/A.JPG", false, "À/A.JPG", {"À", "A.JPG"}, true, false},
      {"backslashes", Sj("写真\\PIC\\P1.JPG"), false, "写真\\PIC\\P1.JPG", {"写真", "PIC", "P1.JPG"}, true, false},
      {"dots and doubled separators", "./A//B/./C.XML", false, "./A//B/./C.XML", {"A", "B", "C.XML"}, true, false},
      {"flag on bytes that are not utf-8", Sj("写真.JPG"), true, "\\x8E\\xCA\\x90^.JPG", {}, false, false},
      {"neither encoding", "\x80\xFF.JPG", false, "\\x80\\xFF.JPG", {}, false, false},
      {"control character", "A\nB.JPG", false, "A\\x0AB.JPG", {}, false, false},
      {"parent folder", "PHOTO/../../etc/passwd", false, "PHOTO/../../etc/passwd", {}, true, true},
      {"absolute", "/etc/passwd", false, "/etc/passwd", {}, true, true},
      {"absolute with backslash", "\\etc\\passwd", false, "\\etc\\passwd", {}, true, true},
      {"drive letter", "C:/Windows/A.TXT", false, "C:/Windows/A.TXT", {}, true, true},
      {"drive letter, backslash", "d:\\A.TXT", false, "d:\\A.TXT", {}, true, true},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.label);
    const MemberName n = DecodeMemberName(c.raw, c.flag);
    EXPECT_EQ(n.shown, c.shown);
    EXPECT_EQ(n.components, c.components);
    EXPECT_EQ(n.decoded, c.decoded);
    EXPECT_EQ(n.unsafe, c.unsafe);
  }
  EXPECT_TRUE(DecodeMemberName("PHOTO/PIC/", false).folder);
  EXPECT_FALSE(IsWellFormedUtf8("\xC0\xAF"));          // overlong '/'
  EXPECT_FALSE(IsWellFormedUtf8("\xED\xA0\x80"));      // a surrogate
  EXPECT_FALSE(IsWellFormedUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_TRUE(IsWellFormedUtf8("\xF0\x9F\x98\x80"));
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  TempFolder temp_;
  fs::path Zip(const char* name = "delivery.zip") const { return fs::path(temp_.path()) / name; }

  std::unique_ptr<ZipArchive> Open(const fs::path& path, std::vector<ArchiveProblem>& problems) const {
    return ZipArchive::OpenFile(path.string(), problems);
  }
};

// The raw name and the UTF-8 flag as a third party reads them from the
// archive: the writer really stores what the tests mean.
std::pair<std::string, bool> StoredName(const fs::path& path, zip_uint64_t index) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!z) return {};
  const std::string raw = zip_get_name(z, index, ZIP_FL_ENC_RAW);
  const std::string strict = zip_get_name(z, index, ZIP_FL_ENC_STRICT);
  zip_discard(z);
  return {raw, raw == strict};
}

TEST_F(ZipArchiveTest, ReadsTheFixtureDeliveryFromBothNameEncodings) {
  const fs::path fixture = fs::path(ZOR_TEST_DATA) / "import/construction-2023";
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8 ? "UTF-8 names" : "code page 932 names");
    const fs::path zip = Zip(utf8 ? "utf8.zip" : "cp932.zip");
    ASSERT_TRUE(test::WriteZip(zip, test::EntriesOf(fixture, "工事写真/", utf8)));
    const auto [raw, flagged] = StoredName(zip, 0);
    EXPECT_EQ(raw.substr(0, utf8 ? 12 : 8), utf8 ? std::string("工事写真") : Sj("工事写真"));
    EXPECT_EQ(flagged, utf8);

    std::vector<ArchiveProblem> problems;
    auto archive = Open(zip, problems);
    ASSERT_TRUE(archive);
    EXPECT_TRUE(problems.empty());
    std::size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(fixture)) {
      if (!e.is_regular_file()) continue;
      const std::string name = "工事写真/" + fs::relative(e.path(), fixture).generic_string();
      const ArchiveMember* m = archive->Find(name);
      ASSERT_NE(m, nullptr) << name;
      ArchiveProblem problem;
      const auto bytes = archive->Read(*m, &problem);
      ASSERT_TRUE(bytes) << ArchiveProblemText(problem);
      EXPECT_EQ(std::string(bytes->begin(), bytes->end()), test::ReadAll(e.path())) << name;
      ++compared;
    }
    EXPECT_GT(compared, 3u);
    // names compare as the folder source compares them
    EXPECT_NE(archive->Find("工事写真/photo/photo.xml", true), nullptr);
    EXPECT_EQ(archive->Find("工事写真/photo/photo.xml", false), nullptr);
    EXPECT_TRUE(archive->HasFolder("工事写真/PHOTO/PIC"));
    EXPECT_TRUE(archive->HasFolder("工事写真/photo/pic", true));
    EXPECT_FALSE(archive->HasFolder("工事写真/PHOTO/NONE", true));
  }
}

TEST_F(ZipArchiveTest, StoredAndDeflatedMembersReadTheSame) {
  const std::string data(300'000, 'x');
  ASSERT_TRUE(test::WriteZip(Zip(), {{"S.TXT", data, false, false}, {"D.TXT", data, false, true}}));
  std::vector<ArchiveProblem> problems;
  auto archive = Open(Zip(), problems);
  ASSERT_TRUE(archive);
  for (const char* name : {"S.TXT", "D.TXT"}) {
    const ArchiveMember* m = archive->Find(name);
    ASSERT_NE(m, nullptr);
    const auto bytes = archive->Read(*m, nullptr);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), data.size());
    // a ceiling of the caller's below the member's size
    ArchiveProblem problem;
    EXPECT_FALSE(archive->Read(*m, &problem, 1000));
    EXPECT_EQ(problem.kind, ArchiveProblemKind::kTooLarge);
  }
  EXPECT_EQ(archive->Find("S.TXT")->compressedSize, data.size());
  EXPECT_LT(archive->Find("D.TXT")->compressedSize, data.size() / 100);
}

struct BadArchive {
  const char* label;
  std::function<void(const fs::path&)> make;
  bool opens;               // the archive itself opens
  ArchiveProblemKind kind;  // the problem said
  const char* named;        // the member named in it (empty: the archive's path)
};

TEST_F(ZipArchiveTest, RefusesBadArchivesAndMembersWithTheirKind) {
  const std::string eocd("PK\x05\x06" + std::string(18, '\0'));
  const std::vector<BadArchive> cases = {
      {"not an archive", [](const fs::path& p) { test::WriteAll(p, "<?xml version=\"1.0\"?>\n<a/>\n"); }, false,
       ArchiveProblemKind::kNotArchive, ""},
      {"an empty file", [](const fs::path& p) { test::WriteAll(p, ""); }, false, ArchiveProblemKind::kEmpty, ""},
      {"an archive without members", [&](const fs::path& p) { test::WriteAll(p, eocd); }, false,
       ArchiveProblemKind::kEmpty, ""},
      {"split",
       [](const fs::path& p) {
         test::WriteZip(p, {{"A.TXT", "a"}});
         std::string b = test::ReadAll(p);
         b[b.rfind(std::string("PK\x05\x06", 4)) + 4] = 1;  // number of this disk
         test::WriteAll(p, b);
       },
       false, ArchiveProblemKind::kSplit, ""},
      {"cut short",
       [](const fs::path& p) {
         test::WriteZip(p, {{"A.TXT", std::string(5000, 'a'), false, false}});
         const std::string b = test::ReadAll(p);
         test::WriteAll(p, b.substr(0, b.size() - 30));
       },
       false, ArchiveProblemKind::kNotArchive, ""},
      {"zip bomb",
       [](const fs::path& p) {
         test::WriteZip(p, {{"BOMB.XML", std::string(20'000'000, '\0')}});
       },
       true, ArchiveProblemKind::kBomb, "BOMB.XML"},
      {"bomb by the directory's sizes",
       [](const fs::path& p) {
         test::WriteZip(p, {{"B.JPG", "0123456789", false, false}});
         test::PatchFirstCentralSizes(p, 10, 10'001);
       },
       true, ArchiveProblemKind::kBomb, "B.JPG"},
      {"larger than 1 GB",
       [](const fs::path& p) {
         test::WriteZip(p, {{"BIG.JPG", "0123456789", false, false}});
         test::PatchFirstCentralSizes(p, 0x7FFFFFFF, 0x80000000u);
       },
       true, ArchiveProblemKind::kTooLarge, "BIG.JPG"},
      {"parent folder",
       [](const fs::path& p) {
         test::WriteZip(p, {{"../EVIL.XML", "x"}});
       },
       true, ArchiveProblemKind::kUnsafeName, "../EVIL.XML"},
      {"absolute name",
       [](const fs::path& p) {
         test::WriteZip(p, {{"XETC/PASSWD", "x"}});
         test::PatchBytes(p, "XETC/PASSWD", "/ETC/PASSWD");
       },
       true, ArchiveProblemKind::kUnsafeName, "/ETC/PASSWD"},
      {"drive letter",
       [](const fs::path& p) {
         test::WriteZip(p, {{"C:\\A.XML", "x"}});
       },
       true, ArchiveProblemKind::kUnsafeName, "C:\\A.XML"},
      {"undecodable name",
       [](const fs::path& p) {
         test::WriteZip(p, {{"\x80\xFF.JPG", "x"}});
       },
       true, ArchiveProblemKind::kUndecodedName, "\\x80\\xFF.JPG"},
      {"link",
       [](const fs::path& p) {
         test::WriteZip(p, {{"L.JPG", "/etc/passwd", false, false, true}});
       },
       true, ArchiveProblemKind::kNotRegular, "L.JPG"},
      {"two members of one name",
       [](const fs::path& p) {
         test::WriteZip(p, {{"PIC/A.JPG", "first"}, {"PIC/B.JPG", "second"}});
         test::PatchBytes(p, "PIC/B.JPG", "PIC/A.JPG");
       },
       true, ArchiveProblemKind::kDuplicate, "PIC/A.JPG"},
  };
  for (const BadArchive& c : cases) {
    SCOPED_TRACE(c.label);
    const fs::path zip = Zip();
    fs::remove(zip);
    c.make(zip);
    std::vector<ArchiveProblem> problems;
    auto archive = Open(zip, problems);
    EXPECT_EQ(archive != nullptr, c.opens);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].kind, c.kind) << ArchiveProblemText(problems[0]);
    EXPECT_EQ(problems[0].name, *c.named ? std::string(c.named) : zip.string());
    const std::string text = ArchiveProblemText(problems[0]);
    EXPECT_NE(text.find(problems[0].name), std::string::npos) << text;
    if (!archive) continue;
    // a refused member is never read, under its name or otherwise
    for (const ArchiveMember& m : archive->Members()) {
      if (m.Usable()) continue;
      ArchiveProblem problem;
      EXPECT_FALSE(archive->Read(m, &problem));
      EXPECT_EQ(problem.kind, c.kind);
    }
  }
}

TEST_F(ZipArchiveTest, TheFirstOfTwoMembersOfOneNameIsRead) {
  test::WriteZip(Zip(), {{"PIC/A.JPG", "first"}, {"PIC/B.JPG", "second"}});
  test::PatchBytes(Zip(), "PIC/B.JPG", "PIC/A.JPG");
  std::vector<ArchiveProblem> problems;
  auto archive = Open(Zip(), problems);
  ASSERT_TRUE(archive);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].other, "PIC/A.JPG");
  const auto bytes = archive->Read(*archive->Find("PIC/A.JPG"), nullptr);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "first");
}

TEST_F(ZipArchiveTest, AnEncryptedMemberIsRefusedByName) {
  if (!zip_encryption_method_supported(ZIP_EM_AES_256, 1)) GTEST_SKIP() << "this libzip cannot write AES";
  ASSERT_TRUE(test::WriteZip(Zip(), {{"PHOTO/PHOTO.XML", "<a/>", false, true, false, true}, {"OPEN.TXT", "x"}}));
  std::vector<ArchiveProblem> problems;
  auto archive = Open(Zip(), problems);
  ASSERT_TRUE(archive);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(ArchiveProblemText(problems[0]), "暗号化されたファイルは読み込めません: PHOTO/PHOTO.XML");
  EXPECT_EQ(archive->Find("PHOTO/PHOTO.XML"), nullptr);
  EXPECT_TRUE(archive->Read(*archive->Find("OPEN.TXT"), nullptr));
}

TEST_F(ZipArchiveTest, DamagedMemberDataIsAReadFailure) {
  ASSERT_TRUE(test::WriteZip(Zip(), {{"A.TXT", "hello world, hello world", false, false}}));
  test::PatchBytes(Zip(), "hello world, hello world", "jello world, hello world");  // the CRC no longer holds
  std::vector<ArchiveProblem> problems;
  auto archive = Open(Zip(), problems);
  ASSERT_TRUE(archive);
  ArchiveProblem problem;
  EXPECT_FALSE(archive->Read(*archive->Find("A.TXT"), &problem));
  EXPECT_EQ(problem.kind, ArchiveProblemKind::kDamaged);
  EXPECT_FALSE(problem.detail.empty());
}

TEST_F(ZipArchiveTest, AnArchiveChangedOnDiskIsReadNoMore) {
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replaced by another file" : "written over in place");
    ASSERT_TRUE(test::WriteZip(Zip(), {{"A.TXT", "one"}, {"B.TXT", "two"}}));
    std::vector<ArchiveProblem> problems;
    auto archive = Open(Zip(), problems);
    ASSERT_TRUE(archive);
    ASSERT_TRUE(archive->Read(*archive->Find("A.TXT"), nullptr));
    if (replace) {
      ASSERT_TRUE(test::WriteZip(Zip("other.zip"), {{"A.TXT", "one"}, {"B.TXT", "two"}}));
      fs::rename(Zip("other.zip"), Zip());
    } else {
      const std::string bytes = test::ReadAll(Zip());
      test::WriteAll(Zip(), bytes + "x");
    }
    ArchiveProblem problem;
    EXPECT_FALSE(archive->Read(*archive->Find("B.TXT"), &problem));
    EXPECT_EQ(problem.kind, ArchiveProblemKind::kChanged);
    EXPECT_EQ(problem.name, Zip().string());
    EXPECT_TRUE(archive->Changed());
  }
}

// More than 65,535 members: libzip writes the ZIP64 end records.
TEST_F(ZipArchiveTest, MembersUpToTheCeilingAreListedAndOneMoreIsRefused) {
  for (const std::uint64_t count : {kMaxArchiveMembers, kMaxArchiveMembers + 1}) {
    std::vector<ZipEntry> entries(count);
    for (std::uint64_t i = 0; i < count; ++i) entries[i] = {"F/" + std::to_string(i), "", false, false};
    const fs::path zip = Zip();
    ASSERT_TRUE(test::WriteZip(zip, entries));
    std::vector<ArchiveProblem> problems;
    auto archive = Open(zip, problems);
    if (count == kMaxArchiveMembers) {
      ASSERT_TRUE(archive);
      EXPECT_EQ(archive->Members().size(), count);
      EXPECT_NE(archive->Find("F/99999"), nullptr);
      EXPECT_TRUE(problems.empty());
    } else {
      EXPECT_FALSE(archive);
      ASSERT_EQ(problems.size(), 1u);
      EXPECT_EQ(problems[0].kind, ArchiveProblemKind::kTooManyMembers);
      EXPECT_EQ(problems[0].other, "100001");
    }
  }
}

std::string LittleBytes(std::uint64_t v, int bytes) {
  std::string out;
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((v >> (8 * k)) & 0xFF);
  return out;
}

// The archive's end rewritten as ZIP64 end records declaring entries members.
std::string WithZip64End(const std::string& archive, std::uint64_t entries) {
  const std::size_t end = archive.rfind(std::string("PK\x05\x06", 4));
  auto at = [&](std::size_t offset, int bytes) {
    std::uint64_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(archive[offset + k]);
    return v;
  };
  const std::uint64_t cdSize = at(end + 12, 4);
  const std::uint64_t cdOffset = at(end + 16, 4);
  std::string out = archive.substr(0, end);
  const std::size_t record = out.size();
  out += std::string("PK\x06\x06", 4) + LittleBytes(44, 8) + LittleBytes(45, 2) + LittleBytes(45, 2) +
         LittleBytes(0, 4) + LittleBytes(0, 4) + LittleBytes(entries, 8) + LittleBytes(entries, 8) +
         LittleBytes(cdSize, 8) + LittleBytes(cdOffset, 8);
  out += std::string("PK\x06\x07", 4) + LittleBytes(0, 4) + LittleBytes(record, 8) + LittleBytes(1, 4);
  out += std::string("PK\x05\x06", 4) + LittleBytes(0, 4) + LittleBytes(0xFFFF, 2) + LittleBytes(0xFFFF, 2) +
         LittleBytes(0xFFFFFFFF, 4) + LittleBytes(0xFFFFFFFF, 4) + LittleBytes(0, 2);
  return out;
}

TEST_F(ZipArchiveTest, TheDeclaredMemberCountIsReadBeforeTheDirectory) {
  ASSERT_TRUE(test::WriteZip(Zip(), {{"A.TXT", "a"}, {"B.TXT", "b"}}));
  const std::string plain = test::ReadAll(Zip());
  // libzip writes no comment; one of 3 bytes is added by hand
  std::string commented = plain;
  commented[commented.size() - 2] = 3;
  commented += "abc";
  struct Case {
    const char* label;
    std::string bytes;
    std::optional<std::uint64_t> count;
  } cases[] = {
      {"plain", plain, 2},
      {"with a comment", commented, 2},
      {"ZIP64", WithZip64End(plain, 2), 2},
      {"ZIP64 declaring millions", WithZip64End(plain, 5'000'000), 5'000'000},
      {"garbage after the end", plain + "garbage", std::nullopt},
      {"no end at all", "PK\x03\x04 and nothing else", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const ArchiveBytesAt read = [&](std::uint64_t offset, std::size_t count, std::string& out) {
      if (offset > c.bytes.size() || count > c.bytes.size() - offset) return false;
      out = c.bytes.substr(offset, count);
      return true;
    };
    EXPECT_EQ(DeclaredMemberCount(read, c.bytes.size()), c.count);
  }
  // libzip itself would call this archive inconsistent; it is refused for
  // its count, before libzip reads a directory of that size
  test::WriteAll(Zip(), WithZip64End(plain, 5'000'000));
  std::vector<ArchiveProblem> problems;
  EXPECT_FALSE(Open(Zip(), problems));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, ArchiveProblemKind::kTooManyMembers);
  EXPECT_EQ(problems[0].other, "5000000");
  // and the ZIP64 end of two members opens as any other archive
  test::WriteAll(Zip(), WithZip64End(plain, 2));
  problems.clear();
  auto archive = Open(Zip(), problems);
  ASSERT_TRUE(archive);
  EXPECT_EQ(archive->Members().size(), 2u);
}

TEST_F(ZipArchiveTest, AFolderOrDeviceInPlaceOfTheArchiveIsRefused) {
  std::vector<ArchiveProblem> problems;
  EXPECT_FALSE(ZipArchive::OpenFile(temp_.path(), problems));
  EXPECT_FALSE(ZipArchive::OpenFile("/dev/null", problems));
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].kind, ArchiveProblemKind::kUnreadableFile);
  EXPECT_EQ(problems[1].kind, ArchiveProblemKind::kUnreadableFile);
}

}  // namespace
}  // namespace zor
