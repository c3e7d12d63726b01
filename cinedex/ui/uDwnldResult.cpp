/*
 * Shows search results from three film sites as a tree: one branch per site, named by its host,
 * with each result node pointing into that site's record list in lists_. ResetResults rebuilds the
 * branches, AddResultsPage and AddDirectHit append records with their nodes, and ShowResults picks
 * a first result and runs the dialog modally. Selecting a node fills the title and address edits;
 * a double-click, Enter or Ok emits ResultChosen with the address and site. An incremental search
 * over the node texts moves the selection, and closing drops all results but keeps the branches.
 */
#include "uDwnldResult.h"

#include "DwnldResultLogic.h"
#include "FilmSites.h"
#include "IncSearch.h"
#include "OpenWebAddress.h"
#include "QtText.h"
#include "Translate.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace cinedex {

namespace {

constexpr int kSourceRole = Qt::UserRole;     // a branch: its site
constexpr int kIndexRole = Qt::UserRole + 1;  // a result: its record's index in the branch's list

// The images of imIcons by site: 0 CSFD, 1 IMDB, 2 FDB.
QIcon SiteIcon(int source) {
  static const struct {
    QColor colour;
    const char* letter;
  } kLooks[] = {{QColor(0xB0, 0x1E, 0x23), "C"}, {QColor(0xE2, 0xB6, 0x16), "I"}, {QColor(0x2A, 0x5D, 0xA8), "F"}};
  // A 16 by 16 rounded square with the site's letter; the IMDB look gets a black letter, the
  // others white.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(kLooks[source].colour);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
  painter.setPen(source == kSourceImdb ? Qt::black : Qt::white);
  QFont font = painter.font();
  font.setBold(true);
  font.setPixelSize(11);
  painter.setFont(font);
  painter.drawText(pixmap.rect(), Qt::AlignCenter, QLatin1String(kLooks[source].letter));
  return QIcon(pixmap);
}

QLineEdit* ReadOnlyEdit(const char* name, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

TfDwnldResult::TfDwnldResult(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fDwnldResult"));
  resize(520, 440);
  tvDwnldResult = new QTreeWidget(this);
  tvDwnldResult->setObjectName(QStringLiteral("tvDwnldResult"));
  tvDwnldResult->setHeaderHidden(true);
  tvDwnldResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Sorting reorders nodes by title, so a node's row says nothing about its place in the list;
  // each result keeps its list index in kIndexRole instead.
  tvDwnldResult->setSortingEnabled(true);
  tvDwnldResult->sortByColumn(0, Qt::AscendingOrder);
  tvDwnldResult->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tvDwnldResult->header()->setStretchLastSection(false);

  edSelected = ReadOnlyEdit("edSelected", this);
  edURL = ReadOnlyEdit("edURL", this);
  // This filter catches double-clicks on the address edit; the tree's filter, installed below,
  // catches Enter.
  edURL->installEventFilter(this);
  auto* lblSelected = new QLabel(this);
  lblSelected->setObjectName(QStringLiteral("lblSelected"));
  lblSelected->setBuddy(edSelected);
  auto* lblURL = new QLabel(this);
  lblURL->setObjectName(QStringLiteral("lblURL"));
  lblURL->setBuddy(edURL);

  sbnFind = new QToolButton(this);
  sbnFind->setObjectName(QStringLiteral("sbnFind"));
  sbnFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));

  auto* fields = new QGridLayout;
  fields->addWidget(lblSelected, 0, 0);
  fields->addWidget(edSelected, 1, 0);
  fields->addWidget(lblURL, 2, 0);
  fields->addWidget(edURL, 3, 0);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(sbnFind);
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tvDwnldResult, 1);
  layout->addLayout(fields);
  layout->addLayout(buttons);

  incSearch_ = new TGenIncSearch(tvDwnldResult, this);
  incSearch_->setObjectName(QStringLiteral("IncSearch"));
  // The search asks Locate to find and select a node; its answer tells whether anything matched.
  incSearch_->OnGenLocate = [this](const QString& text, TGenLocateOp op) { return Locate(text, op); };

  connect(tvDwnldResult, &QTreeWidget::currentItemChanged, this, &TfDwnldResult::tvDwnldResultChange);
  connect(tvDwnldResult, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ChooseResult(item); });
  tvDwnldResult->installEventFilter(this);
  // The search button gives the tree focus first, then opens the search with no text.
  connect(sbnFind, &QToolButton::clicked, this, [this] {
    tvDwnldResult->setFocus();
    incSearch_->Open(QString());
  });
  connect(btnOk, &QPushButton::clicked, this, &TfDwnldResult::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  RetranslateUi();
  TranslateForm(this);
  // Starts with the three branches under empty host names until ResetResults is given real hosts.
  ResetResults(SiteHosts{});
}

