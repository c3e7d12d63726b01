#pragma once
// The real main window started on a catalogue file in a temporary data folder.

#include "FilmDetailEditor.h"
#include "MediaOperationsFixture.h"
#include "RootDir.h"
#include "uMainForm.h"

#include <QTemporaryDir>
#include <fstream>
#include <memory>
#include <string>

// Writes `catalogue` as Cinedex.xml into `dir`, makes it the data folder and
// starts the window on it, shown; the window never ends the process.
inline std::unique_ptr<TfMainForm> StartMainForm(const QTemporaryDir& dir, const std::string& catalogue) {
  MediaTestApp();
  const std::string root = dir.path().toStdString() + "/";
  SetRootDir(root);
  std::ofstream(root + "Cinedex.xml", std::ios::binary) << catalogue;
  MainFormOptions o;
  o.endProcess = [](int) {};
  auto form = std::make_unique<TfMainForm>(std::move(o));
  form->InitializeCatalogue();
  form->show();
  return form;
}
