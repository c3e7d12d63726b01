#pragma once
// "Provést zálohu..." and "Vymazat nevyužité obrázky...": the backup archive
// of the program folder and the clean-up of unused cover pictures.

#include "ZipMcpt.h"

#include <QObject>
#include <QPointer>

class QLabel;

namespace cinedex {

class MediaOperationsHost;

class BackupCommands : public QObject {
  Q_OBJECT
 public:
  BackupCommands(MediaOperationsHost& host, QObject* parent = nullptr);

  void Provstzlohu1Click();
  void V2Click();

  TMiniZip MiniZip;

 private:
  void OnMiniZipProgress(TMiniZip& sender);

  MediaOperationsHost& host_;
  QPointer<QLabel> progressPanel_;  // set only while a backup runs
};

}  // namespace cinedex
