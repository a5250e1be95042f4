#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "browse_window.h"
#include "forms/single_instance.h"

using namespace zor;

class SingleInstanceTest : public QObject {
  Q_OBJECT
 private slots:
  void secondGuardFindsTheFirstAndActivatesIt() {
    QTemporaryDir dir;
    SingleInstanceGuard first(QStringLiteral("Mutex_Test"), dir.path());
    QVERIFY(!first.CheckRunning());
    QStringList requests;
    first.SetOpenHandler([&requests](const QString& file) { requests << file; });

    SingleInstanceGuard second(QStringLiteral("Mutex_Test"), dir.path());
    QVERIFY(second.CheckRunning());
    QVERIFY(second.ActivateRunning());
    QTRY_COMPARE(requests, QStringList{QString()});
    // A start with a file hands it over, names with blanks and Japanese too.
    const QString file = QStringLiteral("/home/検査 員/納品 1/INDEX_C.XML");
    QVERIFY(second.ActivateRunning(2000, file));
    QTRY_COMPARE(requests.size(), 2);
    QCOMPARE(requests.last(), file);

    // The socket lies beside the lock, for its owner alone.
    const QFileInfo socket(first.ServerName());
    QCOMPARE(socket.absolutePath(), QDir(dir.path()).absolutePath());
    QVERIFY(socket.exists());
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(socket.permissions() & others, QFileDevice::Permissions());
  }

