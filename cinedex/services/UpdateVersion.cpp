/*
 * Turns dotted version texts into four numbers and back, and reads the name=value lines of the
 * update information file. ParseUpdateInfo only checks the shape of size and sha256; the version
 * line is kept as raw text for ParseVersion.
 */
#include "UpdateVersion.h"

#include <QRegularExpression>

std::optional<TVersion> ParseVersion(const QString& text) {
  const QStringList parts = text.trimmed().split(QLatin1Char('.'));
  // "1.2.3.4.5" has five parts and is refused.
  if (text.trimmed().isEmpty() || parts.size() > 4) return std::nullopt;
  TVersion version{};
  for (qsizetype i = 0; i < parts.size(); ++i) {
    // Allowing one to nine digits keeps every part below 2^32, so toUInt cannot overflow. "1..2",
    // "-1" and "+1" fail this match.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    if (!digits.match(parts[i]).hasMatch()) return std::nullopt;
    // Positions not written stay zero, so "4.0" becomes {4,0,0,0}.
    version[static_cast<size_t>(i)] = parts[i].toUInt();
  }
  return version;
}

QString VersionText(const TVersion& v) {
  return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

TUpdateInfo ParseUpdateInfo(const QStringList& lines) {
  TUpdateInfo info;
  QStringList seen;  // the first line of a name counts
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0) continue;
    const QString name = line.left(eq).trimmed().toLower();
    // A repeated name is ignored even when its first value was bad: "size=abc" followed by
    // "size=10" leaves no size.
    if (seen.contains(name)) continue;
    seen << name;
    const QString value = line.mid(eq + 1).trimmed();
    if (name == QLatin1String("version")) {
      info.version = value;
    } else if (name == QLatin1String("size")) {
      bool ok = false;
      const qint64 size = value.toLongLong(&ok);
      // A negative or non-numeric size gives no size.
      info.size = ok && size >= 0 ? std::optional<qint64>(size) : std::nullopt;
    } else if (name == QLatin1String("sha256")) {
      static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
      info.sha256 = hex.match(value).hasMatch() ? value.toLower() : QString();
    }
  }
  return info;
}
