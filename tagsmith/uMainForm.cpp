/*
 * Runs Tagsmith's main window. A QPlainTextEdit's document is wrapped by EditorText, which turns
 * file bytes into text and back; TXmlHighlighter colours it, and cut and paste go through
 * LineJoins. The file commands share FileName and the document's modified flag. Every command that
 * would drop text asks QuerySaveText first, and every save ends in writeText, which warns before
 * letters are lost to the code page. The Formát menu converts the whole text as bytes, and an
 * event filter on the editor handles Ctrl+W, Shift+Enter and palette changes.
 */
#include "uMainForm.h"

#include "BusyPanel.h"
#include "DialogService.h"
#include "EditorRules.h"
#include "FileBytes.h"
#include "FindDialog.h"
#include "LineJoins.h"
#include "LineLayouts.h"
#include "XmlHighlighter.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextCursor>

namespace tagsmith {

namespace {

// Tagsmith's panel stays where it was put and lets the window catch up first.
constexpr BusyPanelOptions kBusyPanel{.keepDefaultAnchors = true, .processEvents = true};

// Qt filter syntax: caption and pattern pairs separated by ";;", with XML files first.
const QString kFilter = QStringLiteral("*.xml (*.xml);;*.* (*)");

}  // namespace

TfMainForm::TfMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("fMainForm"));
  setWindowTitle(QStringLiteral("Tagsmith"));
  resize(696, 480);

  edXML = new QPlainTextEdit(this);
  TLineLayouts::Install(edXML);
  edXML->setObjectName(QStringLiteral("edXML"));
  edXML->setLineWrapMode(QPlainTextEdit::NoWrap);
  edXML->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setCentralWidget(edXML);
  // EditorText wraps the editor's document. It has to exist before LineJoins, which receives a
  // reference to it.
  editorText_ = std::make_unique<EditorText>(edXML->document());
  highlighter_ = new TXmlHighlighter(edXML);
  lineJoins_ = new LineJoins(edXML, *editorText_);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  StatusBar1->addWidget(new QLabel(QStringLiteral("Zalamování řádků (CTRL + W)"), StatusBar1), 1);
  setStatusBar(StatusBar1);

  FindDialog1 = new TFindDialog(this);
  connect(FindDialog1, &TFindDialog::find, this, &TfMainForm::FindDialog1Find);

  // Routes the editor's events through eventFilter below.
  edXML->installEventFilter(this);

  buildMenus();
  // Runs once the editor exists, so the first scheme follows the editor's base colour.
  Recolour();
}

TfMainForm::~TfMainForm() = default;

