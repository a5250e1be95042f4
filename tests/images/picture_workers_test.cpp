// The picture workers: a picture that hangs, aborts or asks for gigabytes
// costs that picture only, within its limits, and the next one is drawn;
// what a worker answers is believed only within the bounds of the request.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/settings.h"
#include "hostile_pictures.h"
#include "images/file_bytes.h"
#include "images/image_kit.h"
#include "images/picture_workers.h"
#include "images/svg_embedded.h"
#include "images/svg_loader.h"
#include "images/worker_protocol.h"
#include "test_support.h"

namespace zor {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

const std::string kGood =
    "<svg xmlns='http://www.w3.org/2000/svg' width='80' height='40'><rect width='40' height='40' fill='#00f'/></svg>";

PictureLimits Quick() {
  PictureLimits limits;
  limits.seconds = 1;
  return limits;
}

void ExpectGoodPictureDrawn(PictureWorkers& workers, const std::string& after) {
  Bitmap bitmap;
  const ImageResult good = workers.DrawSvg(bitmap, Bytes(kGood), 0);
  ASSERT_TRUE(good) << "after " << after << ": " << good.reason;
  EXPECT_EQ(bitmap.Width(), 80);
  EXPECT_EQ(bitmap.Pixel(10, 10), (Bgr{255, 0, 0}));
  EXPECT_EQ(bitmap.Pixel(60, 10), (Bgr{255, 255, 255}));
}

TEST(PictureWorkers, APictureThatHangsAbortsOrIsHugeCostsOnlyItself) {
  PictureWorkers workers(ZOR_PICTURE_WORKER, 1, Quick());
  const struct {
    const char* what;
    std::string svg;
    const char* reason;
  } cases[] = {
      {"10^9 turbulence octaves", test::TurbulenceSvg(), "took longer than 1 s"},
      {"a 40 x 40 convolution matrix", test::ConvolveMatrixSvg(), "ended by SIGABRT"},
      {"a 30000 x 30000 PNG inside", test::SvgCarryingPng(30000, 30000), "30000 x 30000 pixels"},
  };
  for (const auto& c : cases) {
    Bitmap bitmap;
    const ImageResult r = workers.DrawSvg(bitmap, Bytes(c.svg), 96);
    EXPECT_FALSE(r) << c.what;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
    EXPECT_TRUE(bitmap.Empty()) << c.what;
    ExpectGoodPictureDrawn(workers, c.what);
  }
}

// A picture inside the pixel ceiling that still needs more memory than a
// worker has: the worker's own limit stops it (the renderer then leaves the
// picture out), and the next picture is drawn.
TEST(PictureWorkers, AWorkerHasNoMoreMemoryThanItsLimit) {
  PictureLimits limits;
  limits.seconds = 30;
  limits.memoryBytes = 256ull << 20;
  PictureWorkers workers(ZOR_PICTURE_WORKER, 1, limits);
  const struct {
    std::uint32_t side;
    bool shown;
  } cases[] = {{96, true}, {2000, true}, {12000, false}};  // 12000²: 576 MB as the renderer holds it
  for (const auto& c : cases) {
    Bitmap bitmap;
    const ImageResult r = workers.DrawSvg(bitmap, Bytes(test::SvgCarryingPng(c.side, c.side)), 96);
    ASSERT_TRUE(r) << c.side << ": " << r.reason;
    EXPECT_EQ(bitmap.Pixel(48, 48), (c.shown ? Bgr{0, 0, 0} : Bgr{255, 255, 255})) << c.side;
  }
  ExpectGoodPictureDrawn(workers, "a picture larger than the memory");
}

// More callers than workers: they take turns, each gets its picture.
TEST(PictureWorkers, CallersBeyondTheWorkersWaitTheirTurn) {
  PictureWorkers workers(ZOR_PICTURE_WORKER, 2);
  std::vector<std::thread> callers;
  std::vector<int> drawn(6, 0);
  for (std::size_t i = 0; i < drawn.size(); ++i)
    callers.emplace_back([&, i] {
      Bitmap bitmap;
      for (int k = 0; k < 3; ++k) {
        const ImageResult r = workers.DrawSvg(bitmap, Bytes(kGood), 20);
        if (!r) ADD_FAILURE() << r.reason;
        drawn[i] += r.ok ? 1 : 0;
      }
    });
  for (std::thread& t : callers) t.join();
  for (int n : drawn) EXPECT_EQ(n, 3);
  EXPECT_LE(workers.Started(), 2);
}

// A thumbnail of a large picture of the general library comes reduced by
// the worker, each pixel the mean of its block.
TEST(PictureWorkers, AReadPictureComesReducedForAThumbnail) {
  Bitmap halves;
  halves.Reset(1600, 1200, Bgr{0, 0, 255});
  for (int y = 0; y < 1200; ++y)
    for (int x = 800; x < 1600; ++x) halves.SetPixel(x, y, Bgr{255, 0, 0});
  for (int y = 600; y < 608; ++y)  // a grey band of one block: black and white rows
    for (int x = 0; x < 1600; ++x) halves.SetPixel(x, y, (y % 2 ? Bgr{255, 255, 255} : Bgr{0, 0, 0}));
  std::string reason;
  const std::vector<std::uint8_t> tiff = EncodeImageBytes(halves, "TIFF", &reason);
  ASSERT_FALSE(tiff.empty()) << reason;
  PictureWorkers workers(ZOR_PICTURE_WORKER, 1);
  const struct {
    int reduceTo;
    int width, height;
  } cases[] = {{0, 1600, 1200}, {140, 200, 150}, {401, 800, 600}, {801, 1600, 1200}, {96, 200, 150}};
  for (const auto& c : cases) {
    Bitmap bitmap;
    ASSERT_TRUE(workers.ReadPicture(bitmap, tiff, "TIFF", nullptr, c.reduceTo)) << c.reduceTo;
    EXPECT_EQ(bitmap.Width(), c.width) << c.reduceTo;
    EXPECT_EQ(bitmap.Height(), c.height) << c.reduceTo;
    EXPECT_EQ(bitmap.Pixel(1, 1), (Bgr{0, 0, 255})) << c.reduceTo;
    EXPECT_EQ(bitmap.Pixel(c.width - 2, 1), (Bgr{255, 0, 0})) << c.reduceTo;
  }
  Bitmap small;
  ASSERT_TRUE(workers.ReadPicture(small, tiff, "TIFF", nullptr, 140));
  const Bgr grey = small.Pixel(10, 75);  // half black, half white: 127.5
  for (const std::uint8_t v : {grey.blue, grey.green, grey.red}) EXPECT_NEAR(v, 127.5, 0.5);
}

TEST(PictureWorkers, WithoutTheWorkerProgramEveryPictureFailsSayingSo) {
  PictureWorkers workers("", 1);
  Bitmap bitmap;
  const ImageResult r = workers.DrawSvg(bitmap, Bytes(kGood), 0);
  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("not installed"), std::string::npos) << r.reason;
  PictureWorkers missing("/nonexistent/zorview-picture-worker", 1);
  EXPECT_FALSE(missing.ReadPicture(bitmap, Bytes("BM"), "BMP"));
}

