/*
 * Builds a dialog that asks for a film name and which film sites to search. A tristate "all
 * servers" box follows the three per-site boxes, and the "search now" box sets all four at once.
 * The constructor restores the five stored check states from the catalogue, and the destructor
 * writes them back. Both steps find each box by the object name "chk" plus its stored name.
 * Captions for the site boxes come from the hosts set in the catalogue.
 */
#include "uAddMovieDlg.h"

#include "FilmSites.h"

#include "Translate.h"
#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace cinedex {

namespace {

// A site as the catalogue names it: host and port, without the scheme.
QString SiteCaption(const std::string& host) {
  const std::string base = SiteBaseAddress(host);
  const size_t scheme = base.find("://");
  return QString::fromStdString(scheme == std::string::npos ? base : base.substr(scheme + 3));
}

constexpr const char* kOptionsPath = "Options\\AddMovieDlg";

// Stored under these names; each box is named "chk" and the name.
constexpr const char* kStored[] = {"DownloadInfoNow", "AllServers", "IMDB", "CSFD", "FDB"};

// Boxes start ticked so that each option has a value before LoadOptions runs; the object name set
// here is what StoredBox looks up, so it must equal "chk" plus a kStored entry.
QCheckBox* NewBox(const char* name, QWidget* parent) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setChecked(true);
  return box;
}

}  // namespace

TfAddMovieDlg::TfAddMovieDlg(TDtStorage& store, QWidget* parent) : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("fAddMovieDlg"));
  auto* layout = new QVBoxLayout(this);

  gbMovieName = new QGroupBox(this);
  gbMovieName->setObjectName(QStringLiteral("gbMovieName"));
  auto* nameLayout = new QVBoxLayout(gbMovieName);
  edMovieName = new QLineEdit(gbMovieName);
  edMovieName->setObjectName(QStringLiteral("edMovieName"));
  edMovieName->setMinimumWidth(300);
  nameLayout->addWidget(edMovieName);
  layout->addWidget(gbMovieName);

  auto* searchBox = new QGroupBox(this);
  auto* searchLayout = new QVBoxLayout(searchBox);
  chkDownloadInfoNow = NewBox("chkDownloadInfoNow", searchBox);
  chkAllServers = NewBox("chkAllServers", searchBox);
  // The third state is how chkServerClick shows that only some of the sites are ticked.
  chkAllServers->setTristate(true);
  chkIMDB = NewBox("chkIMDB", searchBox);
  chkCSFD = NewBox("chkCSFD", searchBox);
  chkFDB = NewBox("chkFDB", searchBox);
  searchLayout->addWidget(chkDownloadInfoNow);
  searchLayout->addWidget(chkAllServers);
  // Each site box goes in its own row behind a 20-pixel spacing, so it sits indented under the
  // "all servers" box.
  for (QCheckBox* site : {chkIMDB, chkCSFD, chkFDB}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(site);
    searchLayout->addLayout(row);
  }
  layout->addWidget(searchBox);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOk = new QPushButton(this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  // `clicked` comes from the user only: the boxes set below raise nothing,
  // so one handler's changes never cascade into another's.
  for (QCheckBox* site : {chkIMDB, chkCSFD, chkFDB})
    connect(site, &QCheckBox::clicked, this, &TfAddMovieDlg::chkServerClick);
  connect(chkAllServers, &QCheckBox::clicked, this, &TfAddMovieDlg::chkAllServersClick);
  connect(chkDownloadInfoNow, &QCheckBox::clicked, this, &TfAddMovieDlg::chkDownloadInfoNowClick);

  // LoadOptions has to come after all five boxes exist, because it finds them by name and sets
  // their states.
  RetranslateUi();
  TranslateForm(this);
  LoadOptions();
  edMovieName->setFocus();
}

