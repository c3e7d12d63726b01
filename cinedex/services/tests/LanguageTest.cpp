// The dictionary of a language file: messages by key, form texts by control
// name and property, and the switch of every open window between languages.

#include "DialogService.h"
#include "Language.h"
#include "ServicesTestApp.h"
#include "Translate.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <fstream>
#include <memory>

namespace {

const char kHeader[] = "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n";

// A dialog as the program's forms are made: Czech design texts set again on
// every language change, and a tip that only the constructor sets.
class SampleDialog : public QDialog {
 public:
  SampleDialog() {
    setObjectName(QStringLiteral("fSample"));
    btnSave = Named<QPushButton>("btnSave");
    lblName = Named<QLabel>("lblName");
    gbBox = Named<QGroupBox>("gbBox");
    cmbKind = Named<QComboBox>("cmbKind");
    cmbKind->addItems({QStringLiteral("jeden"), QStringLiteral("dva")});
    rgOrder = Named<QGroupBox>("rgOrder");
    for (int i = 0; i < 2; ++i) new QRadioButton(QStringLiteral("volba %1").arg(i), rgOrder);
    lbxList = Named<QListWidget>("lbxList");
    lbxList->addItems({QStringLiteral("první")});
    meNote = Named<QPlainTextEdit>("meNote");
    acRun = new QAction(this);
    acRun->setObjectName(QStringLiteral("acRun"));
    edName = Named<QLineEdit>("edName");
    edName->setToolTip(QStringLiteral("Jméno filmu"));
    RetranslateUi();
    TranslateForm(this);
  }
  void RetranslateUi() {
    setWindowTitle(QStringLiteral("Ukázka"));
    btnSave->setText(QStringLiteral("Uložit"));
    lblName->setText(QStringLiteral("Název"));
    gbBox->setTitle(QStringLiteral("Rámeček"));
    acRun->setText(QStringLiteral("Spustit"));
  }
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::LanguageChange) RetranslateUi();
    QDialog::changeEvent(e);
  }
  template <class T>
  T* Named(const char* name) {
    auto* w = new T(this);
    w->setObjectName(QLatin1String(name));
    return w;
  }
  QPushButton* btnSave;
  QLabel* lblName;
  QGroupBox* gbBox;
  QComboBox* cmbKind;
  QGroupBox* rgOrder;
  QListWidget* lbxList;
  QPlainTextEdit* meNote;
  QAction* acRun;
  QLineEdit* edName;

  QStringList Texts() const {
    QStringList t{windowTitle(), btnSave->text(), lblName->text(), gbBox->title(), acRun->text(), edName->toolTip()};
    for (int i = 0; i < cmbKind->count(); ++i) t << cmbKind->itemText(i);
    for (QRadioButton* b : rgOrder->findChildren<QRadioButton*>()) t << b->text();
    return t;
  }
};

// English as the program's files carry it, in Windows-1250.
const char kEnglish[] =
    "<Language name=\"English\" autor=\"Test\">\r\n"
    "  <forms>\r\n"
    "    <FSAMPLE Caption=\"Sample\" Hint=\"passed over: only the first value is the form's\">\r\n"
    "      <btnSave Caption=\"Save\" Hint=\"Saves the film\"/>\r\n"
    "      <lblName Caption=\"Title\"/>\r\n"
    "      <gbBox Caption=\"Frame\"/>\r\n"
    "      <acRun Caption=\"Run\"/>\r\n"
    "      <edName Hint=\"The film's title\" Color=\"clRed\" Items.Lines=\"x\"/>\r\n"
    "      <cmbKind Items.Strings=\"a,b,c\"/>\r\n"
    "      <rgOrder Items.strings=\"by media,by genre,ignored\"/>\r\n"
    "      <lbxList Items.Strings=\"first,second\"/>\r\n"
    "      <meNote Lines.Strings=\"one,two\"/>\r\n"
    "      <btnGone Caption=\"a control the form no longer has\"/>\r\n"
    "    </FSAMPLE>\r\n"
    "    <fNotOpen Caption=\"Not open\"/>\r\n"
    "  </forms>\r\n"
    "  <CONST>\r\n"
    "    <Chyba text=\"Error\"/>\r\n"
    "    <Dotaz/>\r\n"
    "  </CONST>\r\n"
    "</Language>\r\n";

// Only a name: every text falls back to Czech.
const char kCzech[] =
    "<Language name=\"\xC8"
    "e\x9A"
    "tina\"/>\r\n";

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureServicesApp();
    ASSERT_TRUE(dir.isValid());
    Write("Langs/English.xml", kEnglish);
    Write("Langs/Czech.xml", kCzech);
    mainWindow = std::make_unique<QWidget>();
    language = std::make_unique<TLanguage>();
  }
  void TearDown() override { EXPECT_EQ(dialogs.unexpected(), 0); }
  void Write(const std::string& name, const char* body) {
    QDir(dir.path()).mkpath(QStringLiteral("Langs"));
    std::ofstream(dir.path().toStdString() + "/" + name, std::ios::binary) << kHeader << body;
  }
  QString Path(const char* name) const { return dir.path() + QLatin1Char('/') + QLatin1String(name); }
  void Load(const char* name) { language->LoadLanguageFile(Path(name), mainWindow.get(), dir.path()); }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<QWidget> mainWindow;
  std::unique_ptr<TLanguage> language;
};

