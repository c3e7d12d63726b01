/*
 * Hands text to the desktop's URL handler only when IsWebAddress accepts its single-byte form.
 */
#include "OpenWebAddress.h"

#include "FilmSites.h"
#include "QtText.h"

#include <QDesktopServices>
#include <QUrl>

bool OpenWebAddress(const QString& text) {
  if (!IsWebAddress(ToCp1250(text))) return false;
  return QDesktopServices::openUrl(QUrl(text.trimmed()));
}
