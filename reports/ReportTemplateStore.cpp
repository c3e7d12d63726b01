/*
 * Reads report templates from an XML node tree into pages of three parts (top, body, bottom) with
 * their element records, and writes one page back in place. Reading runs ReadTemplatePages,
 * ReadTemplatePage, ReadPart, ReadElement, and each step falls back to fixed defaults for missing
 * values. Writing runs WriteTemplatePage, then WritePageValues and WriteParts, then WriteElement,
 * pairing each AddSection on the store with a CloseSection. SaveTemplateFile copies any existing
 * file to a backup before the store is saved.
 */
#include "ReportTemplateStore.h"

#include <filesystem>
#include <system_error>

#include "XmlDsq4.h"
#include "XmlUtil.h"
#include "XmlUtilLd.h"

namespace {

// Typed reads in the template format's own spellings (the store's readers
// and finders already give the default for a missing section or value).
bool ReadBool(const TDtNode* section, const char* name, bool def) {
  // A missing child gives def; a present one is parsed with def handed on to the parser as well.
  const TDtNode* node = FindChild(section, name);
  return node ? ParseTemplateBool(node->Value(), def) : def;
}

// Unlike ReadBool, a present value is parsed without a default, so def applies only when the child
// is absent.
double ReadFraction(const TDtNode* section, const char* name, double def) {
  const TDtNode* node = FindChild(section, name);
  return node ? ParseFraction(node->Value()) : def;
}

// index 0, 1 and 2 pick top, body and bottom through kPartNames, in the order ReadTemplatePage and
// WriteParts use.
TTemplatePart ReadPart(const TDtNode* elements, int index) {
  const TPartNames& names = kPartNames[index];
  TTemplatePart part;
  // Body defaults to 500 and the other parts to 250; this is also the fallback when the section
  // lacks its height value.
  part.height = index == 1 ? 500 : 250;
  const TDtNode* section = FindSection(elements, names.section);
  if (!section) return part;
  part.present = true;
  part.width = XmlReadInt(section, names.width, 705);
  part.height = XmlReadInt(section, names.height, part.height);
  // Only child sections with a ClassName are element records; an unrecognized class is dropped
  // here, so it is gone after the page is next written.
  for (const TDtNode* record : section->Sections()) {
    if (!FindChild(record, "ClassName")) continue;
    TReportElement element = ReadElement(record);
    if (element.cls != TElementClass::Unknown) part.elements.push_back(std::move(element));
  }
  return part;
}

void Set(TDtStorage& store, TDtNode* section, const char* name, const std::string& value) {
  store.SetValue(section, name, value);
}

void SetInt(TDtStorage& store, TDtNode* section, const char* name, long long value) {
  store.SetValue(section, name, std::to_string(value));
}

void WriteFont(TDtStorage& store, TDtNode* record, const TReportElement& e, const TPageValues& def) {
  // Only what differs from the page default, so a later change of the
  // default reaches the element.
  if (e.fontName && *e.fontName != def.defFontName) Set(store, record, "FontName", *e.fontName);
  // An unset optional writes nothing, just like one equal to the default; ReadElement then leaves
  // it unset.
  if (e.fontSize && *e.fontSize != def.defFontSize) SetInt(store, record, "FontSize", *e.fontSize);
  if (e.fontColor && *e.fontColor != def.defFontColor) SetInt(store, record, "FontColor", *e.fontColor);
  if (e.fontStyle && *e.fontStyle != def.defFontStyle)
    Set(store, record, "FontStyle", FontStyleName(*e.fontStyle));
}

void WriteElement(TDtStorage& store, TDtNode* part, const TReportElement& e, const TPageValues& def) {
  // Added and closed at once, then filled by pointer, so each element leaves the open-section
  // stack as it found it.
  TDtNode* record = store.AddSection(part, "Element");
  store.CloseSection();
  Set(store, record, "ClassName", ElementClassName(e.cls));
  Set(store, record, "Left", FormatFraction(e.left));
  Set(store, record, "Top", FormatFraction(e.top));
  SetInt(store, record, "Width", e.width);
  SetInt(store, record, "Height", e.height);
  Set(store, record, "Name", e.name);
  // Each class writes only its own fields after the common geometry; Label keeps its text under
  // Caption to match ReadElement's key; Unknown gets the common fields only.
  switch (e.cls) {
    case TElementClass::Bevel:
      Set(store, record, "LineWidth", FormatFraction(e.lineWidth));
      SetInt(store, record, "LineColor", e.lineColor);
      SetInt(store, record, "LineStyle", e.lineStyle);
      Set(store, record, "PictPath", e.pictPath);
      Set(store, record, "Lines", e.lines);
      break;
    case TElementClass::Line:
      Set(store, record, "Group", e.group);
      Set(store, record, "LineWidth", FormatFraction(e.lineWidth));
      SetInt(store, record, "Direction", e.direction);
      SetInt(store, record, "LineColor", e.lineColor);
      SetInt(store, record, "LineStyle", e.lineStyle);
      break;
    case TElementClass::Edit:
      Set(store, record, "Text", e.text);
      WriteFont(store, record, e, def);
      break;
    case TElementClass::Label:
      Set(store, record, "Group", e.group);
      Set(store, record, "Caption", e.text);
      Set(store, record, "Autosize", e.autosize ? "1" : "0");
      SetInt(store, record, "Align", static_cast<int>(e.align));
      WriteFont(store, record, e, def);
      break;
    case TElementClass::Memo:
      Set(store, record, "Text", e.text);
      Set(store, record, "WordWrap", e.wordWrap ? "1" : "0");
      Set(store, record, "Group", e.group);
      SetInt(store, record, "Align", static_cast<int>(e.align));
      WriteFont(store, record, e, def);
      break;
    case TElementClass::Unknown:
      break;
  }
}

// The body's height as the editor writes it: what the top and bottom leave
// of the page's 1000.
int WrittenBodyHeight(const TTemplatePage& page) { return 1000 - page.top.height - page.bottom.height; }

void WritePageValues(TDtStorage& store, TDtNode* node, const TTemplatePage& page) {
  const TPageValues& v = page.values;
  SetInt(store, node, "PageWidth", page.top.width);
  // Always sums to 1000: top 200 and bottom 300 give a body of 500, and 200 + 500 + 300 = 1000.
  // The body part's own height is not used.
  SetInt(store, node, "PageHeight", page.top.height + WrittenBodyHeight(page) + page.bottom.height);
  Set(store, node, "DefFontName", v.defFontName);
  SetInt(store, node, "DefFontSize", v.defFontSize);
  Set(store, node, "DefFontStyle", FontStyleName(v.defFontStyle));
  SetInt(store, node, "DefFontColor", v.defFontColor);
  SetInt(store, node, "VSplitter", v.vSplitter);
  SetInt(store, node, "HSplitter", v.hSplitter);
  SetInt(store, node, "TopIndent", v.topIndent);
  SetInt(store, node, "BottomIndent", v.bottomIndent);
  SetInt(store, node, "LeftIndent", v.leftIndent);
  SetInt(store, node, "RightIndent", v.rightIndent);
}

// With withElements false only part sizes go out, as for the filler pages WriteTemplatePage
// appends.
void WriteParts(TDtStorage& store, TDtNode* node, const TTemplatePage& page, bool withElements) {
  TDtNode* elements = store.AddSection(node, "elements");
  const TTemplatePart* parts[3] = {&page.top, &page.body, &page.bottom};
  for (int i = 0; i < 3; ++i) {
    TDtNode* part = store.AddSection(elements, kPartNames[i].section);
    SetInt(store, part, kPartNames[i].width, parts[i]->width);
    SetInt(store, part, kPartNames[i].height, i == 1 ? WrittenBodyHeight(page) : parts[i]->height);
    if (withElements)
      for (const auto& e : parts[i]->elements) WriteElement(store, part, e, page.values);
    store.CloseSection();
  }
  store.CloseSection();
}

}  // namespace

