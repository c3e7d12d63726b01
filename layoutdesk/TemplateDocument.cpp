/*
 * Holds the whole template in one XML store behind a unique pointer. Open and ParseText parse into
 * a new store and swap it in only on success, so a failure leaves the document as it was. Open
 * also records the file's line end. FileText serialises the store and converts the text to that
 * line end, and Save writes that text after first keeping a ".bak" copy. Pages are numbered from 1
 * as the child sections of the root.
 */
#include "TemplateDocument.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>

#include "ReportTemplateStore.h"
#include "XmlDsq4.h"
#include "XmlUtilLd.h"

namespace layoutdesk {

namespace {

// A store without a root gets an empty "root" section, so page lookups and writes always have a
// parent.
void EnsureRoot(TDtStorage& store) {
  if (store.Root()) return;
  store.OpenSection("root");
  store.CloseAllSections();
}

std::unique_ptr<TDtStorage> NewDocumentStore() {
  auto store = std::make_unique<TDtStorage>();
  EnsureRoot(*store);
  store->SetDefaultHeader();
  return store;
}

// Finds the n-th child section of the root, counting from 1. n below 1 or past the end gives
// nullptr.
TDtNode* PageSection(const TDtStorage& store, int n) {
  if (!store.Root() || n < 1) return nullptr;
  int index = 0;
  for (TDtNode* page : store.Root()->Sections())
    if (++index == n) return page;
  return nullptr;
}

// The line end a file uses: that of its first line.
std::string LineEndOf(const std::string& text) {
  const size_t lf = text.find('\n');
  // A text with no LF at all counts as CR LF. An LF at index 0 has no CR before it, so it counts
  // as LF. Example: "a\r\nb" gives "\r\n".
  return lf != std::string::npos && (lf == 0 || text[lf - 1] != '\r') ? "\n" : "\r\n";
}

// Parses text into a new store; nullptr and error when it does not parse.
std::unique_ptr<TDtStorage> ParsedStore(const std::string& text, TDocumentError& error) {
  auto store = std::make_unique<TDtStorage>();
  TDtResult result;
  try {
    result = store->Parse(text);
  } catch (const std::exception& e) {
    // A parser exception becomes a failed result at position 0, so it is reported like any parse
    // error.
    result = {false, e.what(), 0};
  }
  if (!result) {
    error = ReadError(text, result.Message, result.Position);
    return nullptr;
  }
  // A text that parses to no root still gets one, as a new document does.
  EnsureRoot(*store);
  return store;
}

}  // namespace

TTemplateDocument::TTemplateDocument() : store_(NewDocumentStore()) {}
TTemplateDocument::~TTemplateDocument() = default;

int TTemplateDocument::StoredPages() const { return CountTemplatePages(*store_); }

bool TTemplateDocument::Open(const std::string& path, TDocumentError& error) {
  QFile file(QString::fromStdString(path));
  // A directory is refused with the same message as a file that will not open.
  if (QFileInfo(file).isDir() || !file.open(QIODevice::ReadOnly)) {
    error = {QStringLiteral("Soubor nelze otevřít pro čtení")};
    return false;
  }
  const QByteArray bytes = file.readAll();
  const std::string text(bytes.constData(), static_cast<size_t>(bytes.size()));
  auto loaded = ParsedStore(text, error);
  if (!loaded) return false;
  store_ = std::move(loaded);
  // Only Open records the line end. ParseText keeps the current one.
  lineEnd_ = LineEndOf(text);
  return true;
}

std::string TTemplateDocument::FileText() const {
  // Although FileText is const, it closes open sections and may set the default header on the
  // shared store.
  store_->CloseAllSections();
  if (store_->Header.empty()) store_->SetDefaultHeader();
  std::string text = store_->SaveToString();
  if (lineEnd_ == "\n") {
    std::string lf;
    lf.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) lf += text[i];
    return lf;
  }
  // The writer ends its own lines with CR LF; only the declaration keeps the
  // line end it was read with (an edited source ends it with LF).
  const std::string& header = store_->Header;
  // Applies only when the header ends in a bare LF and the text really starts with that header.
  // The CR goes just before that final LF.
  if (header.size() >= 1 && header.back() == '\n' && (header.size() < 2 || header[header.size() - 2] != '\r') &&
      text.compare(0, header.size(), header) == 0)
    text.insert(header.size() - 1, 1, '\r');
  return text;
}

bool TTemplateDocument::Save(const std::string& path, TDocumentError& error) {
  // Refused before the ".bak" copy, so a failed save leaves the old file and
  // its older copy as they were.
  const QFileInfo target(QString::fromStdString(path));
  // A target without owner write permission is refused before anything is touched.
  if (target.exists() && !target.permissions().testFlag(QFileDevice::WriteOwner)) {
    error = {QStringLiteral("Soubor je jen pro čtení")};
    return false;
  }
  if (!QFileInfo(target.absolutePath()).isWritable()) {
    error = {QStringLiteral("Do složky %1 nelze zapisovat").arg(target.absolutePath())};
    return false;
  }
  const std::string text = FileText();
  namespace fs = std::filesystem;
  std::error_code ec;
  // The backup is made only when a regular file is already there. A missing file just sets ec, and
  // the write goes ahead.
  if (fs::is_regular_file(path, ec)) {
    fs::copy_file(path, TemplateBackupName(path), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = {QStringLiteral("Záložní kopii %1 nelze vytvořit").arg(QString::fromStdString(TemplateBackupName(path)))};
      return false;
    }
  }
  try {
    TReplaceStream stream(path);
    if (!stream.Write(text.data(), text.size())) {
      error = {QStringLiteral("Zápis se nezdařil (plný disk?)")};
      return false;
    }
    stream.Commit();
    stream.Close();
  } catch (const std::exception&) {
    error = {QStringLiteral("Soubor nelze zapsat")};
    return false;
  }
  return true;
}

TTemplatePage TTemplateDocument::ReadPage(int n) const {
  // A missing page, or an n below 1, reads as a default TTemplatePage.
  if (const TDtNode* page = PageSection(*store_, n)) return ReadTemplatePage(page, TTemplateReader::Editor);
  return TTemplatePage{};
}

void TTemplateDocument::WritePage(int n, const TTemplatePage& page) { WriteTemplatePage(*store_, n, page); }

bool TTemplateDocument::DeletePage(int n) {
  TDtNode* page = PageSection(*store_, n);
  // False both when there is no such page and when the store refuses to delete it.
  return page && store_->DeleteNode(store_->Root(), page);
}

void TTemplateDocument::EmptyPage(int n) {
  // A missing page is silently left alone.
  if (TDtNode* page = PageSection(*store_, n)) LdXml::XmlDeleteSections(*store_, page);
}

std::string TTemplateDocument::ToText() const {
  // Unlike FileText, this keeps the writer's own line ends and leaves the header as it is.
  store_->CloseAllSections();
  return store_->SaveToString();
}

// The line end from Open is kept, so a later Save still writes the file's original line end.
bool TTemplateDocument::ParseText(const std::string& text, TDocumentError& error) {
  auto parsed = ParsedStore(text, error);
  if (!parsed) return false;
  store_ = std::move(parsed);
  return true;
}

}  // namespace layoutdesk
