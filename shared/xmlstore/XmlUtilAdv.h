#pragma once
// Values addressed by a backslash path below a section (Filter\widths,
// Options\DefComboLang\cmbLang1): every component but the last names a
// section, the last names the value. Plus the locale-independent number
// reading and the window placement stored under a path.

#include "XmlDsq4.h"
#include "XmlUtilVariant.h"
#include "XmlUtilWindow.h"

#include <span>
#include <string>
#include <string_view>

// parts[0..last] joined with "\".
std::string XmlJoinPath(std::span<const std::string> parts, int last);

// The section at `path` (every component a section). Missing components are
// created, and left open, when `create` is set; otherwise nullptr.
TDtNode* XmlSectionPath(TDtNode* section, std::string_view path, bool create);
// Creates the sections of the path as needed and sets the last component to
// the value's text. The value node, or nullptr for a nil section.
TDtNode* XmlWritePath(TDtNode* section, std::string_view path, const TXmlVariant& value);
// The value as a text variant; `def` when a section or the value is missing,
// or, with `emptyAsDefault`, when the value is empty. Nothing is created.
TXmlVariant XmlReadPath(const TDtNode* section, std::string_view path, const TXmlVariant& def,
                        bool emptyAsDefault);
std::string XmlReadPathStr(const TDtNode* section, std::string_view path, std::string_view def,
                           bool emptyAsDefault);
// The value read with ParseDecimal, truncated toward zero.
int XmlReadPathInt(const TDtNode* section, std::string_view path, int def, bool emptyAsDefault);
double XmlReadPathFloat(const TDtNode* section, std::string_view path, bool emptyAsDefault, double def);
// Gives the section at `path` the value's text as its name; false when a
// section of the path is missing.
bool XmlRenamePath(TDtNode* section, std::string_view path, const TXmlVariant& name);

// Reads a number whatever the locale: only digits, ",", "-" and "." count;
// the separator is "." when one occurs, else ","; the integer and fraction
// parts are read separately and a part that does not read gives 0; a leading
// "-" makes the result negative. "85,50 %" -> 85.5, "-0.012" -> -0.012.
double ParseDecimal(std::string_view text);

// Stores the window's placement under the section at `path` (created when
// missing; an empty path is the section itself): top and left as fractions of
// the desktop, and unless `positionOnly` the right and bottom edges (as width
// and height), Window_Flags and Window_ShowCmd.
void XmlSaveWindowPos(const IWindowGeometry* window, TDtNode* section, std::string_view path,
                      bool positionOnly);
// Reads the placement back into `rect` (left, top, width, height; starting
// from the window's current bounds) and, with `apply`, puts the window there.
void XmlLoadWindowPos(IWindowGeometry* window, const TDtNode* section, std::string_view path,
                      TWindowBounds& rect, bool apply, bool positionOnly);
