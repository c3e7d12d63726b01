/*
 * Keeps named packets, each holding carried text and a printed flag, found by SameNameNoCase.
 * Readers take the last packet with a name, while writers update the first one. Writers append
 * only when no packet matches, so the setters leave one packet per name. ResolveText prefers the
 * attached table's current row, then the packet's text, then the fixed text.
 */
#include "ReportElementState.h"

#include "ReportDataTable.h"
#include "ReportNames.h"

const TDataPacket* TElementStates::Last(std::string_view name) const {
  for (auto it = arPDataPacket.rbegin(); it != arPDataPacket.rend(); ++it)
    if (SameNameNoCase(it->Name, name)) return &*it;
  return nullptr;
}

TDataPacket* TElementStates::First(std::string_view name) {
  for (auto& packet : arPDataPacket)
    if (SameNameNoCase(packet.Name, name)) return &packet;
  return nullptr;
}

std::string TElementStates::ResolveText(std::string_view name, std::string_view fixedText) const {
  const std::string_view trimmed = TrimName(name);
  // The table is asked with the trimmed name, while packets are looked up with the name as given.
  if (table_ && !trimmed.empty()) return table_->FieldByName(trimmed);
  if (const TDataPacket* packet = Last(name)) return packet->Text;
  return std::string(fixedText);
}

bool TElementStates::IsPrinted(std::string_view name) const {
  const TDataPacket* packet = Last(name);
  return packet && packet->Printed;
}

void TElementStates::SetPrinted(std::string_view name, bool value) {
  // An empty name is ignored, so it never gets a packet.
  if (name.empty()) return;
  if (TDataPacket* packet = First(name))
    packet->Printed = value;
  else
    arPDataPacket.push_back({std::string(name), {}, value});
}

void TElementStates::SetCarryText(std::string_view name, std::string_view text) {
  if (name.empty()) return;
  if (TDataPacket* packet = First(name))
    packet->Text = std::string(text);
  else
    arPDataPacket.push_back({std::string(name), std::string(text), false});
}

void TElementStates::ResetPrinted(bool value) {
  for (auto& packet : arPDataPacket) packet.Printed = value;
}