const QStringList kCzechTexts{"Ukázka",      "Uložit", "Název", "Rámeček", "Spustit",
                              "Jméno filmu", "jeden",  "dva",   "volba 0", "volba 1"};

TEST_F(LanguageTest, MessagesComeFromTheConstSectionWithTheDefaultForWhatIsMissing) {
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Chyba");  // no file yet
  Load("Langs/English.xml");
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Error");
  EXPECT_EQ(Translate("CHYBA", "Chyba"), "Error");  // keys ignore letter case
  EXPECT_EQ(Translate("Dotaz", "Dotaz"), "Dotaz");  // a key without its text
  EXPECT_EQ(Translate("Upozorneni", "Upozornění"), "Upozornění");
  language.reset();
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Chyba");  // the program's end returns to Czech
}

TEST_F(LanguageTest, AnOpenFormTakesEveryMappedPropertyAndPassesOverTheRest) {
  SampleDialog form;
  EXPECT_EQ(form.Texts(), kCzechTexts);
  Load("Langs/English.xml");
  EXPECT_EQ(form.Texts(), (QStringList{"Sample", "Save", "Title", "Frame", "Run", "The film's title", "a", "b", "c",
                                       "by media", "by genre"}));
  EXPECT_EQ(form.btnSave->toolTip(), "Saves the film");
  EXPECT_EQ(form.cmbKind->count(), 3);
  EXPECT_EQ(form.lbxList->count(), 2);
  EXPECT_EQ(form.meNote->toPlainText(), "one\ntwo");
  EXPECT_EQ(form.toolTip(), QString());  // the form's second value is not the form's
}

TEST_F(LanguageTest, AFormOpenedLaterIsTranslatedWhenItIsCreated) {
  Load("Langs/English.xml");
  SampleDialog form;
  EXPECT_EQ(form.btnSave->text(), "Save");
  EXPECT_EQ(form.cmbKind->itemText(2), "c");
}

TEST_F(LanguageTest, SwitchingBackToCzechRestoresEveryTextOfOpenForms) {
  SampleDialog form;
  form.show();
  Load("Langs/English.xml");
  Load("Langs/English.xml");  // twice: the second load must not take English for the original
  Load("Langs/Czech.xml");
  EXPECT_EQ(form.Texts(), kCzechTexts);
  EXPECT_EQ(form.lbxList->count(), 1);
  EXPECT_EQ(form.meNote->toPlainText(), QString());
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Chyba");
}

TEST_F(LanguageTest, EachSwitchTellsTheMainWindowBeforeAndAfterAndEveryFormInBetween) {
  SampleDialog form;
  QStringList events;
  QObject::connect(language.get(), &TLanguage::OnBeforeLoad,
                   [&](QWidget* w) { events << "before " + w->objectName(); });
  QObject::connect(language.get(), &TLanguage::OnAfterLoad, [&](QWidget* w) { events << "after " + w->objectName(); });
  mainWindow->setObjectName(QStringLiteral("fMain"));
  Load("Langs/English.xml");
  ASSERT_GE(events.size(), 4);
  EXPECT_EQ(events.first(), "before fMain");
  EXPECT_EQ(events.last(), "after fMain");
  EXPECT_TRUE(events.contains("before fSample"));
  EXPECT_LT(events.indexOf("before fSample"), events.indexOf("after fSample"));
}

TEST_F(LanguageTest, AMissingFileIsReportedAndTheLanguageInUseStays) {
  Load("Langs/English.xml");
  dialogs.answer(DlgOk);
  Load("Langs/Klingon.xml");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text,
            "Soubor s překladem:\"" + QDir::toNativeSeparators(Path("Langs/Klingon.xml")) + "\" nenalezen!");
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Error");
}

TEST_F(LanguageTest, ABackslashPathIsTakenFromTheDataFolder) {
  language->LoadLanguageFile(QStringLiteral("\\Langs\\English.xml"), mainWindow.get(), dir.path());
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Error");
}

TEST_F(LanguageTest, ADamagedFileIsReportedAndWhatWasReadBeforeTheFaultIsUsed) {
  Write("Langs/Broken.xml", "<Language><const><Chyba text=\"Error\"/></const><const><Dotaz text=\"Question\"/>");
  dialogs.answer(DlgOk);
  Load("Langs/Broken.xml");
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].text.contains("Broken.xml")) << dialogs.messages()[0].text.toStdString();
  EXPECT_EQ(Translate("Chyba", "Chyba"), "Error");
}

}  // namespace
