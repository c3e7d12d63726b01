/*
 * Checks the properties tool window on elements created directly on the design surface: which tab
 * it shows, how its controls write tags, hints, names, geometry and text back to the selected
 * element, and what the saved template then holds. add() both creates and selects, and selection
 * is what fills the window, so a control acts on whichever element was selected last. Messages and
 * file choices go through ScriptedDialogs, whose queued file answers are taken by the next file
 * dialog.
 */
#include "ColorBox.h"
#include "DesignElement.h"
#include "DesignSurface.h"
#include "DialogService.h"
#include "LayoutdeskTestApp.h"
#include "SurfaceParts.h"
#include "TemplateDocument.h"
#include "uMainForm.h"
#include "uProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace layoutdesk;

namespace {

class Properties : public ::testing::Test {
 protected:
  TDesignElement* add(TElementClass kind, int part = 1, QPoint at = {100, 100}) {
    TDesignElement* e = form.Surface()->CreateElement(kind, part, at);
    form.Surface()->Select(e);
    return e;
  }
  std::string saved() {
    form.StoreCurrentPage();
    return form.Document().ToText();
  }
  static void choose(QComboBox* box, int index) {
    // setCurrentIndex alone does not emit activated, which Qt keeps for user choices, so the
    // signal is emitted by hand as a click would.
    box->setCurrentIndex(index);
    emit box->activated(index);
  }
  static void rename(QLineEdit* edit, const QString& name) {
    // setText does not emit editingFinished, so the signal is emitted to commit the name, as
    // leaving the field would.
    edit->setText(name);
    emit edit->editingFinished();
  }