// ZOR.INI's limits, brought into a range in which a picture is still drawn.
TEST(PictureWorkers, TheLimitsComeFromTheSettings) {
  Settings s;
  EXPECT_EQ(PictureLimitsOf(s).seconds, 10);
  EXPECT_EQ(PictureLimitsOf(s).memoryBytes, 1ull << 30);
  const struct {
    int seconds, megabytes;
    int gotSeconds;
    std::uint64_t gotBytes;
  } cases[] = {{2, 512, 2, 512ull << 20}, {0, 10, 1, 256ull << 20}, {-5, -1, 1, 256ull << 20},
               {100000, 4096, 3600, 4096ull << 20}};
  for (const auto& c : cases) {
    s.PictureTimeLimit = c.seconds;
    s.PictureMemoryLimit = c.megabytes;
    EXPECT_EQ(PictureLimitsOf(s).seconds, c.gotSeconds) << c.seconds;
    EXPECT_EQ(PictureLimitsOf(s).memoryBytes, c.gotBytes) << c.megabytes;
  }
}

TEST(PictureWorkers, TheWorkerIsFoundBesideTheProgramOrInstalled) {
  testing::ScratchDir dir{"find_worker"};
  std::filesystem::create_directories(dir / "bin");
  std::filesystem::create_directories(dir / "lib/zorview");
  EXPECT_FALSE(FindPictureWorker((dir / "bin").string() + "/"));
  std::filesystem::create_symlink(ZOR_PICTURE_WORKER, dir / "lib/zorview" / kPictureWorkerName);
  EXPECT_EQ(FindPictureWorker((dir / "bin").string() + "/"),
            (dir / "bin").string() + "/../lib/zorview/" + kPictureWorkerName);
  std::filesystem::create_symlink(ZOR_PICTURE_WORKER, dir / "bin" / kPictureWorkerName);
  EXPECT_EQ(FindPictureWorker((dir / "bin").string() + "/"), (dir / "bin").string() + "/" + kPictureWorkerName);
}

