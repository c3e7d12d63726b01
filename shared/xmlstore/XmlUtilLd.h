#pragma once
// Layoutdesk's edition of the helpers: the typed reads and walks of XmlUtil,
// three helpers of its own, and the window placement stored straight in a
// section (no path). In a namespace of its own so that a program may link
// both editions.

#include "XmlUtil.h"
#include "XmlUtilWindow.h"

#include <string>

namespace LdXml {

using ::XmlCountSections;
using ::XmlFirstSection;
using ::XmlReadBool;
using ::XmlReadInt;
using ::XmlReadStr;
using ::XmlReadVar;

// SetValue with the value's text, in the section's own storage.
TDtNode* XmlWriteVar(TDtNode* section, std::string_view name, const TXmlVariant& value);
// Deletes, last first, every child from the section's first child section to
// the end of its child list (values before the first section stay).
void XmlDeleteSections(TDtStorage& storage, TDtNode* section);
// Copies an existing file over the same name with the extension ".~xml".
// False when the file does not exist or the copy fails.
bool XmlBackupCopy(const std::string& fileName);

// As the path editions, directly in `section` of `storage`. The load reads a
// coordinate only when it is stored and not empty, and applies without
// comparing with the window first.
void XmlSaveWindowPos(const IWindowGeometry* window, TDtStorage& storage, TDtNode* section, bool positionOnly);
void XmlLoadWindowPos(IWindowGeometry* window, TDtStorage& storage, const TDtNode* section,
                      TWindowBounds& rect, bool apply, bool positionOnly);

} // namespace LdXml