void TfMainForm::buildMenus() {
  // Adds a named action. The default empty key sequence leaves it without a shortcut.
  const auto item = [this](QMenu* menu, const char* name, const QString& caption,
                           QKeySequence shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(shortcut);
    return action;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("Soubor"));
  // The usual keys for the file commands, the same on every desktop.
  Nov1 = item(file, "Nov1", QStringLiteral("Nový"), QKeySequence::New);
  Otevt1 = item(file, "Otevt1", QStringLiteral("Otevřít..."), QKeySequence::Open);
  Uloit1 = item(file, "Uloit1", QStringLiteral("Uložit"), QKeySequence::Save);
  Uloitjako1 =
      item(file, "Uloitjako1", QStringLiteral("Uložit jako..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  file->addSeparator();
  Konec1 = item(file, "Konec1", QStringLiteral("Konec"), QKeySequence(Qt::CTRL | Qt::Key_Q));
  connect(Nov1, &QAction::triggered, this, &TfMainForm::Nov1Click);
  connect(Otevt1, &QAction::triggered, this, &TfMainForm::Otevt1Click);
  connect(Uloit1, &QAction::triggered, this, &TfMainForm::Uloit1Click);
  connect(Uloitjako1, &QAction::triggered, this, &TfMainForm::Uloitjako1Click);
  // Goes through close(), so closeEvent still asks about unsaved edits.
  connect(Konec1, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = menuBar()->addMenu(QStringLiteral("Úpravy"));
  Zpt1 = item(edit, "Zpt1", QStringLiteral("Zpět"), QKeySequence(Qt::CTRL | Qt::Key_Z));
  edit->addSeparator();
  Vyjmout1 = item(edit, "Vyjmout1", QStringLiteral("Vyjmout"), QKeySequence(Qt::CTRL | Qt::Key_X));
  Koprovat1 = item(edit, "Koprovat1", QStringLiteral("Kopírovat"), QKeySequence(Qt::CTRL | Qt::Key_C));
  Vloit1 = item(edit, "Vloit1", QStringLiteral("Vložit"), QKeySequence(Qt::CTRL | Qt::Key_V));
  edit->addSeparator();
  Najt1 = item(edit, "Najt1", QStringLiteral("Najít..."), QKeySequence(Qt::CTRL | Qt::Key_F));
  // Undo and copy go straight to the editor, while cut and paste pass through lineJoins_.
  connect(Zpt1, &QAction::triggered, edXML, &QPlainTextEdit::undo);
  connect(Vyjmout1, &QAction::triggered, lineJoins_, &LineJoins::cut);
  connect(Koprovat1, &QAction::triggered, edXML, &QPlainTextEdit::copy);
  connect(Vloit1, &QAction::triggered, lineJoins_, &LineJoins::paste);
  connect(Najt1, &QAction::triggered, this, &TfMainForm::Najt1Click);

  QMenu* format = menuBar()->addMenu(QStringLiteral("Formát"));
  Pebarvit1 = item(format, "Pebarvit1", QStringLiteral("Přebarvit"), QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(Pebarvit1, &QAction::triggered, this, &TfMainForm::Recolour);
  format->addSeparator();
  // conversionActions shares its indices with TextConversions(), one action per conversion.
  for (size_t i = 0; i < TextConversions().size(); ++i) {
    const TextConversion& conversion = TextConversions()[i];
    conversionActions[i] = item(format, conversion.objectName, QString::fromUtf8(conversion.caption));
    connect(conversionActions[i], &QAction::triggered, this, [this, &conversion] { Convert(conversion); });
  }

  // Qt has no right-justified menu item: a second menu bar in the corner
  // carries "O programu".
  auto* aboutBar = new QMenuBar(menuBar());
  Oprogramu1 = aboutBar->addAction(QStringLiteral("O programu"));
  Oprogramu1->setObjectName(QStringLiteral("Oprogramu1"));
  menuBar()->setCornerWidget(aboutBar, Qt::TopRightCorner);
  connect(Oprogramu1, &QAction::triggered, this, &TfMainForm::Oprogramu1Click);
}

bool TfMainForm::isModified() const { return edXML->document()->isModified(); }

void TfMainForm::SetFileName(const QString& name) {
  FileName = name;
  setWindowTitle(CaptionForFile(name));
}

void TfMainForm::OpenFile(const QString& name) {
  // The name and title are set before reading, so they show the file even when reading fails.
  SetFileName(name);
  ReadResult read;
  {
    BusyPanelScope busy(this, QStringLiteral("Načítám soubor..."), -1, kBusyPanel);
    read = ReadFileBytes(name);
    // Without bytes, the editor keeps the text it had.
    if (read.bytes) editorText_->setBytes(*read.bytes);
    refreshColours();
    // Cleared inside the scope after the text is set, so loading does not count as an edit.
    edXML->document()->setModified(false);
  }
  // Shown only after the busy panel's scope has ended.
  if (!read.error.isEmpty()) ShowMessage(this, DlgKind::Error, read.error);
}

void TfMainForm::Nov1Click() {
  if (!QuerySaveText()) return;
  // Empty bytes give an empty document. The cleared flag and name make the next save ask for a
  // file.
  editorText_->setBytes({});
  edXML->document()->setModified(false);
  SetFileName({});
}

void TfMainForm::Otevt1Click() {
  // Unsaved edits are not thrown away without asking.
  if (!QuerySaveText()) return;
  const auto name = AskOpenFile(this, QStringLiteral("Otevřít"), dialogFolder(), kFilter);
  if (!name) return;
  OpenFile(*name);
}

bool TfMainForm::Uloit1Click() {
  // A text never saved has no name, so Save falls back to Save As and returns its result.
  if (FileName.isEmpty()) return Uloitjako1Click();
  return writeText();
}

bool TfMainForm::Uloitjako1Click() {
  const auto name = AskSaveFile(this, QStringLiteral("Uložit jako"), dialogFolder(), kFilter);
  if (!name) return false;
  // The chosen name is kept even if the write below fails.
  SetFileName(WithDefaultExtension(*name, QStringLiteral("xml")));
  return writeText();
}

bool TfMainForm::writeText() {
  // Stays -1 when every letter fits. Otherwise bytes() sets it to the 0-based line of the first
  // letter that does not fit, shown 1-based to the user.
  int lackingLine = -1;
  const std::string bytes = editorText_->bytes(&lackingLine);
  // Letters the code page lacks (typed or pasted) are not turned into "?" unasked.
  if (lackingLine >= 0) {
    const QString question = QStringLiteral("Text obsahuje znaky, které kódování Windows-1250 nemá (první na řádku %1); "
                                            "v souboru z nich budou otazníky.\nPřejete si přesto uložit ?")
                                 .arg(lackingLine + 1);
    // No is the default button. Any answer but Yes leaves the file unwritten and the modified flag
    // set.
    if (ShowMessage(this, DlgKind::Warning, question, DlgYes | DlgNo, QStringLiteral("Dotaz"), DlgNo) != DlgYes)
      return false;
  }
  const QString error = WriteFileBytes(FileName, bytes);
  if (!error.isEmpty()) {
    ShowMessage(this, DlgKind::Error, error);
    return false;
  }
  // Only a successful write clears the flag that QuerySaveText reads.
  edXML->document()->setModified(false);
  return true;
}

QString TfMainForm::dialogFolder() const {
  // Empty when no file is named yet, so the dialog chooses its own folder.
  return FileName.isEmpty() ? QString() : QFileInfo(FileName).absolutePath();
}

bool TfMainForm::QuerySaveText() {
  // Unchanged text needs no question.
  if (!isModified()) return true;
  const DlgButton answer = ShowMessage(this, DlgKind::Warning, ChangeQuestionText(FileName),
                                       DlgYes | DlgNo | DlgCancel, QStringLiteral("Dotaz"));
  // No discards the edits. Cancel, or closing the box, aborts the command.
  if (answer == DlgNo) return true;
  if (answer != DlgYes) return false;
  // A save that was cancelled or failed keeps the window and the text.
  return Uloit1Click();
}

void TfMainForm::closeEvent(QCloseEvent* event) {
  if (QuerySaveText()) {
    // The find dialog is a separate window and closes together with the main window.
    FindDialog1->close();
    event->accept();
  } else {
    event->ignore();
  }
}

bool TfMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The editor's own palette tells light from dark once it has changed.
  if (watched == edXML && event->type() == QEvent::PaletteChange) refreshColours();
  if (watched == edXML && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must equal Ctrl alone, so Ctrl+Shift+W goes on to the editor.
    if (key->key() == Qt::Key_W && key->modifiers() == Qt::ControlModifier) {
      ToggleWordWrap();
      return true;
    }
    // Shift+Enter would make a soft break inside the line, which a file of
    // lines cannot hold: it starts a new line like Enter.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ShiftModifier)) {
      // ensureCursorVisible keeps the new line in view, as plain Enter would.
      edXML->textCursor().insertText(QStringLiteral("\n"));
      edXML->ensureCursorVisible();
      return true;
    }
  }
  // Palette changes and all other events fall through here unconsumed.
  return QMainWindow::eventFilter(watched, event);
}

// Used at startup and by Ctrl+R, and takes the scheme from the editor's current base colour.
void TfMainForm::Recolour() { highlighter_->recolour(edXML->palette().color(QPalette::Base)); }

// After a load or a conversion: the lines are coloured as they come on
// screen; the scheme changes only with the theme.
void TfMainForm::refreshColours() {
  highlighter_->recolour(edXML->palette().color(QPalette::Base), true);
}

void TfMainForm::Najt1Click() {
  // FindNext gets 0 as the last position each time the dialog opens, so the search starts over.
  LastFound = 0;
  FindDialog1->show();
  FindDialog1->raise();
  FindDialog1->activateWindow();
}

void TfMainForm::FindDialog1Find(const QString& what) {
  // FindNext searches the raw text from LastFound. Its new position is kept even when nothing was
  // found.
  const FindStep step = FindNext(edXML->document()->toRawText(), what, LastFound);
  LastFound = step.lastFound;
  if (!step.found) {
    ShowMessage(this, DlgKind::Error, step.message);
    return;
  }
  QTextCursor cursor(edXML->document());
  // LastFound is one-based: a match at the very start gives 1, so the selection runs from offset 0
  // over what.size() characters.
  cursor.setPosition(LastFound - 1);
  cursor.setPosition(LastFound - 1 + static_cast<int>(what.size()), QTextCursor::KeepAnchor);
  edXML->setTextCursor(cursor);
  edXML->setFocus();
}

void TfMainForm::ToggleWordWrap() {
  BusyPanelScope busy(this, QStringLiteral("Probíhá korekce textu..."), -1, kBusyPanel);
  // Switches between no wrapping and wrapping at the widget's width.
  edXML->setLineWrapMode(edXML->lineWrapMode() == QPlainTextEdit::NoWrap ? QPlainTextEdit::WidgetWidth
                                                                         : QPlainTextEdit::NoWrap);
  // Repaints inside the busy scope, so laying out long text happens while the panel is shown.
  edXML->viewport()->repaint();
}

void TfMainForm::Convert(const TextConversion& conversion) {
  BusyPanelScope busy(this, QStringLiteral("Převádí se text..."), -1, kBusyPanel);
  // The whole text leaves as bytes, passes through the conversion and goes back into the document.
  editorText_->setBytes(conversion.convert(editorText_->bytes()), true);
  refreshColours();
}

void TfMainForm::Oprogramu1Click() {
  // The version number comes from the SUITE_VERSION macro given at build time.
  ShowMessage(this, DlgKind::Information,
              QStringLiteral("Tagsmith %1\n\nEditor XML souborů s barevným zvýrazněním syntaxe "
                             "a převody mezi českými kódovými stránkami (UTF-8, Windows-1250, "
                             "Latin 2, Kamenický a ISO-8859-2).")
                  .arg(QStringLiteral(SUITE_VERSION)),
              DlgOk, QStringLiteral("O programu"));
}

}  // namespace tagsmith
