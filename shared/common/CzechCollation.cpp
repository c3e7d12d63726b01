#include "CzechCollation.h"

#include <QLocale>

namespace {

QCollator MakeCzechCollator(Qt::CaseSensitivity sensitivity) {
  QCollator collator{QLocale(QLocale::Czech, QLocale::Czechia)};
  collator.setCaseSensitivity(sensitivity);
  // The first comparison sets the collator up; doing it here keeps later
  // comparisons read-only, so threads may share the instance.
  collator.compare(QStringLiteral("a"), QStringLiteral("b"));
  return collator;
}

}  // namespace

const QCollator& CzechCollator() {
  static const QCollator collator = MakeCzechCollator(Qt::CaseSensitive);
  return collator;
}

const QCollator& CzechCollatorIgnoringCase() {
  static const QCollator collator = MakeCzechCollator(Qt::CaseInsensitive);
  return collator;
}
