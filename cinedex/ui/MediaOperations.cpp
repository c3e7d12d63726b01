/*
 * Makes the main window's media and film actions and carries out what they trigger, through three
 * collaborators. The host gives the store, the dialog owner and the database save. MediaView
 * drives the tree and the film list. FilmDetailPart is the right half. Operations change the store
 * through the catalogue functions, then bring the view and the right half in line with it. New
 * media get their label from AskMediumNumber. The backup and picture clean-up actions forward to a
 * BackupCommands object, and the view's drop target gets this object as its event filter for film
 * drags.
 */
#include "MediaOperations.h"

#include "BrowserItems.h"

#include "BackupCommands.h"
#include "CatalogueDatabase.h"
#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmDetailPart.h"
#include "MediaNumbering.h"
#include "MediaOperationsHost.h"
#include "MediaView.h"
#include "QtText.h"
#include "RootDir.h"
#include "Translate.h"
#include "uAddMovieDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

namespace cinedex {

namespace {

// The numbering helpers work on single-byte strings, so each tree text is converted with ToCp1250.
// Order and count are kept.
std::vector<std::string> Cp1250Texts(const QStringList& texts) {
  std::vector<std::string> out;
  out.reserve(size_t(texts.size()));
  for (const QString& t : texts) out.push_back(ToCp1250(t));
  return out;
}

}  // namespace

// This object is parented to the host's window. Every action and backup_ is parented to this
// object, so all of them go when the window goes.
MediaOperations::MediaOperations(MediaOperationsHost& host, MediaView& view, FilmDetailPart& detail)
    : QObject(host.Window()), host_(host), view_(view), detail_(detail), backup_(new BackupCommands(host, this)) {
  setObjectName(QStringLiteral("MediaOperations"));
  // Each action belongs to this object, is known by its object name, and gets a shortcut only when
  // `keys` is not empty. Its triggered signal runs the handler lambda.
  auto make = [this](const char* name, auto handler, QKeySequence keys = {}) {
    auto* action = new QAction(this);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  acAddCD = make("acAddCD", [this] { acAddCDExecute(); });
  acAddMultiCD = make("acAddMultiCD", [this] { acAddMultiCDExecute(); });
  acAddDVD = make("acAddDVD", [this] { acAddDVDExecute(); });
  Doasnmedium1 = make("Doasnmedium1", [this] { Doasnmedium1Click(); });
  JednoCD2 = make("JednoCD2", [this] { JednoCD2Click(); });
  VceCD2 = make("VceCD2", [this] { VceCD2Click(); });
  JednoDVD1 = make("JednoDVD1", [this] { J1Click(); });
  MediumTypeGroup = new QActionGroup(this);
  // ExclusiveOptional allows none of the three type items to be ticked, which ShowMediumType needs
  // for a temporary medium.
  MediumTypeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* radio : {JednoCD2, VceCD2, JednoDVD1}) {
    radio->setCheckable(true);
    MediumTypeGroup->addAction(radio);
  }
  acRemoveMedium = make("acRemoveMedium", [this] { acRemoveMediumExecute(); });
  // The menu actions always pass true, so the confirmations and the film dialog are shown.
  acAddFilm = make("acAddFilm", [this] { acAddFilmExecute(true); });
  acRemoveFilm = make("acRemoveFilm", [this] { acRemoveFilmExecute(true); });
  Koprovat1 = make("Koprovat1", [this] { Koprovat1Click(); }, QKeySequence(QStringLiteral("Ctrl+C")));
  V1 = make("V1", [this] { V1Click(); }, QKeySequence(QStringLiteral("Ctrl+X")));
  Vloit1 = make("Vloit1", [this] { Vloit1Click(); }, QKeySequence(QStringLiteral("Ctrl+V")));
  // The film list's context menu owns these keys; text fields keep their own.
  for (QAction* clip : {Koprovat1, V1, Vloit1}) clip->setShortcutContext(Qt::WidgetShortcut);
  Provstzlohu1 = make("Provstzlohu1", [this] { backup_->Provstzlohu1Click(); });
  V2 = make("V2", [this] { backup_->V2Click(); });
  // Runs after every action exists, because it sets the text of each one.
  RetranslateUi();

  // Without a drop target no drops are accepted. The QPointer turns null if the widget is
  // destroyed first.
  if (QWidget* target = view_.DropTarget()) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
    dropTarget_ = target;
  }
}

