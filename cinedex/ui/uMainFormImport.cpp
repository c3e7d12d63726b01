// "Soubor → Import z CSV...": the file, the preview, the films added and the
// catalogue saved once; the tree, the lists and the lookup boxes follow.

#include "CatalogueDatabase.h"
#include "DialogService.h"
#include "FilmDetailPart.h"
#include "MediaBrowser.h"
#include "Translate.h"
#include "uCsvImport.h"
#include "uMainForm.h"

#include <QDir>
#include <QFile>
#include <QProgressDialog>

namespace cinedex {

void TfMainForm::ImportzCSV1Click() {
  AskSaveChanges();
  const std::optional<QString> path =
      AskOpenFile(this, Translate("ImportCSVTitle", QStringLiteral("Vyberte soubor CSV k importu...")), QDir::homePath(),
                  QStringLiteral("*.csv *.txt (*.csv *.txt);;") + Translate("Vsechny", QStringLiteral("Všechny (*.*)")));
  if (!path) return;
  QFile file(*path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(this, DlgKind::Error,
                Translate("Souborneotevrit", QStringLiteral("Soubor %1 nelze otevřít.")).arg(QDir::toNativeSeparators(*path)));
    return;
  }
  const QByteArray bytes = file.readAll();
  if (const CsvReadError error = ReadCsv(std::string_view(bytes.constData(), size_t(bytes.size()))).error) {
    ShowMessage(this, DlgKind::Error,
                Translate("Souborneimport", QStringLiteral("Soubor %1 nelze importovat.")).arg(QDir::toNativeSeparators(*path)) +
                    QLatin1Char('\n') + error.Text());
    return;
  }
  // The lookup boxes may hold entries the store has not had yet; the plan
  // must see the lists as the next save would write them.
  detail_->SaveLookupLists(CatalogueStore);
  TfCsvImport preview(bytes.toStdString(), CatalogueStore, this);
  if (preview.exec() != QDialog::Accepted) return;
  const ImportPlan& plan = preview.Plan();

  QProgressDialog progress(Translate("Importuji", QStringLiteral("Importuji filmy...")), QString(), 0,
                           int(plan.films.size()), this);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  ApplyImport(CatalogueStore, plan, CreateGuidText, [&progress](size_t added) { progress.setValue(int(added)); });
  progress.setValue(int(plan.films.size()));

  // Refilling the boxes empties the shown film's genres and actors: that is
  // no edit of the user's, and the film is shown again from the store.
  TDtNode* medium = browser_->SelectedMedium();
  TDtNode* film = browser_->SelectedFilm();
  detail_->LoadLookupLists(CatalogueStore);
  detail_->DiscardChanges();
  browser_->LoadMediaTree();
  if (medium) browser_->ShowMedium(medium);
  if (film) browser_->ShowFilm(film);
  browser_->ShowStatusTexts();
  if (!SaveDatabase()) return;  // the save has told why
  ShowMessage(this, DlgKind::Information, ImportSummary(plan));
}

}  // namespace cinedex
