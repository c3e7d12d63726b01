#pragma once
// Typed reads of a named value with a default, and walks over a section's
// children. Every node handed in or met on a walk is first checked against
// the live storages: a stale or foreign reference ends the walk (or gives the
// default) instead of being read.

#include "XmlDsq4.h"
#include "XmlUtilVariant.h"

#include <stdexcept>
#include <string>
#include <string_view>

// Raised when a text does not convert to the type asked for.
class EXmlConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value (or a section's text) of the first child named `name`; `def`
// when there is none.
std::string XmlReadStr(const TDtNode* section, std::string_view name, std::string_view def);
// The same as a text variant, or `def` itself.
TXmlVariant XmlReadVar(const TDtNode* section, std::string_view name, const TXmlVariant& def);
// The value as a decimal integer; `def` when missing or not an integer.
int XmlReadInt(const TDtNode* section, std::string_view name, int def);
// The value as a Boolean; `def` when missing. Throws EXmlConvertError for a
// text that is neither a number nor a Boolean word.
bool XmlReadBool(const TDtNode* section, std::string_view name, bool def);

// Text to Boolean: a number is true unless it is zero; "true" and "false" in
// any case; anything else (the empty text too) throws EXmlConvertError.
bool TextToBool(std::string_view text);
// Text to int: optional sign and decimal digits only, within range.
bool TextToInt(std::string_view text, int& out) noexcept;

// The first child that is a section, or nullptr.
TDtNode* XmlFirstSection(const TDtNode* section);
// The first child when it is a value, else nullptr (a section first hides
// any values after it).
TDtNode* XmlFirstValue(const TDtNode* section);
// The next sibling when it is a value, else nullptr.
TDtNode* XmlNextValue(const TDtNode* node);
// Sections among the children of `node`; with `siblings`, among `node` and
// the siblings after it.
int XmlCountSections(const TDtNode* node, bool siblings);

// True when `node` is a live node (section or value) of a live storage.
bool XmlIsLiveNode(const TDtNode* node) noexcept;
