/*
 * Reads and writes the placement of the designer's windows in an XML store kept in one file. Load
 * backs the file up, reads it, and applies the stored geometry of each listed window whose section
 * exists. A missing, unreadable or rootless file is replaced in memory by a fresh skeleton. Save
 * adds missing window sections, writes each window's geometry, makes the folder and writes the
 * file, turning a thrown exception into false.
 */
#include "DesignerSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "QtText.h"
#include "WindowPlacement.h"
#include "XmlDsq4.h"
#include "XmlUtilLd.h"

namespace layoutdesk {

TDesignerSettings::TDesignerSettings(QString path) : path_(std::move(path)), store_(std::make_unique<TDtStorage>()) {}
TDesignerSettings::~TDesignerSettings() = default;

// Builds the skeleton: root holding "main" with DBversion 1, an empty AlignForm, and
// PropertiesForm, which CloseAllSections closes along with root.
void TDesignerSettings::StartFresh() {
  store_->Clear();
  store_->OpenSection("root");
  store_->OpenSection("main");
  store_->SetCurrentValue("DBversion", "1");
  store_->CloseSection();
  store_->OpenSection("AlignForm");
  store_->CloseSection();
  store_->OpenSection("PropertiesForm");
  store_->CloseAllSections();
  store_->SetDefaultHeader();
}

bool TDesignerSettings::Load(const std::vector<TSettingsWindow>& windows) {
  const std::string file = path_.toStdString();
  bool loaded = false;
  if (QFileInfo::exists(path_)) {
    // The copy is made before reading, so it exists even when the load below fails.
    LdXml::XmlBackupCopy(file);
    try {
      // Success needs both a parsed file and a root node.
      loaded = store_->LoadFromFile(file) && store_->Root();
    } catch (const std::exception&) {
      loaded = false;
    }
  }
  // The fresh store lets a later Save write a complete file; the windows keep their current
  // geometry.
  if (!loaded) {
    StartFresh();
    return false;
  }
  for (const TSettingsWindow& w : windows) {
    const TDtNode* section = FindSection(store_->Root(), w.section);
    // A window with no stored section keeps its current placement.
    if (!section) continue;
    QtWindowGeometry geometry(w.window, w.mainWindow);
    TWindowBounds bounds;
    LdXml::XmlLoadWindowPos(&geometry, *store_, section, bounds, true, w.positionOnly);
  }
  return true;
}

bool TDesignerSettings::Save(const std::vector<TSettingsWindow>& windows) {
  // Save also works when Load was never called or failed before building a store.
  if (!store_->Root()) StartFresh();
  for (const TSettingsWindow& w : windows) {
    TDtNode* section = FindSection(store_->Root(), w.section);
    if (!section) {
      section = store_->AddSection(store_->Root(), w.section);
      store_->CloseAllSections();
    }
    QtWindowGeometry geometry(w.window, w.mainWindow);
    LdXml::XmlSaveWindowPos(&geometry, *store_, section, w.positionOnly);
  }
  store_->CloseAllSections();
  if (store_->Header.empty()) store_->SetDefaultHeader();
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(QFileInfo(path_).absolutePath())) return false;
  try {
    return store_->SaveToFile(path_.toStdString());
  } catch (const std::exception&) {
    return false;
  }
}

QString DefaultSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QLatin1Char('/') +
         QCoreApplication::applicationName() + QStringLiteral(".xml");
}

}  // namespace layoutdesk
