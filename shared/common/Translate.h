#pragma once
// Every user-visible message of Cinedex is looked up by a key. While no
// language file is loaded the lookup gives the Czech default.

#include <QString>
#include <optional>
#include <string_view>

class QWidget;

// The dictionary of a loaded language file plugs in here.
class TranslationSource {
 public:
  virtual ~TranslationSource() = default;
  virtual std::optional<QString> find(std::string_view key) const = 0;
  // Puts the language's texts for this form onto its controls.
  virtual void translateForm(QWidget& form) const { (void)form; }
};

// nullptr returns to the built-in texts. The source is not owned.
void SetTranslationSource(const TranslationSource* source);
const TranslationSource* CurrentTranslationSource();

QString Translate(std::string_view key, const QString& defaultText);

// Every form of Cinedex calls this once its controls exist, so a language
// chosen earlier reaches forms opened later.
void TranslateForm(QWidget* form);
