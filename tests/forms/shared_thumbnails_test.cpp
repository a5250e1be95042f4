// Thumbnails kept between runs in the desktop's shared thumbnail cache: found
// again without a decode, decoded afresh when the entry is not the picture's,
// written never inside the delivery, and a cache that cannot be written said
// once while the thumbnails are shown all the same.
#include <sys/stat.h>
#include <utime.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include "browse_window.h"
#include "forms/shared_thumbnails.h"

using namespace zor;

namespace {

QStringList Entries(const QString& folder) {
  QStringList found;
  for (QDirIterator it(folder, {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
    found << it.next();
  return found;
}

// Sets a file's modification time to seconds since the epoch.
void Touch(const QString& file, long seconds) {
  utimbuf times{seconds, seconds};
  QVERIFY(utime(QFile::encodeName(file).constData(), &times) == 0);
}

}  // namespace

class SharedThumbnailsTest : public QObject {
  Q_OBJECT
 private:
  QTemporaryDir dir_;

  QString Picture(const QString& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir_.filePath(name);
    image.save(path, "JPG");
    return path;
  }

 private slots:
  void entryIsFoundUntilThePictureChanges() {
    const QString root = dir_.filePath(QStringLiteral("a/thumbnails"));
    const QString file = Picture(QStringLiteral("P0000001.JPG"), {1600, 1200}, Qt::blue);
    Touch(file, 1700000000);
    int decodes = 0;
    auto decode = [&decodes] {
      ++decodes;
      QImage image(500, 375, QImage::Format_RGB32);
      image.fill(QColor(20, 40, 200));
      return image;
    };
    QStringList failures;
    auto failed = [&failures](const QString& e) { failures << e; };
    {
      SharedThumbnails first(root.toStdString(), failed);
      QCOMPARE(first.Load(file, 140, decode).size(), QSize(500, 375));
      QCOMPARE(first.Written(), 1);
    }
    const QStringList entries = Entries(root);
    QCOMPARE(entries.size(), 1);
    QVERIFY(entries.first().contains(QStringLiteral("/large/")));
    QCOMPARE(QImage(entries.first()).size(), QSize(256, 192));  // the flavour's side, not the decode's

    // The next run finds it without decoding.
    SharedThumbnails second(root.toStdString(), failed);
    const QImage found = second.Load(file, 140, decode);
    QCOMPARE(decodes, 1);
    QCOMPARE(second.Found(), 1);
    QCOMPARE(found.size(), QSize(256, 192));
    QVERIFY(qAbs(found.pixelColor(100, 100).blue() - 200) < 12);
    // A cell of the normal flavour has no entry yet.
    second.Load(file, 100, decode);
    QCOMPARE(decodes, 2);

    // The picture replaced (a new time), the entry broken, the cache off:
    // decoded afresh each time.
    Touch(file, 1700000100);
    second.Load(file, 140, decode);
    QCOMPARE(decodes, 3);
    QCOMPARE(second.Found(), 1);
    QFile broken(Entries(root).filter(QStringLiteral("/large/")).first());
    QVERIFY(broken.open(QIODevice::ReadWrite));
    broken.seek(60);
    broken.write(QByteArray(40, '\x55'));
    broken.close();
    Touch(file, 1700000100);
    second.Load(file, 140, decode);
    QCOMPARE(decodes, 4);
    second.SetEnabled(false);
    second.Load(file, 140, decode);
    second.Load(file, 140, decode);
    QCOMPARE(decodes, 6);
    QCOMPARE(second.Found(), 1);
    QVERIFY(failures.isEmpty());
  }

  // A cache folder that is a file or a link: nothing is written, the
  // thumbnail is the decode's, and the failure is reported once.
  void unwritableCacheIsReportedOnce() {
    const QString file = Picture(QStringLiteral("P0000002.JPG"), {400, 300}, Qt::green);
    const QString asFile = dir_.filePath(QStringLiteral("b/thumbnails"));
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("b"))));
    QFile(asFile).open(QIODevice::WriteOnly);
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("elsewhere"))));
    const QString asLink = dir_.filePath(QStringLiteral("c/thumbnails"));
    QVERIFY(QDir().mkpath(dir_.filePath(QStringLiteral("c"))));
    QVERIFY(QFile::link(dir_.filePath(QStringLiteral("elsewhere")), asLink));
    for (const QString& root : {asFile, asLink}) {
      QStringList failures;
      SharedThumbnails shared(root.toStdString(), [&failures](const QString& e) { failures << e; });
      int decodes = 0;
      for (int i = 0; i < 3; ++i)
        QCOMPARE(shared
                     .Load(file, 140,
                           [&decodes] {
                             ++decodes;
                             return QImage(200, 150, QImage::Format_RGB32);
                           })
                     .size(),
                 QSize(200, 150));
      QCOMPARE(decodes, 3);
      QCOMPARE(failures.size(), 1);
      QVERIFY2(failures.first().contains(root), qPrintable(failures.first()));
    }
    QVERIFY(Entries(dir_.filePath(QStringLiteral("elsewhere"))).isEmpty());
  }

  // The window: the second opening of a node shows its thumbnails from the
  // cache; the status line names a cache that cannot be written.
  void windowKeepsThumbnailsBetweenRuns() {
    BrowseSetup s;
    std::vector<FixturePhoto> photos;
    for (int i = 0; i < 4; ++i)
      photos.push_back({"写真" + std::to_string(i),
                        {"工事", "施工状況写真", "土工"},
                        0,
                        QStringLiteral("P%1.JPG").arg(i),
                        {800, 600},
                        {}});
    s.fixture.Load(photos);
    for (int run = 0; run < 2; ++run) {
      BrowseWindow& w = s.Open();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      w.TreePanel->SelectNodeNow(s.Node({"工事", "施工状況写真", "土工"}));
      const int size = w.PhotoLists->ThumbnailSize();
      QVERIFY(DesktopThumbnails::FlavourFor(size) != 0);
      for (int i = 0; i < 4; ++i) {
        const QString file = w.ListView->Model()->Item(i).cell.file;
        QVERIFY(QTest::qWaitFor([&] { return w.PhotoLists->Cache().Find(file, size) != nullptr; }, 5000));
      }
      if (run == 0) {
        QCOMPARE(w.PhotoLists->Shared().Written(), 4);
        QCOMPARE(Entries(s.ThumbnailFolder()).size(), 4);
      } else {
        QCOMPARE(w.PhotoLists->Shared().Found(), 4);
        QCOMPARE(w.PhotoLists->Shared().Written(), 0);
      }
      s.window.reset();
    }

    // Off in the settings: neither looked up nor written.
    s.settings.SharedThumbnails = false;
    BrowseWindow& off = s.Open();
    off.TreePanel->SelectNodeNow(s.Node({"工事", "施工状況写真", "土工"}));
    const QString first = off.ListView->Model()->Item(0).cell.file;
    QVERIFY(
        QTest::qWaitFor([&] { return off.PhotoLists->Cache().Find(first, off.PhotoLists->ThumbnailSize()); }, 5000));
    QCOMPARE(off.PhotoLists->Shared().Found(), 0);
    s.window.reset();
    s.settings.SharedThumbnails = true;

    // A cache whose folder is a file: the thumbnails show, the status line
    // says so once.
    QVERIFY(QDir(s.ThumbnailFolder()).removeRecursively());
    QFile(s.ThumbnailFolder()).open(QIODevice::WriteOnly);
    BrowseWindow& w = s.Open();
    w.TreePanel->SelectNodeNow(s.Node({"工事", "施工状況写真", "土工"}));
    const int size = w.PhotoLists->ThumbnailSize();
    for (int i = 0; i < 4; ++i) {
      const QString file = w.ListView->Model()->Item(i).cell.file;
      QVERIFY(QTest::qWaitFor([&] { return w.PhotoLists->Cache().Find(file, size) != nullptr; }, 5000));
    }
    QTRY_VERIFY(w.StatusPanel(0)->text().startsWith(QStringLiteral("サムネイルのキャッシュに書き込めません: ")));
    QVERIFY(w.StatusPanel(0)->text().contains(s.ThumbnailFolder()));
    QCOMPARE(w.PhotoLists->Shared().Written(), 0);
  }

  // A cache home inside the delivery folder: nothing is written there.
  void nothingIsWrittenInsideTheDelivery() {
    BrowseSetup s;
    s.fixture.Load({{"写真", {"工事", "施工状況写真", "土工"}, 0, QStringLiteral("P.JPG"), {800, 600}, {}}});
    const QString inside = s.fixture.Folder() + QStringLiteral(".cache");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(inside));
    BrowseWindow& w = s.Open();
    w.PhotoLists->SetDeliveryFolder(s.fixture.Folder().toStdString());
    w.TreePanel->SelectNodeNow(s.Node({"工事", "施工状況写真", "土工"}));
    QVERIFY(DesktopThumbnails::FlavourFor(w.PhotoLists->ThumbnailSize()) != 0);  // it would be written elsewhere
    const QString file = w.ListView->Model()->Item(0).cell.file;
    QVERIFY(QTest::qWaitFor([&] { return w.PhotoLists->Cache().Find(file, w.PhotoLists->ThumbnailSize()); }, 5000));
    QVERIFY(!QFileInfo::exists(inside));
    QCOMPARE(w.PhotoLists->Shared().Written(), 0);
  }
};

QTEST_MAIN(SharedThumbnailsTest)
#include "shared_thumbnails_test.moc"
