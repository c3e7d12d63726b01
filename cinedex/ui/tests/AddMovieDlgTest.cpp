/*
 * Tests the add-movie dialog's five check boxes. It covers how a click on one updates the others,
 * how options are read from and written back to Options\AddMovieDlg, and that the site boxes show
 * the configured hosts. States turns the boxes into one five-letter word, so each case compares a
 * single string.
 */
#include "MediaOperationsFixture.h"

#include "XmlUtilAdv.h"
#include "uAddMovieDlg.h"

#include <QCheckBox>

using namespace cinedex;

namespace {

// The five boxes as a word: D(ownload now), A(ll servers), I(MDB), C(SFD),
// F(DB); upper case ticked, lower case unticked, "~" grayed.
QCheckBox* Box(const TfAddMovieDlg& d, const char* name) { return d.findChild<QCheckBox*>(QLatin1String(name)); }

// The letters always come in the order D, A, I, C, F, which matches the stored names in the first
// test.
QString States(const TfAddMovieDlg& d) {
  QString s;
  const std::pair<QCheckBox*, QChar> boxes[] = {{Box(d, "chkDownloadInfoNow"), 'd'}, {Box(d, "chkAllServers"), 'a'},
                                                {Box(d, "chkIMDB"), 'i'},            {Box(d, "chkCSFD"), 'c'},
                                                {Box(d, "chkFDB"), 'f'}};
  for (const auto& [box, letter] : boxes)
    s += box->checkState() == Qt::Checked ? letter.toUpper() : box->checkState() == Qt::Unchecked ? letter : QChar('~');
  return s;
}

TEST(AddMovieDlgTest, ClickingABoxUpdatesTheLinkedBoxes) {
  MediaTestApp();
  struct Case {
    const char* start;  // stored options
    const char* click;
    const char* after;
  };
  // Each case gives the stored start word, the letter clicked and the word expected. For example,
  // "DAICF" with IMDB clicked gives "D~iCF": IMDB unticked and all servers grayed.
  const Case cases[] = {
      {"DAICF", "i", "D~iCF"},  {"D~iCF", "i", "DAICF"},  {"da icf", "c", "d~iCf"},
      {"Dai cf", "a", "DAICF"}, {"DAICF", "a", "Daicf"},  {"DAICF", "d", "daicf"},
      {"daicf", "d", "DAICF"},  {"D~ICf", "f", "DAICF"},
  };
  for (const Case& c : cases) {
    TDtStorage store;
    ASSERT_TRUE(store.ParseBuffer("<root/>"));
    TDtNode* options = XmlSectionPath(store.Root(), "Options\\AddMovieDlg", true);
    // Spaces in a start word only align the table, so "da icf" reads as "daicf".
    const QString start = QString::fromLatin1(c.start).remove(' ');
    const char* names[] = {"DownloadInfoNow", "AllServers", "IMDB", "CSFD", "FDB"};
    // An upper-case letter stores "1". Lower case and '~' both store "0".
    for (int i = 0; i < 5; ++i) store.SetValue(options, names[i], start[i].isUpper() ? "1" : "0");
    // The test closes every section so that none is left open when the dialog reads its options.
    store.CloseAllSections();
    TfAddMovieDlg dialog(store);
    // A grayed "all servers" is stored unticked; the start state sets it.
    if (start[1] == '~') Box(dialog, "chkAllServers")->setCheckState(Qt::PartiallyChecked);
    QCheckBox* clicked = Box(dialog, c.click[0] == 'd'   ? "chkDownloadInfoNow"
                                     : c.click[0] == 'a' ? "chkAllServers"
                                     : c.click[0] == 'i' ? "chkIMDB"
                                     : c.click[0] == 'c' ? "chkCSFD"
                                                         : "chkFDB");
    clicked->click();
    EXPECT_EQ(States(dialog), QString::fromLatin1(c.after)) << c.start << " click " << c.click;
  }
}

TEST(AddMovieDlgTest, OptionsDefaultToTickedAndAreStoredWhenTheDialogGoes) {
  MediaTestApp();
  TDtStorage store;
  // IMDB is stored as "0", CSFD holds a value that is not a number, and the other options are
  // missing. The expected "DAiCF" shows that only the "0" unticks a box.
  ASSERT_TRUE(store.ParseBuffer("<root><Options><AddMovieDlg IMDB=\"0\" CSFD=\"nonsense\"/></Options></root>"));
  {
    TfAddMovieDlg dialog(store);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Přidat film"));
    EXPECT_EQ(States(dialog), QStringLiteral("DAiCF"));
    // The dialog is destroyed at the end of this scope, which is when it writes its options;
    // clicking FDB changes the stored AllServers and FDB to "0".
    Box(dialog, "chkFDB")->click();
  }
  const TDtNode* options = XmlSectionPath(store.Root(), "Options\\AddMovieDlg", false);
  const std::pair<const char*, const char*> stored[] = {
      {"DownloadInfoNow", "1"}, {"AllServers", "0"}, {"IMDB", "0"}, {"CSFD", "1"}, {"FDB", "0"}};
  for (const auto& [name, value] : stored) EXPECT_EQ(RecordValue(options, name), value) << name;
  // Storing the options leaves no section open.
  EXPECT_EQ(store.CurrentSection(), nullptr);
}

TEST(AddMovieDlgTest, SiteBoxesNameTheHostsTheCatalogueIsSetTo) {
  MediaTestApp();
  TDtStorage store;
  ASSERT_TRUE(store.ParseBuffer("<root><Options><Sites imdb=\"http://127.0.0.1:8080\" csfd=\"csfd.example\"/>"
                                "</Options></root>"));
  TfAddMovieDlg dialog(store);
  EXPECT_EQ(Box(dialog, "chkIMDB")->text(), QStringLiteral("127.0.0.1:8080"));
  EXPECT_EQ(Box(dialog, "chkCSFD")->text(), QStringLiteral("csfd.example"));
  EXPECT_EQ(Box(dialog, "chkFDB")->text(), QStringLiteral("www.fdb.cz"));  // not set: the default
}

}  // namespace
