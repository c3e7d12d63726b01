#pragma once
// The source view: the whole template as XML text, editable. "OK" hands an
// edited text to the window; "Storno" (or Escape) leaves the document as it
// was. A text the window refuses is reported and stays here to be mended.

#include <QDialog>
#include <functional>

class QPlainTextEdit;

namespace layoutdesk {

class TSourceDialog : public QDialog {
  Q_OBJECT
 public:
  // apply takes the edited text and returns why it was refused (empty: taken).
  // It is not called for a text that was not changed.
  TSourceDialog(const QString& text, std::function<QString(const QString&)> apply, QWidget* parent = nullptr);

  void accept() override;

 private:
  QPlainTextEdit* area_;
  QString shown_;
  std::function<QString(const QString&)> apply_;
};

}  // namespace layoutdesk