void MediaOperations::RetranslateUi() {
  acAddCD->setText(QStringLiteral("Přidat &CD..."));
  acAddMultiCD->setText(QStringLiteral("Přidat &více CD..."));
  acAddDVD->setText(QStringLiteral("Přidat &DVD..."));
  Doasnmedium1->setText(QStringLiteral("Dočas&né médium"));
  JednoCD2->setText(QStringLiteral("&Jedno CD"));
  VceCD2->setText(QStringLiteral("&Více CD"));
  JednoDVD1->setText(QStringLiteral("Jedno &DVD"));
  acRemoveMedium->setText(QStringLiteral("&Odebrat CD/DVD..."));
  acAddFilm->setText(QStringLiteral("Přidat &Film..."));
  acRemoveFilm->setText(QStringLiteral("Odeb&rat film..."));
  Koprovat1->setText(QStringLiteral("&Kopírovat"));
  V1->setText(QStringLiteral("&Vyjmout"));
  Vloit1->setText(QStringLiteral("V&ložit"));
  Provstzlohu1->setText(QStringLiteral("Provést &zálohu..."));
  V2->setText(QStringLiteral("&Vymazat nevyužité obrázky..."));
}

std::optional<QString> MediaOperations::AskMediumNumber() {
  // The tree texts and the proposal are computed once, before the loop. After a taken number, the
  // dialog offers the same proposal again, not the rejected entry.
  const std::vector<std::string> texts = Cp1250Texts(view_.MediumTexts());
  const QString proposal = FromCp1250(ProposeMediumNumber(texts));
  for (;;) {
    const auto entered = AskText(host_.Window(), Translate("Poradovecislo", QStringLiteral("Pořadové číslo")),
                                 Translate("Potvrdtenebozm", QStringLiteral("Potvrďte nebo změňte pořadové číslo")),
                                 proposal);
    if (!entered) return std::nullopt;
    // The entry is checked against the texts read before the loop and is returned untrimmed,
    // exactly as typed.
    if (!MediumNumberUsed(texts, ToCp1250(*entered))) return entered;
    ShowMessage(host_.Window(), DlgKind::Warning, Translate("Totocislojeji", QStringLiteral("Toto číslo je již použito")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
  }
}

void MediaOperations::AddMediumItem(const std::string& type, int count, const QString& label) {
  // The store gets the medium first, and the tree item is made for the node it returns. Clearing
  // the right half stops it showing a film of the medium that was selected before.
  TDtNode* medium = ::AddMedium(host_.Store(), type, count, ToCp1250(label));
  view_.AddMediumItem(medium, label);
  detail_.ClearFilmDetail();
}

bool MediaOperations::AddMediumAction(const std::string& type, bool askSave) {
  // Asked before the number dialog, so unsaved edits of the shown film are settled before the tree
  // selection moves to the new medium.
  if (askSave) host_.AskSaveChanges();
  const auto label = AskMediumNumber();
  if (!label) return false;
  AddMediumItem(type, 1, *label);
  // AddMediumItem only appends a top-level item, so the tree is re-sorted to put the new medium in
  // place.
  view_.SortMedia();
  return true;
}

void MediaOperations::AddDvdWithFilms(const QStringList& names) {
  // Films are added only when a number was confirmed. AddMediumItem selects the new medium, so
  // each AddFilm call puts its film there, in the order of `names`.
  if (!AddMediumAction(std::string(kTypeDvd), true)) return;
  for (const QString& name : names) AddFilm(ToCp1250(name));
}

void MediaOperations::acAddCDExecute() { AddMediumAction(std::string(kTypeCd), true); }

void MediaOperations::acAddDVDExecute() { AddMediumAction(std::string(kTypeDvd), true); }

void MediaOperations::acAddMultiCDExecute() {
  int count = 0;
  // The loop repeats until a whole number of at least 2 is entered. For example, "1" or "0"
  // silently asks again, "abc" shows the warning first, and a cancel ends the whole action.
  while (count <= 1) {
    const auto answer = AskText(host_.Window(), Translate("PocetCD0", QStringLiteral("Počet CD")),
                                Translate("ZadejtepocetCD", QStringLiteral("Zadejte počet CD")), QStringLiteral("2"));
    if (!answer) return;
    bool whole = false;
    // Trimming lets " 3 " count as 3.
    count = answer->trimmed().toInt(&whole);
    if (!whole) {
      count = 0;
      ShowMessage(host_.Window(), DlgKind::Warning,
                  Translate("Musibytzadano", QStringLiteral("Musí být zadáno pouze celé číslo")), DlgOk,
                  Translate("Upozorneni", QStringLiteral("Upozornění")));
    }
  }
  const auto label = AskMediumNumber();
  if (!label) return;
  // Unlike AddMediumAction, there is no save question before this, and the count goes to the store
  // with the new set.
  AddMediumItem(std::string(kTypeCdSet), count, *label);
  // The set's count is stored on the medium; unsaved edits of the film shown
  // before are dropped.
  detail_.DiscardChanges();
  view_.SortMedia();
}

void MediaOperations::Doasnmedium1Click() {
  const QString caption = host_.TempMediumCaption();
  // The temporary medium is found by its exact caption in the current language. An existing one is
  // selected instead of a second one being made.
  const int existing = int(view_.MediumTexts().indexOf(caption));
  if (existing >= 0) {
    view_.SelectMediumIndex(existing);
    return;
  }
  host_.AskSaveChanges();
  AddMediumItem(std::string(kTypeTemporary), 1, caption);
}

void MediaOperations::ChangeType(const std::string& type) {
  // The icon changes only when the store accepted the new type. The database is saved either way.
  if (::ChangeMediumType(host_.Store(), ToCp1250(view_.SelectedMediumText()), type))
    view_.SetSelectedMediumIcon(type);
  // The click ticked its item; the ticks show the selected medium's type as it now is.
  ShowMediumType(RecordValue(view_.SelectedMedium(), "type"));
  host_.SaveDatabase();
}

void MediaOperations::JednoCD2Click() { ChangeType(std::string(kTypeCd)); }

void MediaOperations::VceCD2Click() { ChangeType(std::string(kTypeCdSet)); }

void MediaOperations::J1Click() { ChangeType(std::string(kTypeDvd)); }

void MediaOperations::ShowMediumType(const std::string& type) {
  // A temporary medium matches none of the three types, so every item ends up unticked.
  JednoCD2->setChecked(type == kTypeCd);
  VceCD2->setChecked(type == kTypeCdSet);
  JednoDVD1->setChecked(type == kTypeDvd);
}

void MediaOperations::acRemoveMediumExecute() {
  TDtNode* medium = view_.SelectedMedium();
  // Without a selected medium, nothing is asked or changed.
  if (!medium) return;
  const QString question = Translate("Prejetesioznac", QStringLiteral("Přejete si označené medium \"")) +
                           view_.SelectedMediumText() +
                           Translate("smazatzesezn", QStringLiteral("\" smazat ze seznamu ?"));
  if (ShowMessage(host_.Window(), DlgKind::Warning, question, DlgYes | DlgNo,
                  Translate("Dotaz", QStringLiteral("Dotaz"))) != DlgYes)
    return;
  // The list and the editor let go of the films before their sections go.
  view_.ClearFilms();
  detail_.ClearFilmDetail();
  ::RemoveMedium(host_.Store(), medium, RootDir());
  // The tree item goes last, after the store no longer holds the medium.
  view_.DeleteSelectedMediumItem();
}

TDtNode* MediaOperations::AddFilm(const std::string& name) {
  host_.AskSaveChanges();
  // The save question comes first because the film list and the right half are about to change.
  // The film goes on the selected medium with a new guid, and a null medium gives no film.
  TDtNode* film = ::AddFilm(host_.Store(), view_.SelectedMedium(), name, CreateGuidText());
  if (!film) return nullptr;
  // The list is refilled from the store, then the new film is selected and shown.
  view_.RefreshFilms();
  view_.ShowFilm(film);
  return film;
}

void MediaOperations::acAddFilmExecute(bool byUser) {
  // The film exists with a placeholder name before the dialog opens. A cancelled dialog sends it
  // through the same removal as the menu item, because the new film is the selected one.
  TDtNode* film = AddFilm(std::string(kNoFilmName));
  if (!film || !byUser) return;
  TfAddMovieDlg dialog(host_.Store(), host_.Window());
  if (dialog.exec() != QDialog::Accepted) {
    acRemoveFilmExecute(true);
    return;
  }
  const QString name = dialog.MovieName();
  // A blank name keeps the film under its placeholder name, and no search starts.
  if (TrimBlanks(name).isEmpty()) return;
  SetFilmTitle(film, name);
  if (dialog.DownloadInfoNow())
    host_.StartFilmSearch(name, dialog.SearchImdb(), dialog.SearchFdb(), dialog.SearchCsfd());
}

void MediaOperations::acRemoveFilmExecute(bool byUser) {
  TDtNode* film = view_.SelectedFilm();
  // Both a selected medium and a selected film are needed. Otherwise nothing is asked.
  if (!view_.SelectedMedium() || !film) return;
  if (byUser) {
    const QString question = Translate("Urcitesiprejet3", QStringLiteral("Určitě si přejete film \"")) +
                             view_.SelectedFilmText() +
                             Translate("smazatzesezn", QStringLiteral("\" smazat ze seznamu ?"));
    if (ShowMessage(host_.Window(), DlgKind::Question, question, DlgYes | DlgNo,
                    Translate("Dotaz", QStringLiteral("Dotaz"))) != DlgYes)
      return;
    // The picture question comes only when ExistingPicture finds a file for the film.
    const std::string picture = ExistingPicture(film, RootDir());
    if (!picture.empty()) {
      const QString text =
          Translate("Prejetesismaza0", QStringLiteral("Přejete si smazat i obrázek?")) + QStringLiteral("\n\n") +
          Translate("Muzehopouzivat", QStringLiteral("Muže ho používat i jiný film,")) + QStringLiteral("\n") +
          Translate("kteryjstenapri", QStringLiteral("který jste například právě vložily")) + QStringLiteral("\n") +
          Translate("doschrankyana", QStringLiteral("do schránky a následně na jiné ")) + QStringLiteral("\n") +
          QStringLiteral("medium");
      // Enter keeps the picture: another film may share it.
      if (ShowMessage(host_.Window(), DlgKind::Question, text, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz")),
                      DlgNo) == DlgYes)
        QFile::remove(QString::fromStdString(picture));
    }
  }
  // The row is taken before the removal. After the refresh, the film that moved up into that row
  // is shown when IndexWithin accepts the row for the new count. For example, removing row 2 shows
  // the film that was row 3.
  const int index = view_.SelectedFilmIndex();
  // The right half lets go of the film before the store deletes it.
  detail_.ClearFilmDetail();
  ::RemoveFilm(host_.Store(), film);
  view_.RefreshFilms();
  view_.FocusFilms();
  if (IndexWithin(index, view_.FilmCount())) view_.ShowFilmIndex(index);
}

void MediaOperations::btnGuidClick() {
  TDtNode* film = view_.SelectedFilm();
  // Both checks give the same error, and no dialog follows.
  if (view_.FilmCount() == 0 || !film) {
    ShowMessage(host_.Window(), DlgKind::Error, Translate("Nenivybranzadn", QStringLiteral("Není vybrán žádný film !")));
    return;
  }
  // The current guid is offered as the default, converted from the store's single-byte text.
  const auto guid = AskText(host_.Window(), Translate("Guid", QStringLiteral("Guid")),
                            Translate("Guidfilmu", QStringLiteral("Guid filmu \"")) + detail_.TitleCaption() +
                                QStringLiteral("\""),
                            FromCp1250(RecordValue(film, "guid")));
  if (!guid) return;
  // Stored as typed; the picture rules keep a guid with a path from naming a file.
  host_.Store().SetValue(film, "guid", ToCp1250(*guid));
  // Exceptions of any type from the save or the redisplay are swallowed here.
  try {
    detail_.SaveFilm();
    view_.ShowFilm(film);
  } catch (...) {
    // A failed save or redisplay leaves the new guid in the store; nothing to tell.
  }
}

void MediaOperations::SetFilmTitle(TDtNode* film, const QString& title) {
  // The right half shows what the film holds, so the title goes in through the store.
  host_.Store().SetValue(film, "name", ToCp1250(title));
  // Per MediaView, the list item shows the title only when this film is the selected one. The
  // right half is then reloaded from the store.
  view_.SetFilmItemText(film, title);
  detail_.LoadFilmDetail(film);
}

}  // namespace cinedex
