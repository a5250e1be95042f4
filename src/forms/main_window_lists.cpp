// The main window's list mode and its side of the search, sort, verification
// and inspection dialogs: the commands that open them and the call-backs
// that run their work over the loaded delivery and show the result in list
// mode.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "forms/dialog_helpers.h"
#include "forms/inspection_dialog.h"
#include "forms/main_window.h"
#include "forms/photo_list.h"
#include "forms/qtext.h"
#include "forms/search_dialog.h"
#include "forms/sort_dialog.h"
#include "forms/task_bar_menu.h"
#include "forms/thumbnail_list.h"
#include "forms/tree_panel.h"
#include "forms/verification_dialog.h"
#include "rules/photo_search.h"
#include "rules/photo_sort.h"
#include "rules/verify_entries.h"
#include "store/bindata_error.h"
#include "store/index_codes.h"

namespace zor {
namespace {

constexpr const char* kNothingFoundUtf8 = "検索されませんでした。";

// The window as the verification and the search see it: the progress
// display, and list mode through the photo lists so that the panels change
// their look with it.
class ListHost : public Host {
 public:
  explicit ListHost(MainWindow& w) : w_(w) {}
  void ReportProgress(char code, int value) override { w_.ReportProgress(code, value); }
  int ListMode() const override { return w_.context().ListMode(); }
  void EnterListMode(int kind, const std::vector<std::int32_t>& records) override {
    w_.PhotoLists->EnterListMode(kind, TIntList(records.begin(), records.end()));
  }
  void LeaveListMode() override { w_.PhotoLists->LeaveListMode(true); }
  void ShowNodePhotos() override { w_.PhotoLists->ShowNodePhotos(); }

 private:
  MainWindow& w_;
};

// Runs work that reads the photo table. A read error ends it: the progress
// display goes and the table's message is shown. False after an error.
template <typename Work>
bool ReadingTable(MainWindow& w, Work&& work) {
  try {
    work();
    return true;
  } catch (const EBinaryDataSetError& e) {
    w.ReportProgress('E', 0);
    w.ShowWarning(e.what());  // already code page 932
    return false;
  }
}

int IndexOfNode(const std::vector<HierarchyNode*>& nodes, const HierarchyNode* node) {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] == node) return static_cast<int>(i);
  return -1;
}

}  // namespace

// ---- List mode -------------------------------------------------------------

void MainWindow::LeaveListMode() { PhotoLists->LeaveListMode(true); }

void MainWindow::ClearPhotoLists() { context_.SetPhoto(0), context_.SetDrawing(0); }

void MainWindow::ShowNodePhotos() { emit context_.NodeChanged(); }

void MainWindow::EnterListMode(int kind, const std::vector<std::int32_t>& records) {
  PhotoLists->EnterListMode(kind, TIntList(records.begin(), records.end()));
}

// ---- The dialogs ---------------------------------------------------------------

void MainWindow::ConnectListDialogs() {
  connect(SB_List, &QToolButton::clicked, this, &MainWindow::ShowSeekForm);
  connect(SB_Sort, &QToolButton::clicked, this, &MainWindow::SB_SortClick);
  if (auto* miss = findChild<QAction*>(QStringLiteral("Mn_InputMiss")))
    connect(miss, &QAction::triggered, this, &MainWindow::Mn_InputMissClick);
  if (auto* inspect = findChild<QAction*>(QStringLiteral("Mn_Inspect")))
    connect(inspect, &QAction::triggered, this, &MainWindow::Mn_InspectClick);
  TaskBar->SeekDialog = [this]() -> QWidget* { return SeekForm.data(); };
  TaskBar->SortDialog = [this]() -> QWidget* { return SortForm.data(); };
}

void MainWindow::ShowSeekForm() {
  if (!SeekForm) {
    if (!CreateWindowChecked(
            [this] { SeekForm = new SearchDialog(settings_, folders_.userData + SearchDialog::kHistoryFile, this); }))
      return;
    SeekForm->setProperty(kKeptWindow, true);
    TaskBar->Watch(SeekForm);
    SeekForm->FormKensakuStr = [this](QObject* sender, bool listMode, const std::string& to, const std::string& from,
                                      const SearchCondition& c) { FormKensakuStr(sender, listMode, to, from, c); };
    SeekForm->FormIciranKaijo = [this] { PhotoLists->FormIciranKaijo(); };
  }
  SeekForm->DigiVersion = delivery_.DigiVersion;
  SeekForm->show();
  SeekForm->raise();
  SeekForm->activateWindow();
}

void MainWindow::SB_SortClick() {
  if (!SortForm) {
    if (!CreateWindowChecked([this] { SortForm = new SortDialog(this); })) return;
    SortForm->setProperty(kKeptWindow, true);
    TaskBar->Watch(SortForm);
    SortForm->Sort = [this](const QStringList& texts, int order) { SortCurrentList(texts, order); };
  }
  SortForm->DigiVersion = delivery_.DigiVersion;
  SortForm->show();
  SortForm->raise();
  SortForm->activateWindow();
}

