/*
 * Routes every message, text input and file dialog through one global answerer pointer. While it
 * is null the real Qt dialog is shown; otherwise the answerer replies without any window.
 * ScriptedDialogs installs itself when constructed and restores the previous answerer when
 * destroyed, so instances nest. It records each request and pops queued answers, counting every
 * answer it has to make up as unexpected.
 */
#include "DialogService.h"

#include "Translate.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <algorithm>
#include <utility>

namespace {

DialogAnswerer* g_answerer = nullptr;

template <typename T>
T PopFront(std::deque<T>& queue) {
  T front = std::move(queue.front());
  queue.pop_front();
  return front;
}

// The next scripted text answer; with none left the request is unexpected
// and cancelled.
std::optional<QString> NextText(std::deque<std::optional<QString>>& queue, int& unexpected) {
  if (queue.empty()) {
    ++unexpected;
    return std::nullopt;
  }
  return PopFront(queue);
}

QMessageBox::Icon IconOf(DlgKind kind) {
  switch (kind) {
    case DlgKind::Question: return QMessageBox::Question;
    case DlgKind::Error: return QMessageBox::Critical;
    case DlgKind::Warning: return QMessageBox::Warning;
    case DlgKind::Information: return QMessageBox::Information;
  }
  return QMessageBox::NoIcon;
}

DlgButton QtMessage(QWidget* parent, const MessageRequest& r) {
  QMessageBox box(IconOf(r.kind), r.caption, r.text, QMessageBox::NoButton, parent);
  struct Pair { DlgButton ours; QMessageBox::StandardButton qt; };
  // The table maps the bit flags to Qt's buttons; its order is the order in which the buttons are
  // added.
  static const Pair pairs[] = {{DlgYes, QMessageBox::Yes}, {DlgNo, QMessageBox::No},
                               {DlgOk, QMessageBox::Ok}, {DlgCancel, QMessageBox::Cancel}};
  for (const Pair& p : pairs)
    if (r.buttons & p.ours) box.addButton(p.qt);
  // Escape answers Cancel only when Cancel is offered.
  if (r.buttons & DlgCancel) box.setEscapeButton(QMessageBox::Cancel);
  for (const Pair& p : pairs)
    if (p.ours == r.defaultButton && (r.buttons & p.ours)) box.setDefaultButton(p.qt);
  const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
  for (const Pair& p : pairs)
    if (p.qt == clicked) return p.ours;
  // Closed by the window frame: the most cautious button offered.
  if (r.buttons & DlgCancel) return DlgCancel;
  if (r.buttons & DlgNo) return DlgNo;
  return DlgOk;
}

std::optional<QString> QtInput(QWidget* parent, const InputRequest& r) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(r.caption);
  dialog.setLabelText(r.prompt);
  dialog.setTextValue(r.initial);
  // The whole proposal is visible at once, a 38-character guid included.
  if (auto* edit = dialog.findChild<QLineEdit*>()) {
    // The width of the initial text plus three wide letters, so the proposal fits with a margin.
    const int wanted = edit->fontMetrics().horizontalAdvance(r.initial + QStringLiteral("MMM"));
    edit->setMinimumWidth(std::max(edit->minimumWidth(), wanted));
  }
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<QString> QtFile(QWidget* parent, const FileRequest& r) {
  QString path;
  switch (r.mode) {
    case FileDialogMode::Open: path = QFileDialog::getOpenFileName(parent, r.caption, r.directory, r.filter); break;
    case FileDialogMode::Save: path = QFileDialog::getSaveFileName(parent, r.caption, r.directory, r.filter); break;
    case FileDialogMode::Folder: path = QFileDialog::getExistingDirectory(parent, r.caption, r.directory); break;
  }
  // The Qt file dialogs return an empty path on cancel, which becomes nullopt here.
  if (path.isEmpty()) return std::nullopt;
  return path;
}

DlgButton AskMessage(QWidget* parent, const MessageRequest& r) {
  if (g_answerer) return g_answerer->message(parent, r);
  return QtMessage(parent, r);
}

std::optional<QString> AskFile(QWidget* parent, FileRequest r) {
  if (g_answerer) return g_answerer->file(parent, r);
  return QtFile(parent, r);
}

}  // namespace

