#pragma once
// TLanguage: the dictionary of the chosen language file. It answers
// Translate for every message and puts the file's form texts onto the forms,
// when they open and whenever the language changes.
//
// A language file (store format, Windows-1250):
//   <Language name="English" autor="..." locale="en">
//     <forms><fMainForm Caption="...">            first value: the form itself
//              <btnSave Caption="..." Hint="..."/> its components, by objectName
//            </fMainForm></forms>
//     <const><Chyba text="Error"/></const>          messages by key
//   </Language>
// "locale" is optional: the language of Qt's own texts (standard buttons,
// file dialogs); without it they stay Czech.

#include "Translate.h"
#include "XmlDsq4.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;
struct LanguageProperty;

class TLanguage : public QObject, public TranslationSource {
  Q_OBJECT
 public:
  // Becomes the program's translation source with its first file; the
  // built-in texts come back when it is destroyed.
  explicit TLanguage(QObject* parent = nullptr);
  ~TLanguage() override;

  // Loads `path` and retranslates every open window; `mainWindow` owns the
  // messages and is the form the before/after events name. A path starting
  // with "\" is taken relative to `rootDir`.
  void LoadLanguageFile(const QString& path, QWidget* mainWindow, const QString& rootDir);
  bool IsLoaded() const { return file_ != nullptr; }
  // The loaded file as the store read it; nullptr before the first load.
  const TDtStorage* File() const { return file_.get(); }

  std::optional<QString> find(std::string_view key) const override;
  // TranslateForm: OnBeforeLoad, the file's section for this form, OnAfterLoad.
  void translateForm(QWidget& form) const override;

  // The windows a language file can address: top-level widgets with a name
  // (menus, which belong to their form, left out).
  static QList<QWidget*> OpenForms();
  // The form, then every object it owns, depth first (actions and menus
  // included); a window of its own, such as a dialog, is a form apart.
  static QList<QObject*> FormObjects(QWidget& form);

 signals:
  void OnBeforeLoad(QWidget* form) const;
  void OnAfterLoad(QWidget* form) const;

 private:
  // A text the file replaced, kept so that another language can start from
  // the form's own text again.
  struct SavedText {
    QPointer<QObject> object;
    const LanguageProperty* property;
    QStringList lines;
  };
  void ApplyFormSection(QWidget& form, const TDtNode& section) const;
  void SetText(QObject& object, const LanguageProperty& property, const QString& text) const;
  void SwitchTo(std::unique_ptr<TDtStorage> file);
  void RestoreSavedTexts();
  const TDtNode* FormsSection() const;

  std::unique_ptr<TDtStorage> file_;
  mutable std::vector<SavedText> saved_;
};
