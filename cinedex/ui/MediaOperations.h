#pragma once
// The media and film operations of the main window: adding and removing
// media and films, changing a medium's type, the film's guid, copy, cut and
// paste of films, moving a film by dragging it onto a medium, and the backup
// and picture clean-up commands. The actions are made here; the main window
// puts them into its menus and toolbars.

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>
#include <string>

class QAction;
class QActionGroup;
class QDropEvent;
class QPoint;
class QWidget;
struct TDtNode;

namespace cinedex {

class BackupCommands;
class FilmDetailPart;
class MediaOperationsHost;
class MediaView;

class MediaOperations : public QObject {
  Q_OBJECT
 public:
  // The actions and the operations object itself live under the host's window.
  MediaOperations(MediaOperationsHost& host, MediaView& view, FilmDetailPart& detail);

  // Menu "Funkce", the media toolbar and its drop-down menu.
  QAction* acAddCD;
  QAction* acAddMultiCD;
  QAction* acAddDVD;
  QAction* Doasnmedium1;  // "Dočasné médium"
  // Radio items of "Změnit typ media...".
  QAction* JednoCD2;
  QAction* VceCD2;
  QAction* JednoDVD1;
  QActionGroup* MediumTypeGroup;
  QAction* acRemoveMedium;
  QAction* acAddFilm;
  QAction* acRemoveFilm;
  // The film list's context menu.
  QAction* Koprovat1;  // "Kopírovat", Ctrl+C
  QAction* V1;         // "Vyjmout", Ctrl+X
  QAction* Vloit1;     // "Vložit", Ctrl+V
  // Menu "Spravovat" (and the upper toolbar for the backup).
  QAction* Provstzlohu1;
  QAction* V2;

  void acAddCDExecute();
  void acAddMultiCDExecute();
  void acAddDVDExecute();
  void Doasnmedium1Click();
  void JednoCD2Click();
  void VceCD2Click();
  void J1Click();
  void acRemoveMediumExecute();
  // `byUser` false: the program's own call (paste, cut) that asks nothing.
  void acAddFilmExecute(bool byUser = true);
  void acRemoveFilmExecute(bool byUser = true);
  void btnGuidClick();
  void Koprovat1Click();
  void V1Click();
  void Vloit1Click();
  // A drag over the media tree from `source`: true (and a copy answered, so the
  // list keeps its rows) for a film of the program's own list; refused otherwise.
  bool tvMediaDragOver(QDropEvent* event, QObject* source);
  // A drop at `pos` of the media tree's viewport; `source` is the drag's origin.
  void tvMediaDragDrop(QObject* source, const QPoint& pos);

  // A new DVD (its number asked as for "Přidat DVD") with a film of each
  // name, in order; nothing when the number is cancelled.
  void AddDvdWithFilms(const QStringList& names);

  // Ticks the radio item of the shown medium's type; none for a temporary one.
  void ShowMediumType(const std::string& type);

  // The confirmed label of a new medium, or nothing when cancelled.
  std::optional<QString> AskMediumNumber();

  BackupCommands* Backup() const { return backup_; }

  // The action texts in the current language; the window calls it on a
  // language change.
  void RetranslateUi();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // False when the number was cancelled.
  bool AddMediumAction(const std::string& type, bool askSave);
  void AddMediumItem(const std::string& type, int count, const QString& label);
  void ChangeType(const std::string& type);
  // A new film on the selected medium, selected and shown; nullptr without a medium.
  TDtNode* AddFilm(const std::string& name);
  void PasteText(const std::string& text);
  // The film's new title in the store, the list and the right half.
  void SetFilmTitle(TDtNode* film, const QString& title);

  MediaOperationsHost& host_;
  MediaView& view_;
  FilmDetailPart& detail_;
  BackupCommands* backup_;
  // Kept apart from the host so that events during the window's teardown
  // never reach it.
  QPointer<QObject> dropTarget_;
};

}  // namespace cinedex