void TfAddMovieDlg::RetranslateUi() {
  setWindowTitle(QStringLiteral("Přidat film"));
  gbMovieName->setTitle(QStringLiteral(" Název filmu "));
  chkDownloadInfoNow->setText(QStringLiteral("Vyhledat informace o filmu hned"));
  chkAllServers->setText(QStringLiteral("Na všech serverech"));
  // The hosts the catalogue is set to search.
  const SiteHosts hosts = ReadSiteHosts(store_);
  chkIMDB->setText(SiteCaption(hosts.imdb));
  chkCSFD->setText(SiteCaption(hosts.csfd));
  chkFDB->setText(SiteCaption(hosts.fdb));
  btnOk->setText(QStringLiteral("Ok"));
  btnCancel->setText(QStringLiteral("Storno"));
}

void TfAddMovieDlg::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) RetranslateUi();
  QDialog::changeEvent(event);
}

QCheckBox* TfAddMovieDlg::StoredBox(const char* name) const {
  // For example "IMDB" gives "chkIMDB".
  return findChild<QCheckBox*>(QStringLiteral("chk") + QLatin1String(name));
}

QString TfAddMovieDlg::MovieName() const { return edMovieName->text(); }
void TfAddMovieDlg::SetMovieName(const QString& name) { edMovieName->setText(name); }
bool TfAddMovieDlg::DownloadInfoNow() const { return chkDownloadInfoNow->isChecked(); }
bool TfAddMovieDlg::SearchImdb() const { return chkIMDB->isChecked(); }
bool TfAddMovieDlg::SearchCsfd() const { return chkCSFD->isChecked(); }
bool TfAddMovieDlg::SearchFdb() const { return chkFDB->isChecked(); }

// States are saved whether the dialog was accepted or cancelled.
TfAddMovieDlg::~TfAddMovieDlg() { StoreOptions(); }

void TfAddMovieDlg::chkServerClick() {
  // Counts the ticked sites, e.g. IMDB and FDB ticked gives 2, which shows "all servers" as partly
  // checked.
  const int ticked = int(chkIMDB->isChecked()) + int(chkCSFD->isChecked()) + int(chkFDB->isChecked());
  chkAllServers->setCheckState(ticked == 3 ? Qt::Checked : ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

void TfAddMovieDlg::chkAllServersClick() {
  // A user click on a tristate box can land on the partial state; forcing it to Checked makes the
  // box only switch every site on or off.
  if (chkAllServers->checkState() == Qt::PartiallyChecked) chkAllServers->setCheckState(Qt::Checked);
  const bool on = chkAllServers->checkState() == Qt::Checked;
  for (QCheckBox* site : {chkIMDB, chkCSFD, chkFDB}) site->setChecked(on);
}

void TfAddMovieDlg::chkDownloadInfoNowClick() {
  const bool on = chkDownloadInfoNow->isChecked();
  // Ticking "search now" ticks every site and "all servers"; unticking it clears them all.
  for (QCheckBox* box : {chkAllServers, chkIMDB, chkCSFD, chkFDB}) box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfAddMovieDlg::LoadOptions() {
  // The last argument is false, so reading does not create the section; it is created only when
  // storing.
  const TDtNode* options = XmlSectionPath(store_.Root(), kOptionsPath, false);
  for (const char* name : kStored) {
    bool on = true;
    try {
      // True is the fallback when the value is absent, and it also stays true when the stored text
      // cannot be converted.
      on = XmlReadBool(options, name, true);
    } catch (const EXmlConvertError&) {
      // A damaged option keeps the box's default.
    }
    // Only Checked or Unchecked is restored, so "all servers" never loads as partial.
    StoredBox(name)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

void TfAddMovieDlg::StoreOptions() {
  // With no catalogue root, nothing is written.
  if (!store_.Root()) return;
  TDtNode* options = XmlSectionPath(store_.Root(), kOptionsPath, true);
  for (const char* name : kStored)
    store_.SetValue(options, name, StoredBox(name)->checkState() == Qt::Checked ? "1" : "0");
  store_.CloseAllSections();
}

}  // namespace cinedex