// Before drawing: the header of a picture inside the document.
TEST(SvgEmbeddedPictures, ThoseAboveTheCeilingAreFoundInEveryFormTheyComeIn) {
  auto svg = [](const std::string& media, const std::vector<std::uint8_t>& picture, const char* spacing = "") {
    std::string data = test::Base64(picture);
    data.insert(8, spacing);
    return Bytes("<svg xmlns='http://www.w3.org/2000/svg'><image href='data:" + media + ";base64," + data +
                 "'/></svg>");
  };
  std::vector<std::uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 0x30, 0x75, 0x30, 0x75, 0, 0, 0};  // 30000²
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0,    4,    0,    0,    0xFF,
                                    0xC0, 0,    11,   8,    0x75, 0x30, 0x75, 0x30, 3};
  std::vector<std::uint8_t> bmp(30, 0);
  bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 0x30, bmp[19] = 0x75, bmp[22] = 0xD0, bmp[23] = 0x8A, bmp[24] = 0xFF,
  bmp[25] = 0xFF;  // 30000 x -30000
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("image/png", test::BlackPng(30000, 30000))));
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("image/png", test::BlackPng(70000, 10))));  // a side too long
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("IMAGE/PNG", test::BlackPng(30000, 30000), "\n  &#10;")));
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("image/gif", gif)));
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("image/jpeg", jpeg)));
  EXPECT_TRUE(OversizedEmbeddedPicture(svg("image/bmp", bmp)));
  EXPECT_FALSE(OversizedEmbeddedPicture(svg("image/png", test::BlackPng(2000, 1000))));
  EXPECT_FALSE(OversizedEmbeddedPicture(Bytes(kGood)));
  EXPECT_FALSE(OversizedEmbeddedPicture(Bytes("data:image/png;base64,")));
  // The renderer itself refuses before it draws.
  Bitmap bitmap;
  const ImageResult r = DecodeSvg(bitmap, svg("image/png", test::BlackPng(30000, 30000)), 96);
  EXPECT_FALSE(r);
  EXPECT_NE(r.reason.find("30000 x 30000"), std::string::npos) << r.reason;
}

// A reply is read into a pipe here, as a worker would write it.
class WorkerReplyTest : public ::testing::Test {
 protected:
  ReplyStatus Read(const std::string& bytes, ReplyBounds bounds, WorkerReply& reply, Bitmap& bitmap) {
    int p[2];
    EXPECT_EQ(::pipe2(p, O_NONBLOCK), 0);
    std::thread writer([&] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        const ssize_t n = ::write(p[1], bytes.data() + done, bytes.size() - done);
        if (n > 0) done += static_cast<std::size_t>(n);
        if (n < 0 && errno != EAGAIN) break;
      }
      ::close(p[1]);
    });
    const ReplyStatus s = ReadReply(p[0], bounds, WorkerClock::now() + std::chrono::seconds(5), reply, bitmap);
    ::close(p[0]);
    writer.join();
    return s;
  }
  static std::string Reply(bool ok, std::uint32_t w, std::uint32_t h, const std::string& reason = "") {
    return EncodeReply(WorkerReply{ok, w, h, reason});
  }
};

