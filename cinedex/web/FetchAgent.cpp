/*
 * Picks the User-Agent: the trimmed per-user setting when acceptable, else kDefaultFetchAgent.
 */
#include "FetchAgent.h"

#include <QSettings>

#include <algorithm>

bool IsAcceptableAgent(std::string_view agent) {
  // Bytes from 0x80 up pass, so UTF-8 text is kept.
  return !agent.empty() && std::none_of(agent.begin(), agent.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

std::string FetchAgent() {
  const QSettings settings;  // the program's own, per user
  const std::string agent = settings.value(QStringLiteral("useragent")).toString().trimmed().toStdString();
  return IsAcceptableAgent(agent) ? agent : std::string(kDefaultFetchAgent);
}
