#pragma once
// The template document of the designer: every page of the open template in
// one XML store. The design surface shows one page; a page's content moves
// between surface and document only when the page is stored or loaded.

#include <memory>
#include <string>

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
  // was and error holds the store's message.
  bool Open(const std::string& path, std::string& error);
  // Copies an existing file to ".bak", then writes the whole document.
  bool Save(const std::string& path, std::string& error);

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
  // Parses the text into the document; after a failure the document holds
  // what the reader left and error holds its message.
  bool ParseText(const std::string& text, std::string& error);

 private:
  std::unique_ptr<TDtStorage> store_;
};

}  // namespace layoutdesk
