#pragma once
// "Výsledky hledání": the films a title search found, one branch per site.
// The window reads each site's result page into the site's list and shows
// the candidates; choosing one hands its address and site to the film editor.
// The dialog lives for the whole run; closing it empties its lists.

#include "MediaLocate.h"
#include "SearchResults.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
struct SiteHosts;

namespace cinedex {

class TGenIncSearch;

class TfDwnldResult : public QDialog {
  Q_OBJECT
 public:
  explicit TfDwnldResult(QWidget* parent = nullptr);

  // Empties the tree and the lists; three branches captioned with the hosts.
  void ResetResults(const SiteHosts& hosts);
  // Reads a site's result page (Windows-1250) into its list and branch.
  void AddResultsPage(int source, const std::string& page);
  // The site sent its film page at once.
  void AddDirectHit(int source, const QString& title, const std::string& url);
  // Selects the first result and shows the dialog modally.
  void ShowResults();
  const TResultList& Results(int source) const { return lists_[static_cast<size_t>(source)]; }

 signals:
  // A result was chosen: its film page and its site (0 CSFD, 1 IMDB, 2 FDB).
  void ResultChosen(const QString& url, int source);

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void RetranslateUi();
  void tvDwnldResultChange();
  void ChooseResult(QTreeWidgetItem* item);
  void btnOkClick();
  bool Locate(const QString& text, TGenLocateOp op);
  QTreeWidgetItem* Branch(int source) const;
  // The record a result node stands for; null for a branch.
  const TNodeRecord* RecordOf(const QTreeWidgetItem* item) const;
  void AddNode(int source, size_t index);
  void ClearResults();

  QTreeWidget* tvDwnldResult;
  QLineEdit* edSelected;
  QLineEdit* edURL;
  QToolButton* sbnFind;
  QPushButton* btnOk;
  QPushButton* btnCancel;
  TGenIncSearch* incSearch_;
  std::array<TResultList, 3> lists_;  // ImdbResults, CsfdResults, FdbResults by source index
};

}  // namespace cinedex
