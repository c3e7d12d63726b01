// Copy, cut and paste of films through the clipboard, and moving a film by
// dropping it onto a medium.

#include "BusyPanel.h"
#include "CatalogueEdit.h"
#include "CatalogueRecords.h"
#include "DialogService.h"
#include "FilmClipboard.h"
#include "MediaOperations.h"
#include "FilmDetailPart.h"
#include "MediaOperationsHost.h"
#include "MediaView.h"
#include "QtText.h"
#include "Translate.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>

namespace cinedex {

void MediaOperations::Koprovat1Click() {
  const TDtNode* film = view_.SelectedFilm();
  if (!film) return;
  QGuiApplication::clipboard()->setText(FromCp1250(FilmClipboardText(film)));
}

void MediaOperations::V1Click() {
  if (!view_.SelectedFilm()) return;
  Koprovat1Click();
  acRemoveFilmExecute(false);
}

void MediaOperations::Vloit1Click() { PasteText(ToCp1250(QGuiApplication::clipboard()->text())); }

void MediaOperations::PasteText(const std::string& text) {
  const ClipboardValues values(text);
  QPointer<QLabel> panel;
  const std::string name = values.Value("name");
  if (name.find_first_not_of(std::string_view(" \t\r\n", 4)) != std::string::npos) {
    try {
      panel = ShowBusyPanel(host_.Window(), Translate("Vkladasenovyf", QStringLiteral("Vkládá se nový film...")));
      if (TDtNode* film = AddFilm(std::string(kNoFilmName))) {
        // Entries typed into the boxes but not yet stored count as entries.
        detail_.SaveLookupLists(host_.Store());
        ApplyPastedFilm(host_.Store(), film, values);
        SetFilmTitle(film, FromCp1250(name));
      }
    } catch (const std::exception&) {
      ShowMessage(host_.Window(), DlgKind::Error,
                  Translate("Schrankaneobsah", QStringLiteral("Schránka neobsahuje použitelná data")), DlgOk,
                  Translate("Chyba", QStringLiteral("Chyba")));
    }
  }
  delete panel.data();
  detail_.SaveFilm();
}

bool MediaOperations::eventFilter(QObject* watched, QEvent* event) {
  if (!dropTarget_ || watched != dropTarget_) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      tvMediaDragOver(static_cast<QDropEvent*>(event), static_cast<QDropEvent*>(event)->source());
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (tvMediaDragOver(drop, drop->source())) tvMediaDragDrop(drop->source(), drop->position().toPoint());
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

bool MediaOperations::tvMediaDragOver(QDropEvent* event, QObject* source) {
  // Only a film from the program's own list is taken, and as a copy: the move
  // happens in the store, so Qt must remove no row from the list, and a
  // refused drag from another program makes that program delete nothing.
  if (!source || source != view_.DragSource() || !(event->possibleActions() & Qt::CopyAction)) {
    event->ignore();
    return false;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

void MediaOperations::tvMediaDragDrop(QObject* source, const QPoint& pos) {
  // Only a film dragged from the list moves; other drops change nothing.
  if (!source || source != view_.DragSource()) return;
  TDtNode* medium = view_.MediumAt(pos);
  TDtNode* film = view_.SelectedFilm();
  if (!medium || !film) return;
  MoveFilm(host_.Store(), film, medium);
  view_.ShowMedium(medium);
}

}  // namespace cinedex