void TfDwnldResult::RetranslateUi() {
  setWindowTitle(QStringLiteral("Výsledky hledání"));
  findChild<QLabel*>(QStringLiteral("lblSelected"))->setText(QStringLiteral("Vybraný titul"));
  findChild<QLabel*>(QStringLiteral("lblURL"))->setText(QStringLiteral("URL titulu"));
  sbnFind->setToolTip(QStringLiteral("Hledat v nalezených titulech"));
  btnOk->setText(QStringLiteral("Ok"));
  btnCancel->setText(QStringLiteral("Storno"));
}

void TfDwnldResult::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

void TfDwnldResult::ClearResults() {
  // Records and their nodes go together, since a node holds only an index into its list; the
  // branches stay.
  for (TResultList& list : lists_) list.clear();
  for (int i = 0; i < tvDwnldResult->topLevelItemCount(); ++i)
    qDeleteAll(tvDwnldResult->topLevelItem(i)->takeChildren());
}

void TfDwnldResult::ResetResults(const SiteHosts& hosts) {
  ClearResults();
  // clear also removes the branches, which are rebuilt next with the new host names, each tagged
  // with its site and icon.
  tvDwnldResult->clear();
  const std::pair<int, const std::string*> branches[] = {
      {kSourceImdb, &hosts.imdb}, {kSourceCsfd, &hosts.csfd}, {kSourceFdb, &hosts.fdb}};
  for (const auto& [source, host] : branches) {
    auto* branch = new QTreeWidgetItem(tvDwnldResult, QStringList{FromCp1250(*host)});
    branch->setData(0, kSourceRole, source);
    branch->setIcon(0, SiteIcon(source));
  }
  edSelected->clear();
  edURL->clear();
}

QTreeWidgetItem* TfDwnldResult::Branch(int source) const {
  for (int i = 0; i < tvDwnldResult->topLevelItemCount(); ++i)
    if (tvDwnldResult->topLevelItem(i)->data(0, kSourceRole).toInt() == source) return tvDwnldResult->topLevelItem(i);
  return nullptr;
}

const TNodeRecord* TfDwnldResult::RecordOf(const QTreeWidgetItem* item) const {
  // Null for no item or for a branch, which has no parent.
  if (!item || !item->parent()) return nullptr;
  const auto& list = lists_[static_cast<size_t>(item->parent()->data(0, kSourceRole).toInt())];
  const auto index = static_cast<size_t>(item->data(0, kIndexRole).toULongLong());
  // The index is checked against the list, so a node whose list has shrunk gives null rather than
  // a record past the end.
  return index < list.size() ? &list[index] : nullptr;
}

void TfDwnldResult::AddNode(int source, size_t index) {
  QTreeWidgetItem* branch = Branch(source);
  // Without a branch for the site no node is made, though the record stays in the list.
  if (!branch) return;
  auto* node = new QTreeWidgetItem(branch, QStringList{FromCp1250(lists_[static_cast<size_t>(source)][index].Title)});
  node->setData(0, kIndexRole, static_cast<qulonglong>(index));
  node->setIcon(0, SiteIcon(source));
}

void TfDwnldResult::AddResultsPage(int source, const std::string& page) {
  auto& list = lists_[static_cast<size_t>(source)];
  // Records already listed are kept and only those ReadSearchResults appends get nodes: with 3
  // records and a page holding 5 more, nodes are made for indices 3 to 7.
  const size_t before = list.size();
  std::string base;
  // The branch's host text, turned into the site's base address, is handed to the parser.
  if (QTreeWidgetItem* branch = Branch(source)) base = SiteBaseAddress(ToCp1250(branch->text(0)));
  ReadSearchResults(source, page, base, list);
  for (size_t i = before; i < list.size(); ++i) AddNode(source, i);
}

