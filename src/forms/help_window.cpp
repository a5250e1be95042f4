#include "forms/help_window.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "forms/message_boxes.h"

namespace zor {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("ヘルプ"));
  setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
  setModal(false);
  resize(720, 600);
  OpenWithDesktop = [this](const QUrl& url) { return StartDesktopOpener(url); };

  auto* layout = new QVBoxLayout(this);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  // Links inside the pages move in this window; others go to the desktop.
  Browser->setOpenLinks(true);
  Browser->setOpenExternalLinks(true);
  layout->addWidget(Browser, 1);

  auto* buttons = new QHBoxLayout;
  OpenInBrowser = new QPushButton(QStringLiteral("ブラウザで開く"), this);
  OpenInBrowser->setObjectName(QStringLiteral("OpenInBrowser"));
  OpenInBrowser->setAutoDefault(false);
  CloseButton = new QPushButton(QStringLiteral("閉じる"), this);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  CloseButton->setDefault(true);
  buttons->addWidget(OpenInBrowser);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);

  connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { page_ = url; });
  connect(OpenInBrowser, &QPushButton::clicked, this, &HelpWindow::OpenInBrowserClick);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::close);
}

bool HelpWindow::ShowPage(const QUrl& url) {
  const QFileInfo file(url.toLocalFile());
  if (!file.isFile() || !file.isReadable() || file.size() == 0) return false;
  QUrl page = QUrl::fromLocalFile(file.absoluteFilePath());
  page.setFragment(url.fragment());
  if (Browser->source().adjusted(QUrl::RemoveFragment) == page.adjusted(QUrl::RemoveFragment))
    Browser->scrollToAnchor(page.fragment().isEmpty() ? QStringLiteral("contents") : page.fragment());
  else
    Browser->setSource(page);
  page_ = page;
  bool overOnTop = false;
  for (QWidget* w : QApplication::topLevelWidgets())
    overOnTop = overOnTop || (w != this && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint));
  if (overOnTop != bool(windowFlags() & Qt::WindowStaysOnTopHint)) setWindowFlag(Qt::WindowStaysOnTopHint, overOnTop);
  show();
  raise();
  activateWindow();
  return true;
}

QUrl HelpWindow::Page() const { return page_; }

void HelpWindow::OpenInBrowserClick() {
  const QUrl page = Page();
  if (page.isEmpty() || !OpenWithDesktop || !OpenWithDesktop(page)) BrowserFailed(page);
}

void HelpWindow::BrowserFailed(const QUrl& url) {
  ErrorBox(this, QStringLiteral("ブラウザを起動できません。\n\n") + url.toDisplayString(QUrl::PreferLocalFile));
}

bool HelpWindow::StartDesktopOpener(const QUrl& url) {
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty()) return QDesktopServices::openUrl(url);
  // The desktop's own way to a browser, run here rather than detached:
  // xdg-open ends with an error when no browser could be started, which
  // is then said. A browser it started may keep it running; that is awaited
  // in the background.
  auto* process = new QProcess(this);
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setStandardErrorFile(QProcess::nullDevice());
  connect(process, &QProcess::finished, this, [this, process, url](int code, QProcess::ExitStatus status) {
    process->deleteLater();
    if (status != QProcess::NormalExit || code != 0) BrowserFailed(url);
  });
  connect(process, &QProcess::errorOccurred, this, [this, process, url](QProcess::ProcessError error) {
    if (error != QProcess::FailedToStart) return;
    process->deleteLater();
    BrowserFailed(url);
  });
  process->start(opener, {url.toString(QUrl::FullyEncoded)});
  return true;
}

}  // namespace zor
