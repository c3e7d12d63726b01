#pragma once
// Reading and writing report templates (*.ret) on the XML store.

#include <string>
#include <vector>

#include "ReportTemplate.h"

struct TDtNode;
class TDtStorage;

// Which reader's defaults apply where the editor and the painter differ
// (LeftIndent, RightIndent).
enum class TTemplateReader { Editor, Painter };

// Pages are the section children of the root, in order, whatever their name.
std::vector<TTemplatePage> ReadTemplatePages(const TDtStorage& store, TTemplateReader reader);
TTemplatePage ReadTemplatePage(const TDtNode* page, TTemplateReader reader);
// Nullopt-free: an unknown class reads as TElementClass::Unknown.
TReportElement ReadElement(const TDtNode* record);
int CountTemplatePages(const TDtStorage& store);

// Writes template page n (from 1): appends missing pages (with this page's
// values and part sizes, no elements), removes the page's child sections,
// sets the twelve page values in place and writes a new "elements" section
// with the three parts and their element records. BodyPartHeight is written
// as 1000 minus the top and bottom heights, so PageHeight is 1000.
void WriteTemplatePage(TDtStorage& store, int n, const TTemplatePage& page);

// Copies an existing file to the same name with the extension ".bak"
// (overwriting an older copy), then writes the whole document. On failure
// returns false and sets error.
bool SaveTemplateFile(TDtStorage& store, const std::string& path, std::string& error);

// "dir/List.ret" -> "dir/List.bak".
std::string TemplateBackupName(const std::string& path);
