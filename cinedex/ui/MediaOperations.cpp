#include "MediaOperations.h"

#include "BrowserItems.h"

#include "BackupCommands.h"
#include "CatalogueDatabase.h"
#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "MediaNumbering.h"
#include "MediaOperationsHost.h"
#include "QtText.h"
#include "Translate.h"
#include "uAddMovieDlg.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

namespace {

std::vector<std::string> Cp1250Texts(const QStringList& texts) {
  std::vector<std::string> out;
  out.reserve(size_t(texts.size()));
  for (const QString& t : texts) out.push_back(ToCp1250(t));
  return out;
}

}  // namespace

MediaOperations::MediaOperations(MediaOperationsHost& host, QObject* parent)
    : QObject(parent), host_(host), backup_(new BackupCommands(host, this)) {
  auto make = [this](const char* name, const QString& text, auto handler, QKeySequence keys = {}) {
    auto* action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  acAddCD = make("acAddCD", QStringLiteral("Přidat CD..."), [this] { acAddCDExecute(); });
  acAddMultiCD = make("acAddMultiCD", QStringLiteral("Přidat více CD..."), [this] { acAddMultiCDExecute(); });
  acAddDVD = make("acAddDVD", QStringLiteral("Přidat DVD..."), [this] { acAddDVDExecute(); });
  Doasnmedium1 = make("Doasnmedium1", QStringLiteral("Dočasné médium"), [this] { Doasnmedium1Click(); });
  JednoCD2 = make("JednoCD2", QStringLiteral("Jedno CD"), [this] { JednoCD2Click(); });
  VceCD2 = make("VceCD2", QStringLiteral("Více CD"), [this] { VceCD2Click(); });
  JednoDVD1 = make("JednoDVD1", QStringLiteral("Jedno DVD"), [this] { J1Click(); });
  MediumTypeGroup = new QActionGroup(this);
  MediumTypeGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (QAction* radio : {JednoCD2, VceCD2, JednoDVD1}) {
    radio->setCheckable(true);
    MediumTypeGroup->addAction(radio);
  }
  acRemoveMedium = make("acRemoveMedium", QStringLiteral("Odebrat CD/DVD..."), [this] { acRemoveMediumExecute(); });
  acAddFilm = make("acAddFilm", QStringLiteral("Přidat Film..."), [this] { acAddFilmExecute(true); });
  acRemoveFilm = make("acRemoveFilm", QStringLiteral("Odebrat film..."), [this] { acRemoveFilmExecute(true); });
  Koprovat1 = make("Koprovat1", QStringLiteral("Kopírovat"), [this] { Koprovat1Click(); }, QKeySequence(QStringLiteral("Ctrl+C")));
  V1 = make("V1", QStringLiteral("Vyjmout"), [this] { V1Click(); }, QKeySequence(QStringLiteral("Ctrl+X")));
  Vloit1 = make("Vloit1", QStringLiteral("Vložit"), [this] { Vloit1Click(); }, QKeySequence(QStringLiteral("Ctrl+V")));
  // The film list's context menu owns these keys; text fields keep their own.
  for (QAction* clip : {Koprovat1, V1, Vloit1}) clip->setShortcutContext(Qt::WidgetShortcut);
  Provstzlohu1 = make("Provstzlohu1", QStringLiteral("Provést zálohu..."), [this] { backup_->Provstzlohu1Click(); });
  V2 = make("V2", QStringLiteral("Vymazat nevyužité obrázky..."), [this] { backup_->V2Click(); });

  if (QWidget* target = host_.DropTarget()) {
    target->setAcceptDrops(true);
    target->installEventFilter(this);
    dropTarget_ = target;
  }
}

std::optional<QString> MediaOperations::AskMediumNumber() {
  const std::vector<std::string> texts = Cp1250Texts(host_.MediumTexts());
  const QString proposal = FromCp1250(ProposeMediumNumber(texts));
  for (;;) {
    const auto entered = AskText(host_.Window(), Translate("Poradovecislo", QStringLiteral("Pořadové číslo")),
                                 Translate("Potvrdtenebozm", QStringLiteral("Potvrďte nebo změňte pořadové číslo")),
                                 proposal);
    if (!entered) return std::nullopt;
    if (!MediumNumberUsed(texts, ToCp1250(*entered))) return entered;
    ShowMessage(host_.Window(), DlgKind::Warning, Translate("Totocislojeji", QStringLiteral("Toto číslo je již použito")),
                DlgOk, Translate("Chyba", QStringLiteral("Chyba")));
  }
}

void MediaOperations::AddMediumItem(const std::string& type, int count, const QString& label) {
  TDtNode* medium = ::AddMedium(host_.Store(), type, count, ToCp1250(label));
  host_.AddMediumItem(medium, label);
  host_.ClearFilmDetail();
}

void MediaOperations::AddMediumAction(const std::string& type, bool askSave) {
  if (askSave) host_.AskSaveChanges();
  const auto label = AskMediumNumber();
  if (!label) return;
  AddMediumItem(type, 1, *label);
  host_.SortMedia();
}

void MediaOperations::acAddCDExecute() { AddMediumAction(std::string(kTypeCd), true); }

void MediaOperations::acAddDVDExecute() { AddMediumAction(std::string(kTypeDvd), true); }

void MediaOperations::acAddMultiCDExecute() {
  int count = 0;
  while (count <= 1) {
    const auto answer = AskText(host_.Window(), Translate("PocetCD0", QStringLiteral("Počet CD")),
                                Translate("ZadejtepocetCD", QStringLiteral("Zadejte počet CD")), QStringLiteral("2"));
    if (!answer) return;
    bool whole = false;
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
  AddMediumItem(std::string(kTypeCdSet), count, *label);
  // The set's count is stored on the medium; unsaved edits of the film shown
  // before are dropped.
  host_.DiscardFilmChanges();
  host_.SortMedia();
}

void MediaOperations::Doasnmedium1Click() {
  const QString caption = host_.TempMediumCaption();
  const int existing = int(host_.MediumTexts().indexOf(caption));
  if (existing >= 0) {
    host_.SelectMediumIndex(existing);
    return;
  }
  host_.AskSaveChanges();
  AddMediumItem(std::string(kTypeTemporary), 1, caption);
}

void MediaOperations::ChangeType(const std::string& type) {
  if (::ChangeMediumType(host_.Store(), ToCp1250(host_.SelectedMediumText()), type))
    host_.SetSelectedMediumIcon(type);
  // The click ticked its item; the ticks show the selected medium's type as it now is.
  ShowMediumType(RecordValue(host_.SelectedMedium(), "type"));
  host_.SaveDatabase();
}

void MediaOperations::JednoCD2Click() { ChangeType(std::string(kTypeCd)); }

void MediaOperations::VceCD2Click() { ChangeType(std::string(kTypeCdSet)); }

void MediaOperations::J1Click() { ChangeType(std::string(kTypeDvd)); }

void MediaOperations::ShowMediumType(const std::string& type) {
  JednoCD2->setChecked(type == kTypeCd);
  VceCD2->setChecked(type == kTypeCdSet);
  JednoDVD1->setChecked(type == kTypeDvd);
}

void MediaOperations::acRemoveMediumExecute() {
  TDtNode* medium = host_.SelectedMedium();
  if (!medium) return;
  const QString question = Translate("Prejetesioznac", QStringLiteral("Přejete si označené medium \"")) +
                           host_.SelectedMediumText() +
                           Translate("smazatzesezn", QStringLiteral("\" smazat ze seznamu ?"));
  if (ShowMessage(host_.Window(), DlgKind::Warning, question, DlgYes | DlgNo,
                  Translate("Dotaz", QStringLiteral("Dotaz"))) != DlgYes)
    return;
  // The list and the editor let go of the films before their sections go.
  host_.ClearFilms();
  host_.ClearFilmDetail();
  ::RemoveMedium(host_.Store(), medium, host_.RootDir());
  host_.DeleteSelectedMediumItem();
}

TDtNode* MediaOperations::AddFilm(const std::string& name) {
  host_.AskSaveChanges();
  TDtNode* film = ::AddFilm(host_.Store(), host_.SelectedMedium(), name, CreateGuidText());
  if (!film) return nullptr;
  host_.RefreshFilms();
  host_.SelectFilm(film);
  return film;
}

void MediaOperations::acAddFilmExecute(bool byUser) {
  TDtNode* film = AddFilm(std::string(kNoFilmName));
  if (!film || !byUser) return;
  TfAddMovieDlg dialog(host_.Store(), host_.Window());
  if (dialog.exec() != QDialog::Accepted) {
    acRemoveFilmExecute(true);
    return;
  }
  const QString name = dialog.edMovieName->text();
  if (!TrimBlanks(name).isEmpty()) host_.SetFilmTitle(film, name);
}

void MediaOperations::acRemoveFilmExecute(bool byUser) {
  TDtNode* film = host_.SelectedFilm();
  if (!host_.SelectedMedium() || !film) return;
  if (byUser) {
    const QString question = Translate("Urcitesiprejet3", QStringLiteral("Určitě si přejete film \"")) +
                             host_.SelectedFilmText() +
                             Translate("smazatzesezn", QStringLiteral("\" smazat ze seznamu ?"));
    if (ShowMessage(host_.Window(), DlgKind::Question, question, DlgYes | DlgNo,
                    Translate("Dotaz", QStringLiteral("Dotaz"))) != DlgYes)
      return;
    const std::string picture = ExistingPicture(film, host_.RootDir());
    if (!picture.empty()) {
      const QString text =
          Translate("Prejetesismaza0", QStringLiteral("Přejete si smazat i obrázek?")) + QStringLiteral("\n\n") +
          Translate("Muzehopouzivat", QStringLiteral("Muže ho používat i jiný film,")) + QStringLiteral("\n") +
          Translate("kteryjstenapri", QStringLiteral("který jste například právě vložily")) + QStringLiteral("\n") +
          Translate("doschrankyana", QStringLiteral("do schránky a následně na jiné ")) + QStringLiteral("\n") +
          QStringLiteral("medium");
      if (ShowMessage(nullptr, DlgKind::Question, text, DlgYes | DlgNo, Translate("Dotaz", QStringLiteral("Dotaz"))) ==
          DlgYes)
        QFile::remove(QString::fromStdString(picture));
    }
  }
  const int index = host_.SelectedFilmIndex();
  host_.ClearFilmDetail();
  ::RemoveFilm(host_.Store(), film);
  host_.RefreshFilms();
  host_.FocusFilms();
  if (IndexWithin(index, host_.FilmCount())) host_.SelectFilmIndex(index);
}

void MediaOperations::btnGuidClick() {
  TDtNode* film = host_.SelectedFilm();
  if (host_.FilmCount() == 0 || !film) {
    ShowMessage(host_.Window(), DlgKind::Error, Translate("Nenivybranzadn", QStringLiteral("Není vybrán žádný film !")));
    return;
  }
  const auto guid = AskText(host_.Window(), Translate("Guid", QStringLiteral("Guid")),
                            Translate("Guidfilmu", QStringLiteral("Guid filmu \"")) + host_.FilmTitleCaption() +
                                QStringLiteral("\""),
                            FromCp1250(RecordValue(film, "guid")));
  if (!guid) return;
  // Stored as typed; the picture rules keep a guid with a path from naming a file.
  host_.Store().SetValue(film, "guid", ToCp1250(*guid));
  try {
    host_.SaveFilm();
    host_.SelectFilm(film);
  } catch (...) {
    // A failed save or redisplay leaves the new guid in the store; nothing to tell.
  }
}
