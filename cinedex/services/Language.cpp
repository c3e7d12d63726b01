/*
 * Keeps the loaded language file and applies it. find answers message lookups from the root's
 * "const" section, and translateForm puts a form's section onto the form and the objects it owns.
 * LoadLanguageFile resolves the path and loads the store. SwitchTo then restores every text that
 * was replaced earlier and installs the new file as the translation source. It also sets Qt's own
 * translations and re-sends language-change events, so windows rebuild their own texts before the
 * file's texts go on. SetText records each object and property's original lines once in saved_, so
 * that RestoreSavedTexts can return the forms to their own texts.
 */
#include "Language.h"

#include "DialogService.h"
#include "LanguageProperties.h"
#include "QtCzech.h"
#include "QtText.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QMenu>
#include <QWidget>
#include <algorithm>

namespace {

std::string NameOf(const QObject& object) { return object.objectName().toStdString(); }

// The root's first child section of this name, ignoring letter case.
const TDtNode* RootSection(const TDtStorage* file, std::string_view name) {
  // A missing file and a file without a root both give nullptr, so callers treat them as having no
  // such section.
  if (!file || !file->Root()) return nullptr;
  return FindSection(file->Root(), name);
}

// A separate top-level window, such as a dialog parented to the form. Menus are popup windows in
// Qt too, but they are kept, because their titles and actions belong to the form's section.
bool IsOtherForm(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

// Depth first: each child is appended before its own children, so a parent always comes before
// what it owns. A window of its own is skipped together with everything beneath it.
void CollectObjects(QObject& parent, QList<QObject*>& all) {
  for (QObject* child : parent.children()) {
    if (IsOtherForm(child)) continue;
    all << child;
    CollectObjects(*child, all);
  }
}

}  // namespace

// The form itself is always element 0; ApplyFormSection relies on this and skips it with mid(1).
QList<QObject*> TLanguage::FormObjects(QWidget& form) {
  QList<QObject*> all{&form};
  CollectObjects(form, all);
  return all;
}

TLanguage::TLanguage(QObject* parent) : QObject(parent) {}

// Detaches only while this object is still the registered source, so destroying a language that
// was already replaced leaves the newer one in place.
TLanguage::~TLanguage() {
  if (CurrentTranslationSource() == this) SetTranslationSource(nullptr);
}

// Unnamed windows are left out because form sections are looked up by objectName; the desktop
// widget is excluded explicitly.
QList<QWidget*> TLanguage::OpenForms() {
  QList<QWidget*> forms;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (!w->objectName().isEmpty() && !qobject_cast<QMenu*>(w) && w->windowType() != Qt::Desktop) forms << w;
  return forms;
}

// Follows root > "const" > the section named by key > its "text" value. A missing step, or a
// "text" that is itself a section, gives nullopt, so the caller gets no translation for that key.
std::optional<QString> TLanguage::find(std::string_view key) const {
  const TDtNode* messages = RootSection(file_.get(), "const");
  if (!messages) return std::nullopt;
  const TDtNode* entry = FindSection(messages, key);
  if (!entry) return std::nullopt;
  const TDtNode* text = FindChild(entry, "text");
  if (!text || text->IsSectionNode()) return std::nullopt;
  return FromCp1250(text->Value());
}

const TDtNode* TLanguage::FormsSection() const {
  if (!file_ || !file_->Root()) return nullptr;
  // Only a child named exactly "forms" holds form texts.
  for (TDtNode* child : file_->Root()->Sections())
    if (child->Name() == "forms") return child;
  return nullptr;
}

// Both signals are emitted even when there is no file or no matching section, so listeners always
// see a before/after pair for each form.
void TLanguage::translateForm(QWidget& form) const {
  emit OnBeforeLoad(&form);
  if (const TDtNode* forms = FormsSection())
    if (const TDtNode* section = FindSection(forms, NameOf(form))) ApplyFormSection(form, *section);
  emit OnAfterLoad(&form);
}

// Only the first child applies to the form itself, and only when it is a value. Each named
// component is then matched by objectName to a subsection, whose value children are applied one by
// one. Names that FindLanguageProperty does not know for that object are passed over.
void TLanguage::ApplyFormSection(QWidget& form, const TDtNode& section) const {
  const TDtNode* first = section.FirstChild();
  if (first && first->IsValueNode())
    if (const LanguageProperty* p = FindLanguageProperty(form, first->Name()))
      SetText(form, *p, FromCp1250(first->Value()));
  const QList<QObject*> components = FormObjects(form);
  for (QObject* component : components.mid(1)) {
    if (component->objectName().isEmpty()) continue;
    const TDtNode* texts = FindSection(&section, NameOf(*component));
    if (!texts) continue;
    for (const TDtNode* value : texts->Children()) {
      if (!value->IsValueNode()) continue;
      if (const LanguageProperty* p = FindLanguageProperty(*component, value->Name()))
        SetText(*component, *p, FromCp1250(value->Value()));
    }
  }
}

// The original text is read only on the first write for this object and property. After languages
// A then B, saved_ still holds the form's own text, not A's. A list property gets the text split
// at every comma; any other property gets it as one line.
void TLanguage::SetText(QObject& object, const LanguageProperty& property, const QString& text) const {
  const bool known = std::any_of(saved_.begin(), saved_.end(),
                                 [&](const SavedText& s) { return s.object == &object && s.property == &property; });
  if (!known) saved_.push_back({&object, &property, property.read(object)});
  property.write(object, property.isList ? LanguageLines(text) : QStringList{text});
}

// Entries whose object has been destroyed have a null QPointer and are skipped. The list is
// cleared afterwards, so the next language starts a fresh record.
void TLanguage::RestoreSavedTexts() {
  // Newest first, so a text changed twice ends at its first state.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it)
    if (it->object) it->property->write(*it->object, it->lines);
  saved_.clear();
}

// Both events name mainWindow and are emitted on every path, including the not-found one.
void TLanguage::LoadLanguageFile(const QString& path, QWidget* mainWindow, const QString& rootDir) {
  emit OnBeforeLoad(mainWindow);
  QString file = path;
  // A leading backslash marks a path under rootDir, and the remaining backslashes become slashes
  // so QDir can join it: "\Langs\en.xml" with rootDir "/data" gives "/data/Langs/en.xml".
  if (file.startsWith(QLatin1Char('\\')))
    file = QDir(rootDir).filePath(file.mid(1).replace(QLatin1Char('\\'), QLatin1Char('/')));
  if (!QFileInfo(file).isFile()) {
    // Not translated: the message may be about the very file that would translate it.
    ShowMessage(mainWindow, DlgKind::Information,
                QStringLiteral("Soubor s překladem:\"%1\" nenalezen!").arg(QDir::toNativeSeparators(path)), DlgOk,
                QStringLiteral("Cinedex"));
    emit OnAfterLoad(mainWindow);
    return;
  }
  // A fresh store for each load. When the file is not found, the early return above leaves file_
  // and every applied text untouched.
  auto loaded = std::make_unique<TDtStorage>();
  const TDtResult result = loaded->Load(file.toStdString());
  if (!result) {
    // What was read before the fault is used; the rest keeps its Czech text.
    ShowMessage(mainWindow, DlgKind::Warning,
                Translate("Souborsprekladem", QStringLiteral("Soubor s překladem \"%1\" je poškozen:\n%2"))
                    .arg(QDir::toNativeSeparators(file), QString::fromStdString(result.Message)));
  }
  SwitchTo(std::move(loaded));
  emit OnAfterLoad(mainWindow);
}

// Order matters. Old texts are restored before the new file is installed, so SetText saves the
// forms' own texts and not the previous language's. Qt's translators and queued change events are
// handled before the windows rebuild, and the file's texts are applied last, so nothing overwrites
// them.
void TLanguage::SwitchTo(std::unique_ptr<TDtStorage> file) {
  RestoreSavedTexts();
  file_ = std::move(file);
  SetTranslationSource(this);
  // Without a QApplication no Qt translations are installed. The locale is "cs" when the file
  // names none or the value is empty.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    const TDtNode* root = file_ ? file_->Root() : nullptr;
    const TDtNode* locale = root ? FindChild(root, "locale") : nullptr;
    InstallQtTranslations(*app, locale && locale->HasValue() ? FromCp1250(locale->Value()) : QStringLiteral("cs"));
    // Qt posts its own change notices; they must not land after the file's texts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
  }
  // Every window sets its texts again from the dictionary ...
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->parentWidget()) continue;  // reached through its parent
    // Sent synchronously, so each window has rebuilt its texts before the loop below applies the
    // file's texts to it.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(w, &change);
  }
  // ... and then takes the file's texts for its controls.
  for (QWidget* form : OpenForms()) translateForm(*form);
}
