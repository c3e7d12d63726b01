/*
 * Maps element class names to TElementClass by their index in kClassNames, whose order matches the
 * enum. Also parses an element's group number and reads a bevel's edge flags.
 */
#include "ReportTemplate.h"

#include "ReportNames.h"

const TPartNames kPartNames[3] = {
    {"TopTemplatePart", "TopPartWidth", "TopPartHeight"},
    {"BodyTemplatePart", "BodyPartWidth", "BodyPartHeight"},
    {"BottomTemplatePart", "BottomPartWidth", "BottomPartHeight"},
};

namespace {
const char* const kClassNames[] = {"TEdit", "TLabel", "TMemo", "T_QvLine", "T_QvBevel"};
}

TElementClass ElementClassFromName(const std::string& className) {
  for (int i = 0; i < 5; ++i)
    if (SameNameNoCase(className, kClassNames[i])) return static_cast<TElementClass>(i);
  return TElementClass::Unknown;
}

const char* ElementClassName(TElementClass cls) {
  const int i = static_cast<int>(cls);
  // Unknown, at index 5, maps to an empty name.
  return i < 5 ? kClassNames[i] : "";
}

int TReportElement::GroupNumber() const { return ParseTemplateInt(group, 0); }

bool BevelEdgeDrawn(const std::string& lines, TBevelEdge edge) {
  // The edge's enum value is the index of its character in Lines.
  return lines.size() == 4 && lines[static_cast<size_t>(edge)] == '2';
}
