#pragma once
// Tagsmith's main window: one XML file as text, with syntax colouring and the
// code-page conversions of the "Formát" menu.

#include "CodePageConversions.h"
#include "EditorText.h"

#include <QMainWindow>
#include <array>
#include <memory>

class LineJoins;
class QAction;
class QLabel;
class QPlainTextEdit;
class QStatusBar;
class TFindDialog;
class TXmlHighlighter;

// Tagsmith's window lives in a namespace of its own, apart from the other programs' TfMainForm.
namespace tagsmith {

class TfMainForm : public QMainWindow {
  Q_OBJECT
 public:
  explicit TfMainForm(QWidget* parent = nullptr);
  ~TfMainForm() override;

  const QString& fileName() const { return FileName; }
  int lastFound() const { return LastFound; }
  bool isModified() const;
  EditorText& text() { return *editorText_; }
  TXmlHighlighter* highlighter() const { return highlighter_; }

  void SetFileName(const QString& name);
  // Steps 2-4 of "Otevřít...": the command-line file opens the same way.
  void OpenFile(const QString& name);
  // The change question; false when the user cancelled the command.
  bool QuerySaveText();
  void Recolour();

  QPlainTextEdit* edXML;
  QStatusBar* StatusBar1;
  TFindDialog* FindDialog1;

  QAction* Nov1;
  QAction* Otevt1;
  QAction* Uloit1;
  QAction* Uloitjako1;
  QAction* Konec1;
  QAction* Zpt1;
  QAction* Vyjmout1;
  QAction* Koprovat1;
  QAction* Vloit1;
  QAction* Najt1;
  QAction* Pebarvit1;
  QAction* Oprogramu1;
  std::array<QAction*, 8> conversionActions;  // in the order of TextConversions()

 public slots:
  void Nov1Click();
  void Otevt1Click();
  bool Uloit1Click();
  bool Uloitjako1Click();
  void Najt1Click();
  void FindDialog1Find(const QString& what);
  void Oprogramu1Click();
  void ToggleWordWrap();
  void Convert(const TextConversion& conversion);

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Ctrl+W in the editor toggles word wrap; a theme change recolours.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  bool writeText();
  QString dialogFolder() const;
  void refreshColours();

  QString FileName;
  int LastFound = 0;
  std::unique_ptr<EditorText> editorText_;
  TXmlHighlighter* highlighter_;
  LineJoins* lineJoins_;
};

}  // namespace tagsmith