// Every field is read whatever the class, so fields a class never writes take the defaults here,
// such as Group "0", Autosize true and LineWidth 0.01.
TReportElement ReadElement(const TDtNode* r) {
  TReportElement e;
  e.cls = ElementClassFromName(XmlReadStr(r, "ClassName", ""));
  e.left = ReadFraction(r, "Left", 0);
  e.top = ReadFraction(r, "Top", 0);
  e.width = XmlReadInt(r, "Width", 0);
  e.height = XmlReadInt(r, "Height", 0);
  e.name = XmlReadStr(r, "Name", "");
  e.text = XmlReadStr(r, e.cls == TElementClass::Label ? "Caption" : "Text", "");
  e.group = XmlReadStr(r, "Group", "0");
  e.autosize = ReadBool(r, "Autosize", true);
  e.wordWrap = ReadBool(r, "WordWrap", false);
  e.align = static_cast<TTextAlign>(XmlReadInt(r, "Align", 0));
  e.lineWidth = ReadFraction(r, "LineWidth", 0.01);
  e.lineColor = XmlReadInt(r, "LineColor", clBlack);
  e.lineStyle = static_cast<TLineStyle>(XmlReadInt(r, "LineStyle", psSolid));
  e.direction = static_cast<TDir>(XmlReadInt(r, "Direction", sHorizont));
  e.pictPath = XmlReadStr(r, "PictPath", "");
  e.lines = XmlReadStr(r, "Lines", "2222");
  // Font values stay unset when absent, the counterpart of WriteFont leaving out values equal to
  // the page default.
  if (const TDtNode* n = FindChild(r, "FontName")) e.fontName = n->ValueStr();
  if (const TDtNode* n = FindChild(r, "FontSize")) e.fontSize = TryParseTemplateInt(n->Value());
  if (const TDtNode* n = FindChild(r, "FontColor")) e.fontColor = TryParseTemplateInt(n->Value());
  if (const TDtNode* n = FindChild(r, "FontStyle")) e.fontStyle = FontStyleFromName(n->Value());
  return e;
}

