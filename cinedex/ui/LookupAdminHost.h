#pragma once
// What the lookup administrator and the statistics dialog need from the main
// window: the catalogue, the lookup lists its combos hold, and the edits that
// carry a renamed or removed entry back into those combos.

#include "LookupUsers.h"

#include <QStringList>

class QWidget;
class TDtStorage;

namespace cinedex {

class LookupAdminHost {
 public:
  virtual ~LookupAdminHost() = default;
  virtual QWidget* Window() = 0;
  virtual TDtStorage& Store() = 0;
  virtual QStringList LookupEntries(LookupKind kind) = 0;
  // The save question for the film being edited, asked before an edit
  // changes films; true when it asked.
  virtual bool AskSaveChanges() = 0;
  // The combos follow the administrator's list; the lists are stored and the
  // editor is left without unsaved changes.
  virtual void LookupEntryRenamed(LookupKind kind, const QStringList& entries, const QString& old,
                                  const QString& renamed) = 0;
  // Each of `removed` leaves the combos; the lists are stored and read back
  // and the selected film is shown anew without unsaved changes.
  virtual void LookupEntriesRemoved(LookupKind kind, const QStringList& removed) = 0;
};

}  // namespace cinedex
