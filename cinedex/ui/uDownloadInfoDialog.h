#pragma once
// "Zjištěné údaje": the facts fetched from a film page, each with a box that
// says whether it is taken over, and the fetched cover, before they reach
// the film editor.

#include "DownloadedInfo.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class QToolButton;
struct TFilmWebInfo;

namespace cinedex {

class TfDownloadInfoDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TfDownloadInfoDialog(QWidget* parent = nullptr);

  // Each value trimmed into its edit, ticked when not empty; the picture
  // file, when it exists, previewed and ticked.
  void Fill(const TFilmWebInfo& info, const QString& pictureFile);
  // The edits' values and ticks as the editor takes them over.
  DownloadedInfo Result() const;
  // The previewed picture; empty when none was shown.
  QString PreviewFile() const { return previewFile_; }

  void sbChange1Click();

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void RetranslateUi();
  void BuildRows();
  void ShowPreview(const QString& pictureFile);
  // The box before an edit follows whether the edit holds text.
  void TickFollowsText(QLineEdit* edit, QCheckBox* box);

  QLabel* lblHeading;
  QCheckBox *chkTitle1, *chkTitle2, *chkRezie, *chkActors, *chkGenre, *chkScore, *chkYear, *chkLength, *chkPicture;
  QLineEdit *edTitle1, *edTitle2, *edRezie, *edActors, *edGenre, *edScore, *edYear;
  QTimeEdit* dtpLength;
  QLabel* imPreview;
  QToolButton* sbChange1;
  QPushButton *btnAdd, *btnCancel;
  QString previewFile_;
};

// A fetched rating ("78", "7.8", "85%") as the editor's masked rating text
// ("78,00%"); a text that holds no number stays as it is, trimmed.
QString RatingAsMaskedText(const QString& rating);

}  // namespace cinedex
