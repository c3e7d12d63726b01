/*
 * Holds one process-wide translation source that it does not own. Lookups fall back to the given
 * default when no source is set or the source lacks the key.
 */
#include "Translate.h"

namespace {
const TranslationSource* g_source = nullptr;
}

void SetTranslationSource(const TranslationSource* source) { g_source = source; }

const TranslationSource* CurrentTranslationSource() { return g_source; }

QString Translate(std::string_view key, const QString& defaultText) {
  if (g_source) {
    if (auto text = g_source->find(key)) return *text;
  }
  return defaultText;
}

void TranslateForm(QWidget* form) {
  if (g_source && form) g_source->translateForm(*form);
}
