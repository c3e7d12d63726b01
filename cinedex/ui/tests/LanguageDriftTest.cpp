// data/Langs/English.xml against the code: every message key and every
// control text of Cinedex has its English, every name the file uses still
// exists, and a round trip to English and back restores every Czech text.

#include "Language.h"
#include "LanguageProperties.h"
#include "MediaOperationsFixture.h"
#include "Mnemonics.h"
#include "QtCzech.h"
#include "RootDir.h"
#include "QtText.h"
#include "Translate.h"
#include "XmlDsq4.h"
#include "uAddMovieDlg.h"
#include "uCsvImport.h"
#include "uDriveSelector.h"
#include "uInformace.h"
#include "uItemsEditor.h"
#include "uLangs.h"
#include "uMainForm.h"
#include "uPrePrint.h"
#include "uPreview.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QDockWidget>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <fstream>
#include <map>
#include <memory>
#include <set>

using namespace cinedex;

namespace {

// The files are read from the source tree through SUITE_SOURCE_DIR, pasted in by string-literal
// concatenation. The round-trip test copies them into the temporary data folder before it switches
// language.
const QString kLangs = QStringLiteral(SUITE_SOURCE_DIR "/data/Langs/");
const QString kEnglish = kLangs + QStringLiteral("English.xml");
const QString kCzech = kLangs + QStringLiteral("Czech.xml");

// The properties whose texts a language file must carry; "Text" and
// "Lines" hold what the user typed, "Title" repeats "Caption".
const char* const kTranslatable[] = {"Caption", "Hint", "Items.Strings"};

// Windows Cinedex opens on demand, beside those the main window keeps for the
// whole run. A new form belongs here, so that its texts are checked too.
std::vector<std::unique_ptr<QWidget>> OpenEveryForm(TfMainForm& main) {
  // Each form is owned by its unique_ptr and also has main as its Qt parent. TearDown therefore
  // clears this list before it resets main.
  std::vector<std::unique_ptr<QWidget>> forms;
  forms.push_back(std::make_unique<TfAddMovieDlg>(main.CatalogueStore, &main));
  forms.push_back(std::make_unique<TfPrePrint>(&main));
  forms.push_back(std::make_unique<TfPreviewCH>(&main));
  // TfLangs takes the data folder from RootDir(), so SetRootDir must run first, as SetUp does.
  forms.push_back(std::make_unique<TfLangs>(QString::fromStdString(RootDir()), QString(), &main));
  forms.push_back(std::make_unique<TfDriveSelector>(QStringList{}, &main));
  forms.push_back(std::make_unique<TfItemsEditor>(main, &main));
  forms.push_back(std::make_unique<TfInformace>(main, &main));
  forms.push_back(std::make_unique<TfCsvImport>("Title;Seen\nAlfa;yes\n", main.CatalogueStore, &main));
  return forms;
}

// Every way the code hands a message key over: Translate("key", ...), a
// {"key", QStringLiteral(...)} pair, the editor's captions and the web layer's messages.
std::set<std::string> KeysInTheCode() {
  // Each pattern captures the key in group 1, and the array is static so it is compiled once.
  // Translate("Chyba", ...) yields Chyba. {"Soubor", QStringLiteral(...)} yields Soubor only when
  // the key starts with a letter.
  static const QRegularExpression patterns[] = {
      QRegularExpression(QString::fromLatin1(R"re(\bTranslate\(\s*"([^"]+)")re")),
      QRegularExpression(QString::fromLatin1(R"re(\{\s*"([A-Za-z][A-Za-z0-9_]*)"\s*,\s*QStringLiteral\()re")),
      QRegularExpression(QString::fromLatin1(R"re(\bAttributeCaption\(\s*"([^"]+)")re")),
      // A web message: {"key", "Czech text"} handed over, returned or named.
      QRegularExpression(QString::fromLatin1(R"re((?:return[ \t]+|\([ \t]*|,[ \t]*|TWebMessage[ \t]+\w+)\{[ \t]*"([A-Za-z]\w*)"[ \t]*,[ \t]*")re")),
  };
  std::set<std::string> keys;
  // Paths containing "/tests/" are skipped, so keys written in tests do not count as used. This
  // file's own Translate("Chyba", ...) is one of them.
  for (const char* folder : {"cinedex", "reports", "shared/common"}) {
    QDirIterator it(QStringLiteral(SUITE_SOURCE_DIR "/") + QLatin1String(folder), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.contains(QLatin1String("/tests/"))) continue;
      QFile file(path);
      // A file that cannot be opened is passed over without a failure.
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString text = QString::fromUtf8(file.readAll());
      // Collecting into a set merges a key that appears in several files or several times into one
      // entry.
      for (const QRegularExpression& pattern : patterns)
        for (const QRegularExpressionMatch& m : pattern.globalMatch(text)) keys.insert(m.captured(1).toStdString());
    }
  }
  return keys;
}

// Reads the same in every language: no letters once the names of things are out.
bool LanguageNeutral(const QString& text) {
  static const QRegularExpression names(
      QString::fromLatin1(R"re(www\.\w+\.\w+|\b(Cinedex|IMDB|CSFD|FDB|GUID|URL|PDF|M)\b)re"));
  QString rest = text;
  rest.remove(names);
  return std::none_of(rest.begin(), rest.end(), [](QChar c) { return c.isLetter(); });
}

// The probe wraps every text it returns between these two characters. A control text that contains
// kOpen therefore came through Translate, and its key is checked through the probe's missing set.
const QChar kOpen(0x27E6);
const QChar kClose(0x27E7);

// English through the program's own dictionary, each message marked so that a
// control's text shows whether it came from Translate; keys without English
// are noted.
class EnglishProbe : public TranslationSource {
 public:
  explicit EnglishProbe(const TLanguage& english) : english_(english) {}
  // Every key asked for is recorded in seen. A key the English file lacks goes into missing and
  // gets no text, so the caller receives nullopt.
  std::optional<QString> find(std::string_view key) const override {
    seen.insert(std::string(key));
    const std::optional<QString> text = english_.find(key);
    if (!text) {
      missing.insert(std::string(key));
      return std::nullopt;
    }
    return kOpen + *text + kClose;
  }
  // Form translation goes to the English language unmarked. Form texts are checked against the
  // file through FileView::Has instead.
  void translateForm(QWidget& form) const override { english_.translateForm(form); }

  // These sets are mutable because find is const; lookups made while the forms are built fill
  // them.
  mutable std::set<std::string> seen;
  mutable std::set<std::string> missing;

 private:
  const TLanguage& english_;
};

// Objects whose texts Qt makes or copies from another object.
bool QtOwnText(const QObject& o) {
  // Qt's internal child objects carry names beginning with qt_ and get their texts from Qt.
  if (o.objectName().startsWith(QLatin1String("qt_"))) return true;
  if (const auto* action = qobject_cast<const QAction*>(&o)) {
    if (action->menu()) return true;  // a menu's own entry shows the menu's title
    // The parents are walked because a tool bar's or dock's toggle action can sit below its owner.
    // Its text repeats the owner's title, which is checked on the owner itself.
    for (const QObject* p = o.parent(); p; p = p->parent()) {
      if (const auto* bar = qobject_cast<const QToolBar*>(p); bar && bar->toggleViewAction() == action) return true;
      if (const auto* dock = qobject_cast<const QDockWidget*>(p); dock && dock->toggleViewAction() == action)
        return true;
    }
  }
  // The button shows its default action's text, and that action is checked as an object of its
  // own.
  if (const auto* tool = qobject_cast<const QToolButton*>(&o); tool && tool->defaultAction()) return true;
  // Buttons inside a QDialogButtonBox are skipped along with their texts.
  return qobject_cast<const QAbstractButton*>(&o) && qobject_cast<const QDialogButtonBox*>(o.parent());
}

// An action's tip is its text unless one was set.
bool DefaultActionTip(const QObject& o, const char* name) {
  const auto* action = qobject_cast<const QAction*>(&o);
  // Only the Hint of a QAction qualifies. Its text has '&' and a trailing "..." removed before
  // comparing: "&Find..." becomes "Find", and a tool tip equal to "Find" needs no entry of its
  // own.
  if (!action || QLatin1String(name) != QLatin1String("Hint")) return false;
  QString text = action->text();
  text.remove(QLatin1Char('&'));
  if (text.endsWith(QLatin1String("..."))) text.chop(3);
  return action->toolTip() == text.trimmed();
}

// The view parses a language file with the program's own reader. forms points to the <forms>
// section and messages to <const>. Each stays null when loading failed or the section is absent,
// and the tests assert on that.
struct FileView {
  TDtStorage store;
  const TDtNode* forms = nullptr;
  const TDtNode* messages = nullptr;

  explicit FileView(const QString& path) {
    const TDtResult read = store.Load(path.toStdString());
    // A constructor cannot use ASSERT, so a load failure is reported and the view is left with
    // null sections.
    EXPECT_TRUE(read.Ok) << path.toStdString() << ": " << read.Message << " at " << read.Position;
    if (!store.Root()) return;
    forms = FindSection(store.Root(), "forms");
    messages = FindSection(store.Root(), "const");
  }
  const TDtNode* Form(const QString& name) const { return forms ? FindSection(forms, name.toStdString()) : nullptr; }
  // The file's value for this property of this object of the form.
  bool Has(const QWidget& form, const QObject& object, const char* name) const {
    const TDtNode* section = Form(form.objectName());
    if (!section) return false;
    // The form's own property lives in the first child of the form's section, and only when that
    // child is a value. The stale-name test reports any later value node for the same reason.
    if (&object == &form) {
      const TDtNode* first = section->FirstChild();
      return first && first->IsValueNode() && SameName(first->Name(), name);
    }
    const TDtNode* texts = FindSection(section, object.objectName().toStdString());
    const TDtNode* value = texts ? FindChild(texts, name) : nullptr;
    return value && value->IsValueNode();
  }
};

class LanguageDriftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // As the program starts: Qt's own texts in Czech.
    InstallCzechQtTranslations(*MediaTestApp());
    ASSERT_TRUE(dir.isValid());
    root = dir.path().toStdString() + "/";
    // The temporary folder becomes the data folder so the program reads and writes nothing else.
    // The catalogue written here is already at version 3 and holds no media.
    SetRootDir(root);
    std::ofstream(root + "Cinedex.xml", std::ios::binary)
        << "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n"
           "<root>\r\n  <main DBversion=\"3\"/>\r\n  <Medias/>\r\n</root>\r\n";
  }
  void OpenForms() {
    MainFormOptions o;
    // endProcess is replaced with a no-op so that closing the window cannot end the test process.
    o.endProcess = [](int) {};
    main = std::make_unique<TfMainForm>(std::move(o));
    main->InitializeCatalogue();
    main->show();
    others = OpenEveryForm(*main);
  }
  // Every form made while the probe answers for English.
  void OpenFormsThroughTheProbe() {
    // The third argument is the data folder. The probe must be installed before OpenForms because
    // texts are fetched while the forms are built.
    english = std::make_unique<TLanguage>();
    english->LoadLanguageFile(kEnglish, nullptr, QString::fromStdString(root));
    probe = std::make_unique<EnglishProbe>(*english);
    SetTranslationSource(probe.get());
    OpenForms();
  }
  void TearDown() override {
    SetTranslationSource(nullptr);  // a test's probe is gone by now
    // This order is required: destroying main first would make Qt delete its children, and the
    // unique_ptrs would then delete them a second time.
    others.clear();
    main.reset();
    // Qt's Czech texts are reinstalled so that the next test starts as SetUp left things,
    // whichever language a test switched to.
    InstallCzechQtTranslations(*MediaTestApp());
    // Any dialog a test did not script counts as a failure.
    EXPECT_EQ(dialogs.unexpected(), 0);
  }

  QTemporaryDir dir;
  std::string root;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> main;
  std::unique_ptr<TLanguage> english;
  std::unique_ptr<EnglishProbe> probe;
  std::vector<std::unique_ptr<QWidget>> others;
};

TEST_F(LanguageDriftTest, EveryKeyOfTheCodeHasItsEnglish) {
  const FileView english(kEnglish);
  ASSERT_NE(english.messages, nullptr);
  QStringList missing;
  for (const std::string& key : KeysInTheCode())
    if (!FindSection(english.messages, key)) missing << QString::fromStdString(key);
  EXPECT_TRUE(missing.isEmpty()) << "Keys without a <const> entry in English.xml: "
                                 << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(LanguageDriftTest, EveryShippedLanguageFileIsWellFormedXml) {
  // A translator's editor and every ordinary XML tool read these files too.
  const QStringList files = QDir(kLangs).entryList({QStringLiteral("*.xml")}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    QFile file(kLangs + name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // The files are Windows-1250 bytes and are decoded before parsing. Reading to the end stops at
    // the first error, and that error's line is reported.
    QXmlStreamReader reader(FromCp1250(file.readAll().toStdString()));
    while (!reader.atEnd()) reader.readNext();
    EXPECT_FALSE(reader.hasError()) << name.toStdString() << ":" << reader.lineNumber() << ": "
                                    << reader.errorString().toStdString();
  }
}

TEST_F(LanguageDriftTest, EnglishTextsReadAsTheyShow) {
  TLanguage english;
  english.LoadLanguageFile(kEnglish, nullptr, QString::fromStdString(root));
  const struct {
    const char* key;
    QString text;
  } cases[] = {
      {"Soubor", QStringLiteral("&File")},  // a mnemonic, not an entity
      {"nenalezeno", QStringLiteral("\"%1\" - not found!")},
      // The tick list's command deletes the highlighted row, never the ticked ones.
      {"Smazatoznaceny", QStringLiteral("De&lete the highlighted row")},
  };
  // Each case shows how the file's markup turns into the shown text: '&' survives as a mnemonic,
  // and the quoted %1 keeps its quotes. A missing key compares as an empty string.
  for (const auto& c : cases) EXPECT_EQ(english.find(c.key).value_or(QString()), c.text) << c.key;
}

TEST_F(LanguageDriftTest, EveryControlTextOfEveryFormHasItsEnglish) {
  const FileView file(kEnglish);
  OpenFormsThroughTheProbe();

  QStringList lacking;
  // A text passes if it is marked by the probe, is language neutral, or has an entry under its
  // form and object. A radio button also passes when its group box has Items.Strings. Everything
  // else is listed as form/object Property "text".
  for (QWidget* form : TLanguage::OpenForms()) {
    for (QObject* object : TLanguage::FormObjects(*form)) {
      if (QtOwnText(*object)) continue;
      for (const char* name : kTranslatable) {
        const LanguageProperty* property = FindLanguageProperty(*object, name);
        if (!property || DefaultActionTip(*object, name)) continue;
        for (const QString& text : property->read(*object)) {
          if (text.isEmpty() || text.contains(kOpen) || LanguageNeutral(text)) continue;
          // An unnamed object cannot be addressed in the file, so its text fails unless it is
          // marked or neutral.
          if (!object->objectName().isEmpty() && file.Has(*form, *object, name)) continue;
          // A radio group's items are its buttons.
          if (qobject_cast<QRadioButton*>(object) && qobject_cast<QGroupBox*>(object->parent()) &&
              file.Has(*form, *object->parent(), "Items.Strings"))
            continue;
          // An unnamed object is reported by its class name so the failure still points somewhere.
          const QString who =
              object->objectName().isEmpty()
                  ? QStringLiteral("an unnamed %1").arg(QLatin1String(object->metaObject()->className()))
                  : object->objectName();
          lacking << QStringLiteral("%1/%2 %3 \"%4\"").arg(form->objectName(), who, QLatin1String(name), text);
        }
      }
    }
  }
  EXPECT_TRUE(lacking.isEmpty()) << "Texts without English (a Translate key or an entry under <forms>):\n  "
                                 << lacking.join(QStringLiteral("\n  ")).toStdString();
  QStringList missing;
  // This also catches keys asked for at run time that the file lacks, whether or not the source
  // scan found them.
  for (const std::string& key : probe->missing) missing << QString::fromStdString(key);
  EXPECT_TRUE(missing.isEmpty()) << "Keys looked up without English: "
                                 << missing.join(QStringLiteral(", ")).toStdString();
}

TEST_F(LanguageDriftTest, EveryNameInTheFileStillExists) {
  const FileView file(kEnglish);
  OpenFormsThroughTheProbe();

  QStringList stale;
  ASSERT_NE(file.forms, nullptr);
  std::map<QString, QWidget*> forms;
  // The map is keyed in lower case so the file's form names are matched regardless of case. Two
  // open forms with the same name keep only the later one.
  for (QWidget* form : TLanguage::OpenForms()) forms[form->objectName().toLower()] = form;
  for (const TDtNode* section : file.forms->Sections()) {
    const QString formName = QString::fromStdString(section->NameStr());
    const auto found = forms.find(formName.toLower());
    if (found == forms.end()) {
      stale << QStringLiteral("form %1 no longer exists").arg(formName);
      continue;
    }
    QWidget& form = *found->second;
    // first is true only for the section's first child. A value node there must be a property of
    // the form, and a value node anywhere later is reported as passed over.
    bool first = true;
    for (const TDtNode* child : section->Children()) {
      const QString name = QString::fromStdString(child->NameStr());
      if (child->IsValueNode()) {
        if (!first)
          stale << QStringLiteral("%1: only the first value is the form's, %2 is passed over").arg(formName, name);
        else if (!FindLanguageProperty(form, child->Name()))
          stale << QStringLiteral("%1 has no property %2").arg(formName, name);
        first = false;
        continue;
      }
      first = false;
      QList<QObject*> components;
      for (QObject* o : TLanguage::FormObjects(form))
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0) components << o;
      if (components.isEmpty()) {
        stale << QStringLiteral("%1/%2 no longer exists").arg(formName, name);
        continue;
      }
      for (const TDtNode* value : child->Children()) {
        const bool fits = value->IsValueNode() && std::any_of(components.begin(), components.end(), [&](QObject* o) {
                            return FindLanguageProperty(*o, value->Name()) != nullptr;
                          });
        if (!fits)
          stale << QStringLiteral("%1/%2 has no property %3")
                       .arg(formName, name, QString::fromStdString(value->NameStr()));
      }
    }
  }
  ASSERT_NE(file.messages, nullptr);
  const std::set<std::string> code = KeysInTheCode();
  for (const TDtNode* entry : file.messages->Sections()) {
    const std::string key = entry->NameStr();
    // A key counts as used if the source scan found it or the probe was asked for it while the
    // forms were built.
    const bool used =
        std::any_of(code.begin(), code.end(), [&](const std::string& k) { return SameName(k, key); }) ||
        std::any_of(probe->seen.begin(), probe->seen.end(), [&](const std::string& k) { return SameName(k, key); });
    if (!used) stale << QStringLiteral("key %1 is used nowhere").arg(QString::fromStdString(key));
    const TDtNode* text = FindChild(entry, "text");
    // Each entry needs a "text" value that is not empty.
    if (!text || !text->IsValueNode() || !text->HasValue())
      stale << QStringLiteral("key %1 has no text").arg(QString::fromStdString(key));
  }
  EXPECT_TRUE(stale.isEmpty()) << "English.xml names what the code no longer has:\n  "
                               << stale.join(QStringLiteral("\n  ")).toStdString();
}

// Every text of every open form, by form, object and property.
std::map<QString, QStringList> AllTexts() {
  std::map<QString, QStringList> texts;
  for (QWidget* form : TLanguage::OpenForms()) {
    int unnamed = 0;
    for (QObject* object : TLanguage::FormObjects(*form)) {
      // An unnamed object gets the running count of unnamed objects in its form. The key stays
      // stable only while FormObjects lists the objects in the same order in both passes.
      const QString who = object->objectName().isEmpty() ? QString::number(unnamed++) : object->objectName();
      for (const char* name : kTranslatable)
        if (const LanguageProperty* p = FindLanguageProperty(*object, name))
          texts[form->objectName() + QLatin1Char('/') + who + QLatin1Char(' ') + QLatin1String(name)] =
              p->read(*object);
    }
  }
  return texts;
}

TEST_F(LanguageDriftTest, EnglishLeavesNoCzechAndCzechComesBackWhole) {
  // Both files are copied into Langs under the temporary data folder, so SetLanguageFile works on
  // copies there.
  QDir(dir.path()).mkpath(QStringLiteral("Langs"));
  ASSERT_TRUE(QFile::copy(kEnglish, dir.path() + QStringLiteral("/Langs/English.xml")));
  ASSERT_TRUE(QFile::copy(kCzech, dir.path() + QStringLiteral("/Langs/Czech.xml")));
  OpenForms();
  // This snapshot is the program's Czech, taken before any switch. It is compared with the texts
  // after the switch back.
  const std::map<QString, QStringList> czech = AllTexts();

  main->SetLanguageFile(dir.path() + QStringLiteral("/Langs/English.xml"));
  // Only letters with Czech diacritics are caught; a Czech word written in plain ASCII letters
  // passes.
  static const QRegularExpression czechLetters(QStringLiteral("[áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ]"));
  QStringList leftInCzech;
  for (const auto& [where, lines] : AllTexts()) {
    // The chooser lists each language by its own name: "Čeština" stays.
    if (where.startsWith(QLatin1String("fLangs/cmbLangs "))) continue;
    for (const QString& line : lines)
      if (line.contains(czechLetters)) leftInCzech << where + QStringLiteral(" \"") + line + QLatin1Char('"');
  }
  EXPECT_TRUE(leftInCzech.isEmpty()) << leftInCzech.join(QLatin1Char('\n')).toStdString();
  // After the switch, a message fetched by key gives its English rather than the Czech default
  // passed in.
  EXPECT_EQ(Translate("Chyba", QStringLiteral("Chyba")), "Error");
  // The English menus must still have mnemonics that do not clash.
  const QStringList mnemonics = MenuMnemonicFaults(*main);
  EXPECT_TRUE(mnemonics.isEmpty()) << mnemonics.join(QLatin1Char('\n')).toStdString();

  main->SetLanguageFile(dir.path() + QStringLiteral("/Langs/Czech.xml"));
  const std::map<QString, QStringList> back = AllTexts();
  // at() throws if an object or property of the Czech snapshot is missing after the switch back,
  // so a vanished text fails the test too.
  for (const auto& [where, lines] : czech) EXPECT_EQ(back.at(where), lines) << where.toStdString();
  EXPECT_EQ(Translate("Chyba", QStringLiteral("Chyba")), "Chyba");
}

}  // namespace
