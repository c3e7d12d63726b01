#include "TemplateDocument.h"

#include <QFileInfo>

#include "ReportTemplateStore.h"
#include "XmlDsq4.h"
#include "XmlUtilLd.h"

namespace layoutdesk {

namespace {

std::unique_ptr<TDtStorage> NewDocumentStore() {
  auto store = std::make_unique<TDtStorage>();
  store->OpenSection("root");
  store->CloseAllSections();
  store->SetDefaultHeader();
  return store;
}

TDtNode* PageSection(const TDtStorage& store, int n) {
  if (!store.Root() || n < 1) return nullptr;
  int index = 0;
  for (TDtNode* page : store.Root()->Sections())
    if (++index == n) return page;
  return nullptr;
}

}  // namespace

TTemplateDocument::TTemplateDocument() : store_(NewDocumentStore()) {}
TTemplateDocument::~TTemplateDocument() = default;

int TTemplateDocument::StoredPages() const { return CountTemplatePages(*store_); }

bool TTemplateDocument::Open(const std::string& path, std::string& error) {
  auto loaded = std::make_unique<TDtStorage>();
  bool ok = false;
  try {
    ok = loaded->LoadFromFile(path);
    if (!ok) error = LastError.empty() ? "File " + path + " not found" : LastError;
  } catch (const std::exception& e) {
    error = e.what();
  }
  if (!ok) return false;
  if (!loaded->Root()) {
    loaded->OpenSection("root");
    loaded->CloseAllSections();
  }
  store_ = std::move(loaded);
  return true;
}

bool TTemplateDocument::Save(const std::string& path, std::string& error) {
  // Refused before the ".bak" copy, so a failed save leaves the old file and
  // its older copy as they were.
  const QFileInfo target(QString::fromStdString(path));
  if (target.exists() && !target.permissions().testFlag(QFileDevice::WriteOwner)) {
    error = "File " + path + " is read-only!";
    return false;
  }
  if (!QFileInfo(target.absolutePath()).isWritable()) {
    error = "Folder " + target.absolutePath().toStdString() + " is not writable!";
    return false;
  }
  return SaveTemplateFile(*store_, path, error);
}

TTemplatePage TTemplateDocument::ReadPage(int n) const {
  if (const TDtNode* page = PageSection(*store_, n)) return ReadTemplatePage(page, TTemplateReader::Editor);
  return TTemplatePage{};
}

void TTemplateDocument::WritePage(int n, const TTemplatePage& page) { WriteTemplatePage(*store_, n, page); }

bool TTemplateDocument::DeletePage(int n) {
  TDtNode* page = PageSection(*store_, n);
  return page && store_->DeleteNode(store_->Root(), page);
}

void TTemplateDocument::EmptyPage(int n) {
  if (TDtNode* page = PageSection(*store_, n)) LdXml::XmlDeleteSections(*store_, page);
}

std::string TTemplateDocument::ToText() const { return store_->SaveToString(); }

bool TTemplateDocument::ParseText(const std::string& text, std::string& error) {
  store_->CloseAllSections();
  if (store_->ParseBuffer(text)) {
    if (!store_->Root()) {
      store_->OpenSection("root");
      store_->CloseAllSections();
    }
    return true;
  }
  error = LastError;
  store_->CloseAllSections();
  return false;
}

}  // namespace layoutdesk