TEST_F(WorkerReplyTest, PixelsArriveWithinTheBoundsOfTheRequestOrNotAtAll) {
  std::string pixels;
  for (int i = 0; i < 2 * 3; ++i) pixels += static_cast<char>(10 * i);
  WorkerReply reply;
  Bitmap bitmap;
  ASSERT_EQ(Read(Reply(true, 2, 1) + pixels, {}, reply, bitmap), ReplyStatus::kOk);
  EXPECT_EQ(bitmap.Width(), 2);
  EXPECT_EQ(bitmap.Pixel(1, 0), (Bgr{30, 40, 50}));
  const struct {
    const char* what;
    std::string bytes;
    ReplyBounds bounds;
    ReplyStatus status;
  } cases[] = {
      {"a failure with its reason", Reply(false, 0, 0, "svg: cannot render\n"), {}, ReplyStatus::kRefused},
      {"larger than asked", Reply(true, 97, 10) + std::string(97 * 30, 'x'), {true, 96}, ReplyStatus::kMalformed},
      {"above the pixel ceiling", Reply(true, 60000, 60000), {}, ReplyStatus::kMalformed},
      {"a side above the ceiling", Reply(true, 70000, 1), {}, ReplyStatus::kMalformed},
      {"no pixels", Reply(true, 0, 5), {}, ReplyStatus::kMalformed},
      {"pixels cut short", Reply(true, 2, 2) + pixels, {}, ReplyStatus::kClosed},
      {"a failure with a size", Reply(false, 3, 3), {}, ReplyStatus::kMalformed},
      {"nothing", "", {}, ReplyStatus::kClosed},
      {"another protocol", "HTTP/1.1 200 OK\r\n\r\n12345", {}, ReplyStatus::kMalformed},
      {"a ping's size", Reply(true, 4000, 3000), {false, 0}, ReplyStatus::kOk},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Read(c.bytes, c.bounds, reply, bitmap), c.status) << c.what;
    if (c.status != ReplyStatus::kOk) {
      EXPECT_TRUE(bitmap.Empty()) << c.what;
    }
  }
  ASSERT_EQ(Read(Reply(false, 0, 0, "svg: cannot render\n\x1b[31m"), {}, reply, bitmap), ReplyStatus::kRefused);
  EXPECT_EQ(reply.reason, "svg: cannot render  [31m");
  std::string longReason = Reply(false, 0, 0);
  longReason.replace(20, 4, std::string("\x01\x00\x01\x00", 4));  // 65537 bytes of reason
  EXPECT_EQ(Read(longReason, {}, reply, bitmap), ReplyStatus::kMalformed);
}

TEST(WorkerRequest, OnlyWellFormedHeadersAreTaken) {
  WorkerRequest r;
  r.operation = WorkerOperation::kReadPicture;
  r.coder = "TIFF";
  r.length = 1234;
  const std::string good = EncodeRequestHeader(r);
  auto decode = [](const std::string& h) {
    return DecodeRequestHeader(std::span(reinterpret_cast<const std::uint8_t*>(h.data()), h.size()));
  };
  const std::optional<WorkerRequest> back = decode(good);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->coder, "TIFF");
  EXPECT_EQ(back->length, 1234u);
  auto with = [&](std::size_t at, const std::string& bytes) {
    std::string h = good;
    h.replace(at, bytes.size(), bytes);
    return h;
  };
  for (const std::string& bad : {good.substr(0, 39), with(0, "XPWQ"), with(4, std::string("\2", 1)),
                                 with(8, std::string("\7", 1)), with(20, "tiff"), with(20, "TI\x01F"), with(20, "TIFFTIFF"),
                                 with(28, std::string("\xFF\xFF\xFF\xFF\xFF", 5)), with(16, std::string(4, '\0'))})
    EXPECT_FALSE(decode(bad));
}

}  // namespace
}  // namespace zor