void TfDwnldResult::AddDirectHit(int source, const QString& title, const std::string& url) {
  auto& list = lists_[static_cast<size_t>(source)];
  list.push_back({ToCp1250(title), url});
  // The title is stored in the code page; its node takes the new last index.
  AddNode(source, list.size() - 1);
}

void TfDwnldResult::ShowResults() {
  // Takes the first branch in the tree's order that has results and selects its first child, then
  // runs modally until the dialog closes.
  for (int i = 0; i < tvDwnldResult->topLevelItemCount(); ++i) {
    QTreeWidgetItem* branch = tvDwnldResult->topLevelItem(i);
    if (branch->childCount() > 0) {
      tvDwnldResult->setCurrentItem(branch->child(0));
      break;
    }
  }
  exec();
}

void TfDwnldResult::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The branches start closed; a result selected inside one leaves its branch selected.
  QTreeWidgetItem* current = tvDwnldResult->currentItem();
  // With the branch current, tvDwnldResultChange empties both edits until the user picks a result.
  tvDwnldResult->collapseAll();
  if (current && current->parent()) tvDwnldResult->setCurrentItem(current->parent());
  tvDwnldResult->setFocus();
}

void TfDwnldResult::tvDwnldResultChange() {
  const QTreeWidgetItem* item = tvDwnldResult->currentItem();
  const TNodeRecord* record = RecordOf(item);
  // Filled only for a result node; a branch or no item empties both edits.
  edURL->setText(record ? FromCp1250(record->Url) : QString());
  edSelected->setText(record ? item->text(0) : QString());
}

void TfDwnldResult::ChooseResult(QTreeWidgetItem* item) {
  const TNodeRecord* record = RecordOf(item);
  if (!record) return;  // a branch is no film
  // RecordOf gives a record only for a node under a branch, so its parent carries the site.
  emit ResultChosen(FromCp1250(record->Url), item->parent()->data(0, kSourceRole).toInt());
}

// Ok emits only for the current item, like Enter and a double-click; on a branch it emits nothing.
void TfDwnldResult::btnOkClick() { ChooseResult(tvDwnldResult->currentItem()); }

bool TfDwnldResult::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tvDwnldResult && event->type() == QEvent::KeyPress) {
    // Enter chooses here, once; it must not also press the default button.
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseResult(tvDwnldResult->currentItem());
      return true;
    }
  }
  if (watched == edURL && event->type() == QEvent::MouseButtonDblClick) {
    // Opened by the desktop's handler for web addresses, never run.
    OpenWebAddress(edURL->text());
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

bool TfDwnldResult::Locate(const QString& text, TGenLocateOp op) {
  std::vector<QTreeWidgetItem*> nodes;
  std::vector<std::string> texts;
  // Every item, branches and collapsed children included, is flattened in tree order, its text
  // converted to the code page.
  for (QTreeWidgetItemIterator it(tvDwnldResult); *it; ++it) {
    nodes.push_back(*it);
    texts.push_back(ToCp1250((*it)->text(0)));
  }
  int selected = -1;
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i] == tvDwnldResult->currentItem()) selected = static_cast<int>(i);
  // LocateResultNode gets the texts, the current item's position (-1 when there is none), the
  // search text and the op, and returns the hit's index or a negative number for none.
  const int hit = LocateResultNode(texts, selected, ToCp1250(text), op);
  if (hit < 0) return false;
  tvDwnldResult->setCurrentItem(nodes[static_cast<size_t>(hit)]);
  tvDwnldResult->scrollToItem(nodes[static_cast<size_t>(hit)]);
  // After scrolling, the view goes back to its left edge so the title is seen from its start.
  tvDwnldResult->horizontalScrollBar()->setValue(0);
  return true;
}

void TfDwnldResult::done(int result) {
  QDialog::done(result);
  // Results are dropped after the base handling closes the dialog, so each search starts from
  // empty lists while the branches and their hosts stay.
  ClearResults();
}

}  // namespace cinedex