  QApplication* app = EnsureTestApp();
  ScriptedDialogs dialogs;
  QTemporaryDir dir;
  TfMainForm form{dir.filePath(QStringLiteral("Layoutdesk.xml"))};
  TfProperties& props = *form.Properties();
};

TEST_F(Properties, UntickingPravaTurns2222Into2122AndSavesIt) {
  TDesignElement* bevel = add(TElementClass::Bevel);
  EXPECT_EQ(props.pcKinds->currentWidget(), props.tsBevel);
  EXPECT_TRUE(props.cbxRight->isChecked());
  // Unticking cbxRight changes the tag from 2222 to 2122, and the save writes it. cbxBottom then
  // gives 2121.
  props.cbxRight->click();
  EXPECT_EQ(bevel->Tag(), 2122);
  EXPECT_NE(saved().find("Lines=\"2122\""), std::string::npos);
  props.cbxBottom->click();
  EXPECT_EQ(bevel->Tag(), 2121);
}

TEST_F(Properties, RoztahnoutSavesAlignThree) {
  TDesignElement* label = add(TElementClass::Label);
  EXPECT_EQ(props.pcKinds->currentWidget(), props.tsLabel);
  EXPECT_EQ(props.cbxZarovnaniLabel->itemText(3), QStringLiteral("Roztahnout (až při tisku)"));
  // Choosing item 3 stores 3 as the tag. Labels and memos use separate combo boxes.
  choose(props.cbxZarovnaniLabel, 3);
  EXPECT_EQ(label->Tag(), 3);
  EXPECT_NE(saved().find("Autosize=\"1\" Align=\"3\""), std::string::npos);
  TDesignElement* memo = add(TElementClass::Memo);
  choose(props.cbxZarovnani, 2);
  EXPECT_EQ(memo->Tag(), 2);
}

TEST_F(Properties, DuplicateOrInvalidNameIsRefusedAndTheOldNameKept) {
  add(TElementClass::Label)->SetName(QStringLiteral("OrgName"));
  TDesignElement* second = add(TElementClass::Edit, 1, {10, 200});
  second->SetName(QStringLiteral("Year"));
  form.Surface()->Select(second);
  // Names are compared without case within one part, so orgname clashes with OrgName, and the edit
  // goes back to the old name.
  rename(props.edName, QStringLiteral("orgname"));
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Tento odkaz je již použit. "));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_EQ(second->Name(), QStringLiteral("Year"));
  EXPECT_EQ(props.edName->text(), QStringLiteral("Year"));
  // A name that starts with a digit is refused with a second message.
  rename(props.edName, QStringLiteral("2nd"));
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_EQ(dialogs.messages()[1].text,
            QStringLiteral("\"2nd\" není platný odkaz: smí obsahovat jen písmena bez diakritiky, číslice a "
                           "podtržítko a nesmí začínat číslicí."));
  EXPECT_EQ(second->Name(), QStringLiteral("Year"));
  // The same name in another part is free.
  TDesignElement* top = add(TElementClass::Edit, 0);
  rename(props.edName, QStringLiteral("OrgName"));
  EXPECT_EQ(top->Name(), QStringLiteral("OrgName"));
  EXPECT_EQ(dialogs.messages().size(), 2u);
}

TEST_F(Properties, CommonFieldsMoveAndSizeTheElement) {
  TDesignElement* e = add(TElementClass::Bevel);
  EXPECT_EQ(props.seMoveCatcherX->value(), 100);
  // The common spins are part coordinates: setting x to 120 and the height to 10 leaves y at 100
  // and the width at 45.
  props.seMoveCatcherX->setValue(120);
  props.seMoveCatcherHeight->setValue(10);
  EXPECT_EQ(e->geometry(), QRect(120, 100, 45, 10));
  form.Surface()->ClearSelection();
  // With nothing selected, the spins read 0 and are disabled.
  EXPECT_EQ(props.seMoveCatcherX->value(), 0);
  EXPECT_FALSE(props.seMoveCatcherX->isEnabled());
}

TEST_F(Properties, GuideLinesShowOnlyTheirMovableCoordinate) {
  // Pressing VSplitter enables only the Y spin and shows its y of 30. Setting that spin moves the
  // line.
  emit form.VSplitter->Pressed();
  EXPECT_EQ(props.seMoveCatcherY->value(), 30);
  EXPECT_TRUE(props.seMoveCatcherY->isEnabled());
  EXPECT_FALSE(props.seMoveCatcherX->isEnabled());
  EXPECT_EQ(props.edName->text(), QStringLiteral("VSplitter"));
  props.seMoveCatcherY->setValue(80);
  EXPECT_EQ(form.VSplitter->y(), 80);
  emit form.HSplitter->Pressed();
  EXPECT_TRUE(props.seMoveCatcherX->isEnabled());
  EXPECT_FALSE(props.seMoveCatcherY->isEnabled());
}

TEST_F(Properties, LineAndTextTabsWriteTheirValues) {
  TDesignElement* line = add(TElementClass::Line);
  EXPECT_EQ(props.pcKinds->currentWidget(), props.tsLine);
  // A line width of 3 is saved as 3 / 705 = 0.004255, a fraction of the part width. The group spin
  // also sets the hint to 4.
  props.seWidth->setValue(3);
  choose(props.cbxDirection, 1);
  choose(props.cbxStyle, 2);
  props.seGroupLine->setValue(4);
  props.ColorBox->SetColor(255);
  // The colour reaches the element through the ColorChosen signal, emitted here as the box would
  // emit it.
  emit props.ColorBox->ColorChosen(255);
  EXPECT_EQ(line->Hint(), QStringLiteral("4"));
  EXPECT_NE(saved().find("Group=\"4\" LineWidth=\"0.004255\" Direction=\"1\" LineColor=\"255\" LineStyle=\"2\""),
            std::string::npos);

  TDesignElement* memo = add(TElementClass::Memo);
  props.mmoText->setPlainText(QStringLiteral("první\ndruhý"));
  props.chkWordWrap->setChecked(true);
  // Line breaks from the text box are stored as CR LF.
  EXPECT_EQ(memo->Text(), QStringLiteral("první\r\ndruhý"));
  EXPECT_TRUE(memo->Record().wordWrap);
  props.ApplyFont("Arial", 12, fsBold);
  EXPECT_NE(saved().find("Text=\"prvn\xED\r\ndruh\xFD\" WordWrap=\"1\" Group=\"0\" Align=\"0\" FontName=\"Arial\" "
                         "FontSize=\"12\" FontStyle=\"Bold\""),
            std::string::npos)
      << saved();
}

TEST_F(Properties, GroupHintThatIsNotANumberLeavesTheSpinEdit) {
  TDesignElement* label = add(TElementClass::Label);
  props.seGroupLabel->setValue(7);
  label->SetHint(QStringLiteral("x1"));
  // Selecting again refreshes the window from the element. The hint x1 is not a number, so the
  // spin keeps 7, while 12 is shown.
  form.Surface()->Select(label);
  EXPECT_EQ(props.seGroupLabel->value(), 7);
  label->SetHint(QStringLiteral("12"));
  form.Surface()->Select(label);
  EXPECT_EQ(props.seGroupLabel->value(), 12);
}

TEST_F(Properties, BevelPictureThatIsMissingOrNoPictureGetsAMessage) {
  TDesignElement* bevel = add(TElementClass::Bevel);
  props.edPictPath->setText(dir.filePath(QStringLiteral("none.jpg")));
  // Each repaint click with a missing file, or with a file that is not a picture, gives one
  // message and no preview.
  props.sbnRepaintClick();
  WriteAll(dir.filePath(QStringLiteral("text.jpg")), "not a picture");
  props.edPictPath->setText(dir.filePath(QStringLiteral("text.jpg")));
  props.sbnRepaintClick();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  EXPECT_FALSE(bevel->HasPreviewPicture());
  QImage picture(100, 80, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.save(dir.filePath(QStringLiteral("red.png")));
  props.edPictPath->setText(dir.filePath(QStringLiteral("red.png")));
  // A real picture loads without a message.
  props.sbnRepaintClick();
  EXPECT_TRUE(bevel->HasPreviewPicture());
  EXPECT_EQ(dialogs.messages().size(), 2u);
  dialogs.answerFile(dir.filePath(QStringLiteral("red.png")));
  // The path button asks for a file under its own caption and stores the chosen path as the
  // bevel's hint.
  emit props.btnPictPath->clicked();
  EXPECT_EQ(dialogs.files().back().caption, QStringLiteral("Vyberte obrázek..."));
  EXPECT_EQ(bevel->Hint(), dir.filePath(QStringLiteral("red.png")));
}

}  // namespace

namespace {

TEST_F(Properties, MemoTextFromAFileReplacesTheText) {
  TDesignElement* memo = add(TElementClass::Memo);
  WriteAll(dir.filePath(QStringLiteral("note.txt")), "\x8E\xE1nr\r\nDrama");
  dialogs.answerFile(dir.filePath(QStringLiteral("note.txt")));
  // The chosen file is read into the memo, replacing its text.
  props.btnFromFile->click();
  EXPECT_EQ(dialogs.files().back().caption, QStringLiteral("Načíst soubor..."));
  EXPECT_EQ(memo->Text(), QStringLiteral("Žánr\r\nDrama"));
  dialogs.answerFile(dir.filePath(QStringLiteral("gone.txt")));
  // A file that does not exist gives one message and leaves the text as it was.
  props.btnFromFile->click();
  EXPECT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(memo->Text(), QStringLiteral("Žánr\r\nDrama"));
}

}  // namespace
