/*
 * Builds a dialog with a plain-text area and a status bar. It shows either an existing file, read
 * as Windows-1250 lines, or the given text. A modeless viewer is shown and deletes itself when
 * closed. A modal one runs to the end, then asks through ShowMessage whether to save an edited
 * file, and writes it back with CRLF line ends.
 */
#include "TextViewer.h"

#include "DialogService.h"
#include "QtText.h"
#include "Translate.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString ReadLines(const QString& path) {
  QFile f(path);
  // A file that cannot be opened shows as empty text.
  if (!f.open(QIODevice::ReadOnly)) return {};
  QString text = FromCp1250(f.readAll().toStdString());
  // CRLF is replaced first and lone CR second, so "a\r\nb\r" ends as "a\nb" after the final chop.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  // Read as lines: the break after the last line starts no further line.
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text;
}

bool WriteLines(const QString& path, QString text) {
  text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Every written file gets a final line break, which ReadLines drops again; empty text writes an
  // empty file.
  if (!text.isEmpty() && !text.endsWith(QStringLiteral("\r\n"))) text += QStringLiteral("\r\n");
  const std::string bytes = ToCp1250(text);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

}  // namespace

QString ShowTextViewer(const QString& source, const QString& text, const QString& status,
                       const TextViewerOptions& o) {
  const bool isFile = !source.isEmpty() && QFileInfo(source).isFile();

  // A modal viewer has no parent because it is deleted explicitly below; a modeless one is
  // parented to the owner.
  auto* dlg = new QDialog(o.modal ? nullptr : o.owner);
  dlg->setObjectName(QStringLiteral("TextViewer"));
  dlg->setWindowTitle(Translate("Prohlizeczdroj", QStringLiteral("Prohlížeč zdroje: ")) + source);
  dlg->resize(o.width == -1 ? 600 : o.width, o.height == -1 ? 400 : o.height);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect r = dlg->frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    dlg->move(r.topLeft());
  }

  auto* layout = new QVBoxLayout(dlg);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* area = new QTextEdit(dlg);
  area->setObjectName(QStringLiteral("TextArea"));
  area->setAcceptRichText(false);
  QFont font(QStringLiteral("Courier New"), 9);
  font.setStyleHint(QFont::Monospace);
  area->setFont(font);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  area->setLineWrapMode(o.wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  area->setReadOnly(o.readOnly);
  area->setPlainText(isFile ? ReadLines(source) : text);
  // Loading the text does not count as an edit, so only the user's own changes bring up the save
  // question.
  area->document()->setModified(false);
  layout->addWidget(area);
  auto* bar = new QStatusBar(dlg);
  bar->setSizeGripEnabled(false);
  bar->showMessage(status);
  layout->addWidget(bar);
  TranslateForm(dlg);

  if (!o.modal) {
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setModal(false);
    dlg->show();
    // The save question belongs to a modal viewer only: shown just now, it is unmodified.
    return area->toPlainText();
  }

  dlg->exec();
  // Only a file source can be saved; for a title with edited text, the text is simply returned.
  if (area->document()->isModified() && isFile) {
    // This question is deliberately not translated.
    if (ShowMessage(dlg, DlgKind::Question, QStringLiteral("Přejete si uložit změny?"),
                    DlgYes | DlgNo, QStringLiteral("Dotaz")) == DlgYes) {
      if (!WriteLines(source, area->toPlainText()))
        ShowMessage(dlg, DlgKind::Error, QStringLiteral("Soubor %1 nelze uložit.").arg(source));
    }
  }
  const QString result = area->toPlainText();
  delete dlg;
  return result;
}
