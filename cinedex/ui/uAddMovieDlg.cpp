#include "uAddMovieDlg.h"

#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilAdv.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The "search now" choice is kept with the other options; the new-film action
// starts no web search from it until the film search is part of the program.

namespace {

constexpr const char* kOptionsPath = "Options\\AddMovieDlg";

struct StoredBox {
  QCheckBox* TfAddMovieDlg::*box;
  const char* name;
};
constexpr StoredBox kStored[] = {{&TfAddMovieDlg::chkDownloadInfoNow, "DownloadInfoNow"},
                                 {&TfAddMovieDlg::chkAllServers, "AllServers"},
                                 {&TfAddMovieDlg::chkIMDB, "IMDB"},
                                 {&TfAddMovieDlg::chkCSFD, "CSFD"},
                                 {&TfAddMovieDlg::chkFDB, "FDB"}};

QCheckBox* NewBox(const QString& caption, const char* name, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  box->setChecked(true);
  return box;
}

}  // namespace

TfAddMovieDlg::TfAddMovieDlg(TDtStorage& store, QWidget* parent) : QDialog(parent), store_(store) {
  setObjectName(QStringLiteral("fAddMovieDlg"));
  setWindowTitle(QStringLiteral("Přidat film"));
  auto* layout = new QVBoxLayout(this);

  auto* nameBox = new QGroupBox(QStringLiteral(" Název filmu "), this);
  auto* nameLayout = new QVBoxLayout(nameBox);
  edMovieName = new QLineEdit(nameBox);
  edMovieName->setObjectName(QStringLiteral("edMovieName"));
  edMovieName->setMinimumWidth(300);
  nameLayout->addWidget(edMovieName);
  layout->addWidget(nameBox);

  auto* searchBox = new QGroupBox(this);
  auto* searchLayout = new QVBoxLayout(searchBox);
  chkDownloadInfoNow = NewBox(QStringLiteral("Vyhledat informace o filmu hned"), "chkDownloadInfoNow", searchBox);
  chkAllServers = NewBox(QStringLiteral("Na všech serverech"), "chkAllServers", searchBox);
  chkAllServers->setTristate(true);
  chkIMDB = NewBox(QStringLiteral("www.imdb.com"), "chkIMDB", searchBox);
  chkCSFD = NewBox(QStringLiteral("www.csfd.cz"), "chkCSFD", searchBox);
  chkFDB = NewBox(QStringLiteral("www.fdb.cz"), "chkFDB", searchBox);
  searchLayout->addWidget(chkDownloadInfoNow);
  searchLayout->addWidget(chkAllServers);
  for (QCheckBox* site : {chkIMDB, chkCSFD, chkFDB}) {
    auto* row = new QHBoxLayout;
    row->addSpacing(20);
    row->addWidget(site);
    searchLayout->addLayout(row);
  }
  layout->addWidget(searchBox);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOk = new QPushButton(QStringLiteral("Ok"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Storno"), this);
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

  LoadOptions();
  edMovieName->setFocus();
}

TfAddMovieDlg::~TfAddMovieDlg() { StoreOptions(); }

void TfAddMovieDlg::chkServerClick() {
  const int ticked = int(chkIMDB->isChecked()) + int(chkCSFD->isChecked()) + int(chkFDB->isChecked());
  chkAllServers->setCheckState(ticked == 3 ? Qt::Checked : ticked == 0 ? Qt::Unchecked : Qt::PartiallyChecked);
}

void TfAddMovieDlg::chkAllServersClick() {
  if (chkAllServers->checkState() == Qt::PartiallyChecked) chkAllServers->setCheckState(Qt::Checked);
  const bool on = chkAllServers->checkState() == Qt::Checked;
  for (QCheckBox* site : {chkIMDB, chkCSFD, chkFDB}) site->setChecked(on);
}

void TfAddMovieDlg::chkDownloadInfoNowClick() {
  const bool on = chkDownloadInfoNow->isChecked();
  for (QCheckBox* box : {chkAllServers, chkIMDB, chkCSFD, chkFDB}) box->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfAddMovieDlg::LoadOptions() {
  const TDtNode* options = XmlSectionPath(store_.Root(), kOptionsPath, false);
  for (const StoredBox& s : kStored) {
    bool on = true;
    try {
      on = XmlReadBool(options, s.name, true);
    } catch (const EXmlConvertError&) {
      // A damaged option keeps the box's default.
    }
    (this->*s.box)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
  }
}

void TfAddMovieDlg::StoreOptions() {
  if (!store_.Root()) return;
  TDtNode* options = XmlSectionPath(store_.Root(), kOptionsPath, true);
  for (const StoredBox& s : kStored)
    store_.SetValue(options, s.name, (this->*s.box)->checkState() == Qt::Checked ? "1" : "0");
  store_.CloseAllSections();
}
