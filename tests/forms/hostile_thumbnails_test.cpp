// The thumbnail list and the viewer over SVG photos that hang librsvg and
// make it abort: the window stays usable while they are drawn, each ends as
// a picture that cannot be shown, and no more of them are in the workers at
// once than there are workers.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

#include "browse_window.h"
#include "forms/photo_viewer.h"
#include "forms/picture_box.h"
#include "forms/thumbnail_cache.h"
#include "hostile_pictures.h"
#include "images/picture_workers.h"

using namespace zor;

class HostileThumbnailsTest : public QObject {
  Q_OBJECT

 private slots:
  void hangingAndAbortingSvgsLeaveTheWindowUsable() {
    BrowseSetup s;
    for (const auto& [name, text] :
         {std::pair{"hang.svg", test::TurbulenceSvg()}, std::pair{"abort.svg", test::ConvolveMatrixSvg()},
          std::pair{"hang2.svg", test::TurbulenceSvg() + " "}}) {
      QFile file(s.fixture.Folder() + QString::fromLatin1(name));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text.data(), static_cast<qint64>(text.size()));
    }
    std::vector<FixturePhoto> photos;
    for (const char* file : {"a.jpg", "hang.svg", "abort.svg", "hang2.svg", "b.jpg"})
      photos.push_back({file, {"工事", "施工状況写真", "土工"}, 0, QString::fromLatin1(file), {400, 300}, {}});
    s.fixture.Load(photos);
    s.settings.PictureTimeLimit = 2;  // the hanging pictures cost two seconds each
    BrowseWindow& w = s.Open();
    PictureWorkers& workers = *w.Workers();
    QCOMPARE(workers.Limits().seconds, 2);
    s.window->TreePanel->TV_Tree->setCurrentItem(s.ItemOf(s.Node({"工事", "施工状況写真", "土工"})));
    QTRY_COMPARE_WITH_TIMEOUT(w.ListView->Model()->Count(), 5, 5000);

    ThumbnailCache& cache = w.PhotoLists->Cache();
    const int size = w.ListView->CellSize();
    auto state = [&](const char* name) {
      ThumbnailCache::State st = ThumbnailCache::State::kMissing;
      cache.Find(s.fixture.Folder() + QString::fromLatin1(name), size, &st);
      return st;
    };
    int most = 0;
    auto watched = [&](bool done) {
      most = std::max(most, cache.RunningOnWorkers());
      return done;
    };
    // The JPEG photos are shown while the SVG ones are still drawn, and a
    // photo can be chosen meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(
        watched(state("a.jpg") == ThumbnailCache::State::kReady && state("b.jpg") == ThumbnailCache::State::kReady),
        10000);
    QCOMPARE(state("hang.svg"), ThumbnailCache::State::kPending);
    w.ListView->SelectListItem(4, true);
    QTRY_COMPARE_WITH_TIMEOUT(w.context().Photo(), 5, 2000);
    QCOMPARE(w.StatusPanel(1)->text(), QStringLiteral("5 / 5"));

    // Each SVG ends as a picture that cannot be shown.
    for (const char* name : {"hang.svg", "abort.svg", "hang2.svg"})
      QTRY_VERIFY_WITH_TIMEOUT(watched(state(name) == ThumbnailCache::State::kFailed), 15000);
    QVERIFY(most >= 1);
    QVERIFY2(most <= workers.Count(), qPrintable(QString::number(most)));

    // The window goes on: another photo, then back to the first.
    w.ListView->SelectListItem(0, true);
    QTRY_COMPARE_WITH_TIMEOUT(w.context().Photo(), 1, 2000);
    QCOMPARE(w.StatusPanel(1)->text(), QStringLiteral("1 / 5"));
  }

  // The viewer on the same pictures: each is a picture that cannot be
  // shown, said as for a broken file, and the next one is shown.
  void theViewerSaysAPictureThatHangsOrAbortsCannotBeShown() {
    QTemporaryDir dir;
    PictureLimits limits;
    limits.seconds = 1;
    PhotoViewer viewer;
    viewer.Workers = std::make_shared<PictureWorkers>(ZOR_PICTURE_WORKER, 1, limits);
    viewer.resize(400, 300);
    QStringList said;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        said << box->text();
        box->accept();
      }
    });
    answer.start(20);
    for (const auto& [name, text] :
         {std::pair{"hang.svg", test::TurbulenceSvg()}, std::pair{"abort.svg", test::ConvolveMatrixSvg()}}) {
      QFile file(dir.filePath(QString::fromLatin1(name)));
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(text.data(), static_cast<qint64>(text.size()));
      file.close();
      QVERIFY(!viewer.ShowPicture(file.fileName()));
    }
    QCOMPARE(said, QStringList(2, QStringLiteral("不正な形式の為表示できません。")));
    QImage good(64, 48, QImage::Format_RGB32);
    good.fill(Qt::blue);
    QVERIFY(good.save(dir.filePath(QStringLiteral("good.png")), "PNG"));
    QVERIFY(viewer.ShowPicture(dir.filePath(QStringLiteral("good.png"))));
    QCOMPARE(viewer.IJLImage->ImageWidth(), 64);
    QCOMPARE(said.size(), 2);
  }
};

QTEST_MAIN(HostileThumbnailsTest)
#include "hostile_thumbnails_test.moc"
