#pragma once
// The actions of the lookup-list administrator (Ctrl+J, Ctrl+R, Ctrl+Z,
// Ctrl+H) and of "Informace..." (Ctrl+I). The main window puts them into
// "Spravovat" and the upper toolbar.

#include "LookupUsers.h"

#include <QObject>
#include <QPointer>

class QAction;

namespace cinedex {

class LookupAdminHost;
class TfItemsEditor;

class LookupCommands : public QObject {
  Q_OBJECT
 public:
  LookupCommands(LookupAdminHost& host, QObject* parent);

  QAction* acLangAdmin;
  QAction* acDirectorAdmin;
  QAction* acGenreAdmin;
  QAction* acActorAdmin;
  QAction* acInformation;

  // Opens the administrator of `mode`, made on first use and kept.
  void OpenItemsEditor(LookupKind mode);
  void acInformationExecute();
  TfItemsEditor* ItemsEditor() const;

  void RetranslateUi();

 private:
  LookupAdminHost& host_;
  QPointer<TfItemsEditor> itemsEditor_;
};

}  // namespace cinedex
