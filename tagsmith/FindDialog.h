#pragma once
// The modeless find dialog: a text and a "find next" button. The search
// itself belongs to the main window.

#include <QDialog>

class QLineEdit;
class QPushButton;

class TFindDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TFindDialog(QWidget* parent);

  void setFindText(const QString& text);

 signals:
  void find(const QString& text);

 private:
  QLineEdit* edFind_;
  QPushButton* btnFind_;
};