void MainWindow::Mn_InputMissClick() {
  const QString name = Qs(StandardName(delivery_.DigiVersion, delivery_.Guideline));
  if (!MissForm) {
    if (!CreateWindowChecked([this] { MissForm = MakeMissForm(settings_, this); })) return;
    MissForm->setProperty(kKeptWindow, true);
  }
  VerificationDialog* form = MissForm;
  ShowMissForm(form, settings_, this, name, [this](VerificationDialog&, int scope, QStringList& lines) {
    WaitCursor wait;
    ListHost host(*this);
    const VerifyResult result = VerifyEntries(delivery_, scope, host);
    for (const std::string& line : result.lines) lines << Qs(line);
    if (!result.error.empty()) ShowWarning(result.error);
    return result.clean;
  });
}

void MainWindow::Mn_InspectClick() {
  if (!InspectForm) {
    if (!CreateWindowChecked([this] { InspectForm = new InspectionDialog(this); })) return;
    InspectForm->setProperty(kKeptWindow, true);
    InspectForm->Workers = workers_;
    InspectForm->adjustSize();
    const QRect main = frameGeometry();
    InspectForm->move(main.center() - QPoint(InspectForm->width() / 2, InspectForm->height() / 2));
    InspectForm->Plan = [this] {
      InspectionPlan plan;
      ReadingTable(*this, [&] { plan = PlanInspection(delivery_); });
      return plan;
    };
    InspectForm->SelectPhoto = [this](int record) {
      const InspectionResult* result = InspectForm ? InspectForm->Result() : nullptr;
      SelectPhotoRecord(record, result ? RecordsWithFindings(*result) : std::vector<int>{record});
    };
    InspectForm->ListPhotos = [this](const std::vector<int>& records) {
      if (!records.empty()) PhotoLists->EnterListMode(2, TIntList(records.begin(), records.end()));
    };
  }
  InspectForm->show();
  InspectForm->raise();
  InspectForm->activateWindow();
}

void MainWindow::SelectPhotoRecord(int record, const std::vector<int>& records) {
  auto find = [this, record] {
    const TIntList& shown = PhotoLists->CurrentList();
    const auto at = std::find(shown.begin(), shown.end(), record);
    return at == shown.end() ? -1 : static_cast<int>(at - shown.begin());
  };
  int row = find();
  if (row < 0 && std::find(records.begin(), records.end(), record) != records.end()) {
    PhotoLists->EnterListMode(2, TIntList(records.begin(), records.end()));
    row = find();
  }
  if (row >= 0) ListView->SelectListItem(row, true);
}

void MainWindow::FormKensakuStr(QObject* sender, bool listMode, const std::string& to, const std::string& from,
                                const SearchCondition& c) {
  (void)sender;
  if (!delivery_.PhotoTable.Active()) {
    ShowInformation(Sj(kNothingFoundUtf8));
    return;
  }
  ListHost host(*this);
  if (listMode) {
    TIntList found;
    if (!ReadingTable(*this, [&] {
          WaitCursor wait;
          found = SearchList(delivery_, TreePanel->SelectedNode(), c, from, to, host);
        }))
      return;
    if (found.empty())
      ShowInformation(Sj(kNothingFoundUtf8));
    else
      PhotoLists->EnterListMode(2, std::move(found));
    return;
  }
  // Move mode walks the tree's own photo lists, which a list-mode list hides.
  if (context_.ListMode() != 0) {
    PhotoLists->LeaveListMode(true);
    PhotoLists->ShowNodePhotos();
  }
  const std::vector<HierarchyNode*> nodes = delivery_.Tree.Nodes();
  const int selected = IndexOfNode(nodes, TreePanel->SelectedNode());
  std::optional<int> node;
  std::optional<TreePosition> photo;
  if (c.key == kSeekNode) {
    node = SearchNextNode(delivery_.Tree, c, from, selected);
  } else {
    const int focused = selected >= 0 ? ListView->FocusedRow() : -1;
    if (!ReadingTable(*this, [&] { photo = SearchNextPhoto(delivery_, c, from, to, TreePosition{selected, focused}); }))
      return;
    if (photo) node = photo->node;
  }
  if (!node) {
    ShowInformation(Sj(kNothingFoundUtf8));
    return;
  }
  HierarchyNode* target = nodes[static_cast<std::size_t>(*node)];
  if (QTreeWidgetItem* item = TreePanel->ItemOf(target)) TreePanel->TV_Tree->scrollToItem(item);
  TreePanel->SelectNodeNow(target);
  if (photo)
    ListView->SelectListItem(photo->index, true);
  else
    TreePanel->AlignTreeHeader();
}

void MainWindow::SortCurrentList(const QStringList& texts, int order) {
  std::vector<SortField> fields;
  for (const QString& text : texts) fields.push_back(SortFieldOfEntry(text.toStdString()));
  TIntList sorted;
  if (!ReadingTable(*this, [&] {
        WaitCursor wait;
        sorted = SortRecords(delivery_, PhotoLists->CurrentList(), fields, order == 1);
      }))
    return;
  PhotoLists->EnterListMode(1, std::move(sorted));
}

}  // namespace zor
