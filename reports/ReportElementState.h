#pragma once
// The painter's element-state list: per element name, the memo text carried
// to the next page and whether the element was painted in the current row.

#include <string>
#include <string_view>
#include <vector>

class TReportDataTable;

struct TDataPacket {
  std::string Name;
  std::string Text;
  bool Printed = false;
};

class TElementStates {
 public:
  void SetDataSource(const TReportDataTable* table) { table_ = table; }
  const TReportDataTable* DataSource() const { return table_; }

  // The current row's column value when a table is attached and the trimmed
  // name is not blank (a missing column raises); else the last entry's text;
  // else the fixed text.
  std::string ResolveText(std::string_view name, std::string_view fixedText) const;
  bool IsPrinted(std::string_view name) const;
  void SetPrinted(std::string_view name, bool value);
  void SetCarryText(std::string_view name, std::string_view text);
  void ResetPrinted(bool value);
  void Clear() { arPDataPacket.clear(); }
  const std::vector<TDataPacket>& Packets() const { return arPDataPacket; }

 private:
  const TDataPacket* Last(std::string_view name) const;
  TDataPacket* First(std::string_view name);

  const TReportDataTable* table_ = nullptr;
  std::vector<TDataPacket> arPDataPacket;
};
