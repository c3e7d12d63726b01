#pragma once
// Every user-visible message of Cinedex is looked up by a key. While no
// language file is loaded the lookup gives the Czech default.

#include <QString>
#include <optional>
#include <string_view>

// The dictionary of a loaded language file plugs in here.
class TranslationSource {
 public:
  virtual ~TranslationSource() = default;
  virtual std::optional<QString> find(std::string_view key) const = 0;
};

// nullptr returns to the built-in texts. The source is not owned.
void SetTranslationSource(const TranslationSource* source);

QString Translate(std::string_view key, const QString& defaultText);
