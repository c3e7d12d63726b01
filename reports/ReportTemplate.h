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

// Line directions: through the middle across, through the middle down, and
// the two diagonals.
enum TDir : int { sHorizont = 0, sVertical = 1, sDiagon1 = 2, sDiagon2 = 3 };

// Text alignment of labels and memos; justified takes effect when printing.
enum class TTextAlign : int { Left = 0, Right = 1, Centre = 2, Justified = 3 };

// Pen style codes of lines and bevels.
enum TLineStyle : int {
  psSolid = 0,
  psDash = 1,
  psDot = 2,
  psDashDot = 3,
  psDashDotDot = 4,
  psClear = 5,
  psInsideFrame = 6
};

// The edges of a bevel box, in the order of the characters of Lines.
enum class TBevelEdge : int { Left = 0, Right = 1, Top = 2, Bottom = 3 };
// Whether Lines draws that edge: "2" draws it, and a value that is not
// exactly four characters long draws none.
bool BevelEdgeDrawn(const std::string& lines, TBevelEdge edge);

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
  // Read and written as the number in the file, also one out of range.
  TTextAlign align = TTextAlign::Left;
  // Lines and bevels.
  double lineWidth = 0.01;  // fraction of the part width
  int32_t lineColor = clBlack;
  TLineStyle lineStyle = psSolid;
  TDir direction = sHorizont;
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