QString StandardCaption(DlgKind kind) {
  switch (kind) {
    case DlgKind::Question: return Translate("Dotaz", QStringLiteral("Dotaz"));
    case DlgKind::Error: return Translate("Chyba", QStringLiteral("Chyba"));
    case DlgKind::Warning: return Translate("Upozorneni", QStringLiteral("Upozornění"));
    case DlgKind::Information: return Translate("Informace", QStringLiteral("Informace"));
  }
  return {};
}

DialogAnswerer* SetDialogAnswerer(DialogAnswerer* answerer) {
  DialogAnswerer* old = g_answerer;
  g_answerer = answerer;
  return old;
}

DlgButton ShowMessage(QWidget* parent, DlgKind kind, const QString& text, DlgButtons buttons,
                      const QString& caption, DlgButton defaultButton) {
  // An empty caption is replaced by the standard caption for the kind, and DlgNone becomes a lone
  // Ok.
  return AskMessage(parent, {kind, caption.isEmpty() ? StandardCaption(kind) : caption, text,
                             buttons == DlgNone ? DlgOk : buttons, defaultButton});
}

DlgButton ShowUncaptionedMessage(QWidget* parent, DlgKind kind, const QString& text, DlgButtons buttons,
                                 DlgButton defaultButton) {
  // Unlike ShowMessage, the empty caption is passed on as it is.
  return AskMessage(parent, {kind, QString(), text, buttons == DlgNone ? DlgOk : buttons, defaultButton});
}

std::optional<QString> AskText(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& initial) {
  InputRequest r{caption, prompt, initial};
  if (g_answerer) return g_answerer->input(parent, r);
  return QtInput(parent, r);
}

std::optional<QString> AskOpenFile(QWidget* parent, const QString& caption, const QString& directory,
                                   const QString& filter) {
  return AskFile(parent, {FileDialogMode::Open, caption, directory, filter});
}

std::optional<QString> AskSaveFile(QWidget* parent, const QString& caption, const QString& directory,
                                   const QString& filter) {
  return AskFile(parent, {FileDialogMode::Save, caption, directory, filter});
}

std::optional<QString> AskFolder(QWidget* parent, const QString& caption, const QString& directory) {
  return AskFile(parent, {FileDialogMode::Folder, caption, directory, {}});
}

// The previous answerer comes from SetDialogAnswerer's return value, so the destructor puts back
// whatever was active before.
ScriptedDialogs::ScriptedDialogs() : previous_(SetDialogAnswerer(this)) {}

ScriptedDialogs::~ScriptedDialogs() { SetDialogAnswerer(previous_); }

void ScriptedDialogs::clearLog() {
  messages_.clear();
  inputRequests_.clear();
  fileRequests_.clear();
  unexpected_ = 0;
}

DlgButton ScriptedDialogs::message(QWidget*, const MessageRequest& request) {
  messages_.push_back(request);
  // Queued buttons are used in order whether or not the dialog offers them.
  if (!buttons_.empty()) return PopFront(buttons_);
  // Only questions need an answer; a plain notice with Ok alone is expected.
  if (request.buttons != DlgOk) ++unexpected_;
  // The most cautious offered button wins: Yes|No gives No, and Ok|Cancel gives Cancel.
  for (DlgButton b : {DlgCancel, DlgNo, DlgOk, DlgYes})
    if (request.buttons & b) return b;
  return DlgOk;
}

std::optional<QString> ScriptedDialogs::input(QWidget*, const InputRequest& request) {
  inputRequests_.push_back(request);
  // An empty input queue counts as unexpected and answers like a cancel.
  return NextText(inputs_, unexpected_);
}

std::optional<QString> ScriptedDialogs::file(QWidget*, const FileRequest& request) {
  fileRequests_.push_back(request);
  return NextText(files_, unexpected_);
}