  // What a connection sends is one line of a known form; anything else is
  // no request.
  void requestLinesAreValidated_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("file");
    QTest::newRow("activate") << QByteArray("activate") << true << QString();
    QTest::newRow("absolute path") << QByteArray("open\t/d/PHOTO/PHOTO.XML") << true
                                   << QStringLiteral("/d/PHOTO/PHOTO.XML");
    QTest::newRow("japanese") << QStringLiteral("open\t/工事/INDEX_C.XML").toUtf8() << true
                              << QStringLiteral("/工事/INDEX_C.XML");
    QTest::newRow("longest path") << QByteArray("open\t/") + QByteArray(SingleInstanceGuard::kMaxPathBytes - 1, 'a')
                                  << true << QLatin1Char('/') + QString(SingleInstanceGuard::kMaxPathBytes - 1, 'a');
    QTest::newRow("too long") << QByteArray("open\t/") + QByteArray(SingleInstanceGuard::kMaxPathBytes, 'a') << false
                              << QString();
    QTest::newRow("relative") << QByteArray("open\tPHOTO.XML") << false << QString();
    QTest::newRow("empty path") << QByteArray("open\t") << false << QString();
    QTest::newRow("control character") << QByteArray("open\t/a\rb") << false << QString();
    QTest::newRow("nul") << QByteArray("open\t/a\0b", 9) << false << QString();
    QTest::newRow("delete") << QByteArray("open\t/a\x7f") << false << QString();
    QTest::newRow("invalid utf-8") << QByteArray("open\t/\xff\xfe.XML") << false << QString();
    QTest::newRow("unknown verb") << QByteArray("quit") << false << QString();
    QTest::newRow("activate and more") << QByteArray("activate now") << false << QString();
  }
  void requestLinesAreValidated() {
    QFETCH(QByteArray, line);
    QFETCH(bool, valid);
    QFETCH(QString, file);
    const std::optional<QString> request = SingleInstanceGuard::ParseRequest(line);
    QCOMPARE(request.has_value(), valid);
    if (valid) {
      QCOMPARE(*request, file);
      QCOMPARE(SingleInstanceGuard::RequestLine(file), line + '\n');
    }
  }

  // A sender of a line without end, or of garbage, is cut off; the guard
  // still answers the next start.
  void endlessOrForeignLinesAreDropped() {
    QTemporaryDir dir;
    SingleInstanceGuard first(QStringLiteral("Mutex_Test"), dir.path());
    QVERIFY(!first.CheckRunning());
    QStringList requests;
    first.SetOpenHandler([&requests](const QString& file) { requests << file; });

    QLocalSocket flood;
    flood.connectToServer(first.ServerName());
    QVERIFY(flood.waitForConnected(2000));
    QSignalSpy cut(&flood, &QLocalSocket::disconnected);
    flood.write(QByteArray(SingleInstanceGuard::kMaxMessage * 4, 'x'));
    QVERIFY(cut.wait(5000));

    QLocalSocket foreign;
    foreign.connectToServer(first.ServerName());
    QVERIFY(foreign.waitForConnected(2000));
    foreign.write("open\trelative/PHOTO.XML\nactivate\n");
    QVERIFY(foreign.waitForBytesWritten(2000));
    QTRY_COMPARE(foreign.state(), QLocalSocket::UnconnectedState);
    QVERIFY(requests.isEmpty());

    SingleInstanceGuard second(QStringLiteral("Mutex_Test"), dir.path());
    QVERIFY(second.ActivateRunning(2000, QStringLiteral("/d/PHOTO.XML")));
    QTRY_COMPARE(requests, QStringList{QStringLiteral("/d/PHOTO.XML")});
  }

  // The running window's side: a file that does not exist is named; one that
  // comes while a load runs waits for its end; with a delivery loaded and a
  // dialog open the window asks first and closes the dialog.
  void runningWindowOpensHandedOverFiles() {
    BrowseSetup s;
    s.fixture.Load({{"写真", {"工事", "施工状況写真", "土工"}, 0, QStringLiteral("a.jpg"), {400, 300}, {}}});
    BrowseWindow& w = s.Open();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString first = s.fixture.MakePicture(QStringLiteral("first.xml"), {4, 4});
    const QString second = s.fixture.MakePicture(QStringLiteral("second.xml"), {4, 4});
    QStringList opened;
    QStringList loadingSeen;
    bool handOverDuringLoad = true;
    w.OpenDeliveryFile = [&](const QString& file) {
      opened << file;
      if (std::exchange(handOverDuringLoad, false)) {
        // A later start while this load runs.
        w.OpenFromSecondStart(second);
        QTest::qWait(50);
        loadingSeen = opened;
      }
      return true;
    };

    w.OpenFromSecondStart(s.fixture.Folder() + QStringLiteral("none/PHOTO.XML"));
    QTRY_COMPARE(w.infos.size(), 1);
    QCOMPARE(w.infos.first(),
             QStringLiteral("ファイルが見つかりません。\n\n") + s.fixture.Folder() + QStringLiteral("none/PHOTO.XML"));
    QVERIFY(opened.isEmpty());

    w.OpenFromSecondStart(first);
    QTRY_COMPARE(opened, (QStringList{first, second}));
    QCOMPARE(loadingSeen, QStringList{first});  // the second waited for the first
    QVERIFY(w.questions.isEmpty());             // no dialog was open

    QDialog dialog(&w);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    opened.clear();
    w.answers = {false};
    w.OpenFromSecondStart(first);
    QTRY_COMPARE(w.questions.size(), 1);
    QCOMPARE(w.questions.first(), QStringLiteral("開いている画面を閉じて、次のファイルを開きますか？\n\n") + first);
    QTest::qWait(150);
    QVERIFY(opened.isEmpty());
    QVERIFY(dialog.isVisible());
    w.answers = {true};
    w.OpenFromSecondStart(first);
    QTRY_COMPARE(opened, QStringList{first});
    QTest::qWait(150);
    QCOMPARE(opened, QStringList{first});  // once
    QVERIFY(!dialog.isVisible());
    QCOMPARE(w.questions.size(), 2);
  }

  void guardIsFreedWhenItsOwnerEnds() {
    QTemporaryDir dir;
    {
      SingleInstanceGuard first(QStringLiteral("Mutex_Test"), dir.path());
      QVERIFY(!first.CheckRunning());
      QVERIFY(SingleInstanceGuard::IsLockInUse(QStringLiteral("Mutex_Test"), dir.path()));
    }
    QVERIFY(!SingleInstanceGuard::IsLockInUse(QStringLiteral("Mutex_Test"), dir.path()));
    SingleInstanceGuard again(QStringLiteral("Mutex_Test"), dir.path());
    QVERIFY(!again.CheckRunning());
  }

  // The real program as the first instance: a later start finds it through
  // the lock in the runtime folder and reaches it over the socket.
  void runningViewerIsFoundAndActivated() {
    QTemporaryDir dir;
    const QString runtime = dir.filePath(QStringLiteral("run"));
    QVERIFY(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("HOME"), dir.path());
    viewer.setProcessEnvironment(env);
    viewer.start(QStringLiteral(ZORVIEW_PATH), {});
    QVERIFY(viewer.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(SingleInstanceGuard::IsLockInUse(QStringLiteral("Mutex_ZORVIEW"), runtime), 15000);

    SingleInstanceGuard second(QStringLiteral("Mutex_ZORVIEW"), runtime);
    QVERIFY(second.CheckRunning());
    QVERIFY(second.ActivateRunning());
    QCOMPARE(viewer.state(), QProcess::Running);
    QVERIFY(QFileInfo(second.ServerName()).absolutePath() == QDir(runtime).absolutePath());

    // A second start of the program with a delivery file, relative to its
    // own folder: it hands the file over and ends without a word (a message
    // would keep it running), and the running viewer reads the delivery into
    // its work table.
    const QString data = dir.filePath(QStringLiteral("data"));
    auto workTables = [&data] {
      QStringList found;
      for (QDirIterator it(data, {QStringLiteral("*.DAT")}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << it.next();
      return found;
    };
    const QStringList before = workTables();
    QProcess again;
    again.setProcessEnvironment(env);
    again.setWorkingDirectory(QStringLiteral(ZOR_DEMO_DELIVERY));
    again.start(QStringLiteral(ZORVIEW_PATH), {QStringLiteral("INDEX_C.XML")});
    QVERIFY(again.waitForFinished(15000));
    QCOMPARE(again.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(workTables().size() > before.size(), 15000);
    QCOMPARE(viewer.state(), QProcess::Running);
    viewer.kill();
    viewer.waitForFinished();
  }

  void otherNamesDoNotCollide() {
    QTemporaryDir dir;
    SingleInstanceGuard viewer(QStringLiteral("Mutex_ZORVIEW"), dir.path());
    QVERIFY(!viewer.CheckRunning());
    QVERIFY(!SingleInstanceGuard::IsLockInUse(QStringLiteral("Mutex_ZORMent"), dir.path()));
  }
};

QTEST_MAIN(SingleInstanceTest)
#include "single_instance_test.moc"