TTemplatePage ReadTemplatePage(const TDtNode* node, TTemplateReader reader) {
  TTemplatePage page;
  TPageValues& v = page.values;
  const bool editor = reader == TTemplateReader::Editor;
  v.defFontName = XmlReadStr(node, "DefFontName", v.defFontName);
  v.defFontSize = XmlReadInt(node, "DefFontSize", v.defFontSize);
  // DefFontStyle falls back to the parse of an empty name, not to the struct's own value as
  // DefFontName and DefFontSize do.
  v.defFontStyle = FontStyleFromName(XmlReadStr(node, "DefFontStyle", ""));
  v.defFontColor = XmlReadInt(node, "DefFontColor", clWindowText);
  v.vSplitter = XmlReadInt(node, "VSplitter", 30);
  v.hSplitter = XmlReadInt(node, "HSplitter", 1);
  v.topIndent = XmlReadInt(node, "TopIndent", 34);
  v.bottomIndent = XmlReadInt(node, "BottomIndent", 976);
  v.leftIndent = XmlReadInt(node, "LeftIndent", editor ? 59 : 68);
  v.rightIndent = XmlReadInt(node, "RightIndent", editor ? 696 : 705);
  const TDtNode* elements = FindSection(node, "elements");
  page.top = ReadPart(elements, 0);
  page.body = ReadPart(elements, 1);
  page.bottom = ReadPart(elements, 2);
  return page;
}

std::vector<TTemplatePage> ReadTemplatePages(const TDtStorage& store, TTemplateReader reader) {
  std::vector<TTemplatePage> pages;
  if (!store.Root()) return pages;
  for (const TDtNode* node : store.Root()->Sections()) pages.push_back(ReadTemplatePage(node, reader));
  return pages;
}

int CountTemplatePages(const TDtStorage& store) {
  return store.Root() ? XmlCountSections(store.Root(), false) : 0;
}

// n counts from 1. With one page stored and n = 3, pages 2 and 3 are appended without elements,
// then page 3 is rewritten with them.
void WriteTemplatePage(TDtStorage& store, int n, const TTemplatePage& page) {
  // An empty store gets its root by opening and closing a section named root.
  if (!store.Root()) {
    store.OpenSection("root");
    store.CloseAllSections();
  }
  TDtNode* root = store.Root();
  int count = CountTemplatePages(store);
  while (count < n) {
    TDtNode* added = store.AddSection(root, "page");
    WritePageValues(store, added, page);
    // The current page's values and part sizes, without its elements.
    WriteParts(store, added, page, false);
    store.CloseSection();
    ++count;
  }
  TDtNode* node = nullptr;
  int index = 0;
  // Counts section children from 1, the same order ReadTemplatePages reads them in.
  for (TDtNode* candidate : root->Sections())
    if (++index == n) {
      node = candidate;
      break;
    }
  // Removing the child sections drops the old elements section; the page values are then set over
  // the existing ones.
  LdXml::XmlDeleteSections(store, node);
  WritePageValues(store, node, page);
  WriteParts(store, node, page, true);
  store.CloseAllSections();
}

std::string TemplateBackupName(const std::string& path) {
  return std::filesystem::path(path).replace_extension(".bak").string();
}

bool SaveTemplateFile(TDtStorage& store, const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error from the check itself only skips the backup; the save still goes ahead.
  if (fs::is_regular_file(path, ec)) {
    fs::copy_file(path, TemplateBackupName(path), fs::copy_options::overwrite_existing, ec);
    // A failed copy stops before writing, so an existing template is never replaced without its
    // backup.
    if (ec) {
      error = "Cannot copy " + path + " to " + TemplateBackupName(path) + ": " + ec.message();
      return false;
    }
  }
  store.CloseAllSections();
  if (store.Header.empty()) store.SetDefaultHeader();
  try {
    // A false return reports LastError and an exception reports its text; both end in false.
    if (store.SaveToFile(path)) return true;
    error = LastError;
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}
