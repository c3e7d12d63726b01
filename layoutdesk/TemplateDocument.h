#pragma once
// The template document of the designer: every page of the open template in
// one XML store. The design surface shows one page; a page's content moves
// between surface and document only when the page is stored or loaded.

#include <memory>
#include <string>

#include "DocumentErrors.h"
#include "ReportTemplate.h"

class TDtStorage;

namespace layoutdesk {

class TTemplateDocument {
 public:
  TTemplateDocument();
  ~TTemplateDocument();
  TTemplateDocument(const TTemplateDocument&) = delete;
  TTemplateDocument& operator=(const TTemplateDocument&) = delete;

  TDtStorage& Store() { return *store_; }
  // Number of page sections in the store (0 for an empty root).
  int StoredPages() const;

  // Replaces the content with the file. On failure the document stays as it
  // was and error tells why and where.
  bool Open(const std::string& path, TDocumentError& error);
  // Copies an existing file to ".bak", then writes the whole document through
  // a temporary file, every line ended as the opened file ended its lines.
  bool Save(const std::string& path, TDocumentError& error);
  // The text Save writes.
  std::string FileText() const;

  // Page n (from 1) as the editor reads it; a page the store lacks reads as
  // the defaults.
  TTemplatePage ReadPage(int n) const;
  // Writes page n, appending missing pages first.
  void WritePage(int n, const TTemplatePage& page);
  // Removes page n's section; false when there is none.
  bool DeletePage(int n);
  // Removes the child sections of page n (its parts and elements).
  void EmptyPage(int n);

  std::string ToText() const;
  // Replaces the content with the parsed text; a text that does not parse
  // changes nothing and error tells why and where.
  bool ParseText(const std::string& text, TDocumentError& error);

 private:
  std::unique_ptr<TDtStorage> store_;
  // The line end of the opened file ("\r\n" for a new template).
  std::string lineEnd_ = "\r\n";
};

}  // namespace layoutdesk
