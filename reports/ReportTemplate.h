#pragma once
// The report template model: pages, their three parts and the element
// records, with the defaults a reader applies. Text is Windows-1250 bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ReportFormat.h"

enum class TElementClass { Edit, Label, Memo, Line, Bevel, Unknown };

// "TEdit", "TLabel", "TMemo", "T_QvLine", "T_QvBevel" (any case); Unknown otherwise.
TElementClass ElementClassFromName(const std::string& className);
const char* ElementClassName(TElementClass cls);

// Line directions.
enum { sHorizont = 0, sVertical = 1, sDiagon1 = 2, sDiagon2 = 3 };

struct TReportElement {
  TElementClass cls = TElementClass::Unknown;
  double left = 0;  // fraction of the part width
  double top = 0;   // fraction of the part height
  int width = 0;    // design units
  int height = 0;
  std::string name;
  // Text of an edit or memo, caption of a label.
  std::string text;
  // Labels, memos and lines; kept as written.
  std::string group = "0";
  bool autosize = true;
  bool wordWrap = false;
  int align = 0;  // 0 left, 1 right, 2 centre, 3 justified
  // Lines and bevels.
  double lineWidth = 0.01;  // fraction of the part width
  int32_t lineColor = clBlack;
  int lineStyle = 0;
  int direction = sHorizont;
  std::string pictPath;
  std::string lines = "2222";
  // Absent: the page default applies.
  std::optional<std::string> fontName;
  std::optional<int> fontSize;
  std::optional<int32_t> fontColor;
  std::optional<unsigned> fontStyle;

  int GroupNumber() const;
};

struct TTemplatePart {
  bool present = false;  // the part section exists
  int width = 705;
  int height = 0;
  std::vector<TReportElement> elements;
};

struct TPageValues {
  std::string defFontName = "MS Sans Serif";
  int defFontSize = 8;
  unsigned defFontStyle = 0;
  int32_t defFontColor = clWindowText;
  int vSplitter = 30;
  int hSplitter = 1;
  int topIndent = 34;
  int bottomIndent = 976;
  int leftIndent = 59;
  int rightIndent = 696;
};

struct TTemplatePage {
  TPageValues values;
  TTemplatePart top{false, 705, 250, {}};
  TTemplatePart body{false, 705, 500, {}};
  TTemplatePart bottom{false, 705, 250, {}};
};

// Value names of the parts, in the order top, body, bottom.
struct TPartNames {
  const char* section;
  const char* width;
  const char* height;
};
extern const TPartNames kPartNames[3];
