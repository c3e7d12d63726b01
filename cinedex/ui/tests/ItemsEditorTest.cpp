// The lookup-list administrator and the statistics dialog over the real main
// window: what the films, the lookup combos and the stored lists hold after
// each edit, and the questions asked on the way.

#include "CatalogueRecords.h"
#include "EditorControls.h"
#include "FilmDetailEditor.h"
#include "ItemsProgress.h"
#include "LookupCommands.h"
#include "MainFormFixture.h"
#include "StatisticsChart.h"
#include "Translate.h"
#include "uItemsEditor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

namespace {

// Builds a catalogue where 40 of the 42 actors are unused, the language list has "cz" while Alfa
// stores "CZ", and Gama sits on a temporary medium with an empty rating and no year.
std::string Catalogue() {
  std::string actors = "Eva,Jan";
  for (int i = 0; i < 40; ++i) actors += ",Unused actor " + std::to_string(100 + i);
  return "<?xml version=\"1.0\" encoding=\"Windows-1250\" standalone=\"yes\"?>\r\n<root>"
         "<main DBversion=\"3\" mediasindex=\"0\" filmindex=\"0\"/><Medias>"
         "<Medium type=\"cd\" num=\"1\" name=\"001\">"
         "<Movie guid=\"{A}\" name=\"Alfa\" lang1=\"CZ\" orglang=\"CZ\" rezie=\"Forman\" genre=\"Drama,Komedie\""
         " hl_actors=\"Eva,Jan\" ratio=\"90,00%\" year=\"1999\"/>"
         "<Movie guid=\"{B}\" name=\"Beta\" lang1=\"EN\" genre=\"Drama\" ratio=\"90,00%\" year=\"1975\"/>"
         "</Medium><Medium type=\"temporary\" num=\"2\" name=\"Docasne\">"
         "<Movie guid=\"{C}\" name=\"Gama\" ratio=\"  ,  %\"/></Medium></Medias>"
         "<Combos><Combo name=\"lang\" data=\"cz,EN,FR\"/><Combo name=\"rezie\" data=\"Forman\"/>"
         "<Combo name=\"genre\" data=\"Drama,Horor,Komedie\"/><Combo name=\"actors\" data=\"" +
         actors + "\"/></Combos></root>\r\n";
}

class ItemsEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    form = StartMainForm(dir, Catalogue());
    editor = dynamic_cast<TFilmDetailEditor*>(form->Detail());
    ASSERT_NE(editor, nullptr);
    ui = std::make_unique<EditorControls>(editor);
  }
  // Every message shown must have been scripted and every scripted answer consumed, so a test that
  // queues answers must raise exactly those questions.
  void TearDown() override {
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
  }

  // Opens the administrator through its action and finds its controls.
  void Open(const char* action) {
    // Opens the administrator through its action, then finds it by type, checks it is visible and
    // binds its controls by object name.
    QAction* a = form->findChild<QAction*>(QLatin1String(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
    items = form->findChild<TfItemsEditor*>();
    ASSERT_NE(items, nullptr);
    ASSERT_TRUE(items->isVisible());
    FindControl(items, lbxList, "lbxList");
    FindControl(items, edCurrentRow, "edCurrentRow");
    FindControl(items, btnChange, "btnChange");
    FindControl(items, btnRemove, "btnRemove");
    FindControl(items, btnRemoveUnhandled, "btnRemoveUnhandled");
    FindControl(items, chkRemoveFromMainList, "chkRemoveFromMainList");
    items->Progress()->Finish();
  }
  QStringList ListTexts() const {
    QStringList t;
    for (int i = 0; i < lbxList->count(); ++i) t << lbxList->item(i)->text();
    return t;
  }
  void Select(const QString& entry) {
    // Needs exactly one exact match, so a duplicate or missing entry fails the test instead of
    // picking a row.
    const auto found = lbxList->findItems(entry, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << entry.toStdString();
    lbxList->setCurrentItem(found[0]);
  }
  static QStringList Entries(const QComboBox* c) {
    QStringList t;
    for (int i = 0; i < c->count(); ++i) t << c->itemText(i);
    return t;
  }
  // Returns "?" when no film has that name, which keeps it apart from an empty value.
  std::string Value(const char* film, const char* name) {
    for (TDtNode* f : CatalogueFilms(form->CatalogueStore))
      if (FilmName(f) == film) return RecordValue(f, name);
    return "?";
  }
  std::string StoredList(const char* name) {
    // Reads the stored list from the matching Combo record in the Combos section, or "?" if there
    // is none.
    for (TDtNode* c : FindSection(form->CatalogueStore.Root(), "Combos")->Sections())
      if (RecordValue(c, "name") == name) return RecordValue(c, "data");
    return "?";
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  std::unique_ptr<TfMainForm> form;
  TFilmDetailEditor* editor = nullptr;
  std::unique_ptr<EditorControls> ui;
  TfItemsEditor* items = nullptr;
  QListWidget* lbxList = nullptr;
  QLineEdit* edCurrentRow = nullptr;
  QPushButton *btnChange = nullptr, *btnRemove = nullptr, *btnRemoveUnhandled = nullptr;
  QCheckBox* chkRemoveFromMainList = nullptr;
};

TEST_F(ItemsEditorTest, RenamingALowerCaseLanguageKeepsTheFilmsCapitalisedValues) {
  Open("acLangAdmin");
  EXPECT_EQ(items->windowTitle(), "Správce jazyků a řečí");
  EXPECT_EQ(ListTexts(), (QStringList{"cz", "EN", "FR"}));
  // The log pairs each entry with a film that uses it; "cz" is paired with Alfa, which stores
  // "CZ".
  EXPECT_EQ(items->findChild<QPlainTextEdit*>("meLog")->toPlainText(), "cz <-> Alfa\nEN <-> Beta");
  EXPECT_FALSE(items->findChild<QLabel*>("lblMS")->text().isEmpty());
  ASSERT_EQ(ui->cmbLang1->currentText(), "cz");  // Alfa's "CZ" shows as the entry

  Select("cz");
  EXPECT_EQ(edCurrentRow->text(), "cz");
  edCurrentRow->setText("Czech");
  btnChange->click();
  // Alfa uses the entry, ignoring case, but stores "CZ", which is not "cz".
  EXPECT_EQ(Value("Alfa", "lang1"), "CZ");
  EXPECT_EQ(Value("Alfa", "orglang"), "CZ");
  EXPECT_EQ(ListTexts(), (QStringList{"Czech", "EN", "FR"}));
  for (QComboBox* c : {ui->cmbLang1, ui->cmbLang4, ui->cmbSubLang})
    EXPECT_EQ(Entries(c), (QStringList{"Czech", "EN", "FR"})) << c->objectName().toStdString();
  EXPECT_EQ(ui->cmbLang1->currentText(), "Czech");
  EXPECT_EQ(StoredList("lang"), "Czech,EN,FR");
  // The rename also updates the stored list, yet the editor is left clean.
  EXPECT_FALSE(editor->IsDirty());

  // A comma would split the entry wherever it is stored.
  edCurrentRow->setText("A,B");
  // Ok answers the error box; the list stays as it was.
  dialogs.answer(DlgOk);
  btnChange->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Error);
  EXPECT_EQ(ListTexts(), (QStringList{"Czech", "EN", "FR"}));
}

TEST_F(ItemsEditorTest, EditsThatChangeFilmsAskAboutTheFilmBeingEditedFirst) {
  struct Case {
    DlgButton answer;
    const char* note;  // what the film and the editor hold afterwards
  } cases[] = {{DlgNo, ""}, {DlgYes, "typed"}};
  int round = 0;
  for (const Case& c : cases) {
    ui->edDesc->setFocus();
    // Typing makes the editor dirty, so a change to films first asks whether to save it.
    ui->edDesc->setText(QStringLiteral("typed"));
    ASSERT_TRUE(editor->IsDirty());
    Open("acActorAdmin");
    // Round 0 renames Eva to "Eva 1"; round 1 renames "Eva 1" to "Eva 2", because the round number
    // is raised inside arg.
    const QString old = round == 0 ? QStringLiteral("Eva") : QStringLiteral("Eva 1");
    Select(old);
    edCurrentRow->setText(QStringLiteral("Eva %1").arg(++round));
    // Clears the log so only this round's questions are counted.
    dialogs.clearLog();
    dialogs.answer(c.answer);
    btnChange->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, "Chcete uložit změny?");
    EXPECT_EQ(Value("Alfa", "desc"), c.note);
    EXPECT_EQ(ui->edDesc->text(), c.note);
    // The rename reaches the film whichever answer was given.
    EXPECT_EQ(Value("Alfa", "hl_actors"), "Eva " + std::to_string(round) + ",Jan");
    EXPECT_FALSE(editor->IsDirty());
    // Hidden so that Open shows it again next round.
    items->hide();
  }
}

TEST_F(ItemsEditorTest, RenamingATickedGenreKeepsItsPlaceInTheShownFilm) {
  Open("acGenreAdmin");
  Select("Drama");
  edCurrentRow->setText("Psycho");
  btnChange->click();
  // Psycho takes Drama's first place in Alfa's value, while the lookup list sorts it last.
  EXPECT_EQ(Value("Alfa", "genre"), "Psycho,Komedie");
  EXPECT_EQ(Value("Beta", "genre"), "Psycho");
  EXPECT_EQ(ui->cmbGenre->Items(), (QStringList{"Horor", "Komedie", "Psycho"}));
  EXPECT_EQ(ui->cmbGenre->Text(), "Psycho,Komedie");
  EXPECT_EQ(StoredList("genre"), "Horor,Komedie,Psycho");
}

TEST_F(ItemsEditorTest, RemovingAGenreAsksAndTakesItFromEveryFilmAndTheList) {
  Open("acGenreAdmin");
  EXPECT_EQ(items->windowTitle(), "Správce žánrů");
  Select("Drama");
  // Answering "No" leaves every film and the list as they were.
  dialogs.answer(DlgNo);
  btnRemove->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Určitě si přejete odtranit tento žánr ze všech filmů ?");
  EXPECT_EQ(dialogs.messages()[0].caption, "Dotaz");
  EXPECT_EQ(Value("Alfa", "genre"), "Drama,Komedie");

  dialogs.answer(DlgYes);
  btnRemove->click();
  // One of two genres goes, the other stays alone.
  EXPECT_EQ(Value("Alfa", "genre"), "Komedie");
  EXPECT_EQ(Value("Beta", "genre"), "");
  EXPECT_EQ(ListTexts(), (QStringList{"Horor", "Komedie"}));
  EXPECT_EQ(edCurrentRow->text(), "");
  // After the removal the edit is cleared and the selection moves to row 0.
  EXPECT_EQ(lbxList->currentRow(), 0);
  // A used entry leaves the lookup list without the check box.
  EXPECT_EQ(ui->cmbGenre->Items(), (QStringList{"Horor", "Komedie"}));
  EXPECT_EQ(ui->cmbGenre->Text(), "Komedie");
  EXPECT_EQ(StoredList("genre"), "Horor,Komedie");
  EXPECT_FALSE(editor->IsDirty());
}

TEST_F(ItemsEditorTest, AnUnusedEntryLeavesTheLookupListOnlyWithTheCheckBox) {
  Open("acGenreAdmin");
  Select("Horor");
  dialogs.answer(DlgYes);
  // Without the check box the entry leaves only the administrator's list; the combo keeps Horor,
  // so reopening rebuilds the list with it.
  btnRemove->click();
  EXPECT_EQ(ListTexts(), (QStringList{"Drama", "Komedie"}));
  EXPECT_EQ(ui->cmbGenre->Items(), (QStringList{"Drama", "Horor", "Komedie"}));
  // Shown again, the administrator finds it in the lookup list again.
  items->close();
  Open("acGenreAdmin");
  EXPECT_EQ(ListTexts(), (QStringList{"Drama", "Horor", "Komedie"}));

  // With the check box ticked, the entry also leaves the combo and the stored list.
  chkRemoveFromMainList->setChecked(true);
  Select("Horor");
  dialogs.answer(DlgYes);
  btnRemove->click();
  EXPECT_EQ(ui->cmbGenre->Items(), (QStringList{"Drama", "Komedie"}));
  EXPECT_EQ(StoredList("genre"), "Drama,Komedie");
}

TEST_F(ItemsEditorTest, RemovingAfterARemovalFindsTheUsersOfTheEntryNamed) {
  Open("acLangAdmin");
  Select("cz");
  dialogs.answer(DlgYes);
  btnRemove->click();
  // "EN" moved up a row; its own users lose it.
  Select("EN");
  dialogs.answer(DlgYes);
  btnRemove->click();
  EXPECT_EQ(Value("Beta", "lang1"), "");
  EXPECT_EQ(Value("Alfa", "lang1"), "CZ");  // "CZ" is not "cz" letter for letter
  // Alfa's own "CZ" joins the list again as the film is shown; "EN" is gone.
  EXPECT_FALSE(Entries(ui->cmbLang2).contains("EN"));
  EXPECT_TRUE(Entries(ui->cmbLang2).contains("FR"));
}

TEST_F(ItemsEditorTest, DroppingFortyUnusedActorsShowsTheFirst500Characters) {
  Open("acActorAdmin");
  // Eva, Jan and the 40 unused actors.
  EXPECT_EQ(ListTexts().size(), 42);
  // Yes for the question, then Ok for the closing notice.
  dialogs.answer(DlgYes);
  dialogs.answer(DlgOk);
  btnRemoveUnhandled->click();
  ASSERT_EQ(dialogs.messages().size(), 2u);
  QString names;
  for (int i = 0; i < 40; ++i) names += QStringLiteral("Unused actor %1\n").arg(100 + i);
  // Each name line is 17 characters, so 40 lines make 680. The first 500 are 29 whole lines plus
  // "Unused ", followed by "...".
  EXPECT_EQ(dialogs.messages()[0].text,
            "Přejete si tyto položky odstranit (40)?\nNalezené položky:\n\n" + names.left(500) + "...");
  EXPECT_EQ(dialogs.messages()[1].text, "Dokončeno");
  EXPECT_EQ(dialogs.messages()[1].caption, "Informace");
  EXPECT_EQ(ListTexts(), (QStringList{"Eva", "Jan"}));
  EXPECT_EQ(ui->cmbHlActors->Items(), (QStringList{"Eva", "Jan"}));
  EXPECT_EQ(StoredList("actors"), "Eva,Jan");
  EXPECT_FALSE(chkRemoveFromMainList->isChecked());
  // The button stays disabled until the administrator is opened again.
  EXPECT_FALSE(btnRemoveUnhandled->isEnabled());

  // Shown anew, the button works again and finds nothing left.
  items->close();
  Open("acActorAdmin");
  dialogs.clearLog();
  dialogs.answer(DlgOk);
  btnRemoveUnhandled->click();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, "Žádné nevyužité položky");
}

TEST_F(ItemsEditorTest, StatisticsNameTheFirstOfASharedTopAndCountTheTemporaryMediumAsDvd) {
  QStringList texts;
  QList<ChartBar> ratings, decades;
  // Reads the labels and the chart bars from the modal dialog, then closes it.
  WhenModal([&](QDialog* d) {
    for (const char* name : {"lblNumOfFilms", "lblNumOfCD", "lblNumOfDVD", "lblRegisteredLangs",
                             "lblRegisteredReziers", "lblRegisteredGenres", "lblRegisteredActors", "lblAvgScore",
                             "lblMinRatio", "lblMaxRatio"})
      texts << d->findChild<QLabel*>(QLatin1String(name))->text();
    ratings = d->findChild<StatisticsChart*>("chRatings")->Bars();
    decades = d->findChild<StatisticsChart*>("chDecades")->Bars();
    d->accept();
  });
  form->findChild<QAction*>("acInformation")->trigger();
  // Temporary media count as DVD. The average (90 + 90 + 0) / 3 = 60 includes Gama's blank rating
  // as 0. Alfa and Beta share 90, and the first, Alfa, is named.
  EXPECT_EQ(texts, (QStringList{"Počet filmů: 3", "Počet CD: 1", "Počet DVD: 2", "Počet registrovaných jazyků: 3",
                                "Počet registrovaných režisérů: 1", "Počet registrovaných žánrů: 3",
                                "Počet registrovaných herců: 42",
                                "Průměrné hodnocení všech filmů v databázi: 60%",
                                "Nejhůře hodnocený film: Gama (0%)", "Nejlépe hodnocený film: Alfa (90%)"}));
  // Bar 0 holds Gama at 0; bar 9, labelled "90", holds Alfa and Beta.
  ASSERT_EQ(ratings.size(), 10);
  EXPECT_EQ(ratings[0].count, 1);
  EXPECT_EQ(ratings[9].count, 2);
  EXPECT_EQ(ratings[9].label, "90");
  ASSERT_EQ(decades.size(), 3);  // the empty 1980s stay in their place
  EXPECT_EQ(decades[1].label, "1980");
  EXPECT_EQ(decades[1].count, 0);
  // 1970 has Beta, 1980 none, 1990 Alfa; Gama has no year.
  EXPECT_EQ(decades[2].count, 1);
}

TEST(ItemsProgress, TheMemoFillsInBatchesWhileTheEventLoopRuns) {
  MediaTestApp();
  TfItemsProgress progress;
  // Three full batches plus five lines, so the last batch is partial.
  const int lines = 3 * TfItemsProgress::kBatchLines + 5;
  bool done = false;
  progress.Fill(lines, [](int i) { return QString::number(i); }, 1000, [&] { done = true; });
  auto* memo = progress.findChild<QPlainTextEdit*>("meLog");
  auto* bar = progress.findChild<QProgressBar*>("pbProgress");
  EXPECT_TRUE(progress.Filling());
  // Right after Fill the memo still has a single block, so lines are added while the event loop
  // runs, not inside Fill.
  EXPECT_EQ(memo->document()->blockCount(), 1);
  ASSERT_TRUE(QTest::qWaitFor([&] { return done; }));
  EXPECT_EQ(memo->document()->blockCount(), lines);
  EXPECT_EQ(memo->document()->lastBlock().text(), QString::number(lines - 1));
  EXPECT_EQ(bar->value(), bar->maximum());
  EXPECT_FALSE(progress.Filling());
}


TEST(ItemsProgress, TheCaptionFollowsALanguageChosenWhileItIsShown) {
  MediaTestApp();
  class English : public TranslationSource {
   public:
    std::optional<QString> find(std::string_view key) const override {
      if (key == "Vytvarimstrukt") return QStringLiteral(" Building the film dependencies... ");
      return std::nullopt;
    }
  } english;
  TfItemsProgress progress;
  progress.Fill(0, [](int i) { return QString::number(i); }, 1, [] {});
  auto* box = progress.findChild<QGroupBox*>("gbProgress");
  EXPECT_TRUE(box->title().startsWith(QStringLiteral(" Vytva"))) << box->title().toStdString();
  // The translation source is set only while the language-change event is delivered, so the title
  // must be rebuilt during the event rather than when it is read.
  SetTranslationSource(&english);
  QEvent change(QEvent::LanguageChange);
  QApplication::sendEvent(&progress, &change);
  SetTranslationSource(nullptr);
  EXPECT_EQ(box->title(), QStringLiteral(" Building the film dependencies... 0 "));
}
}  // namespace

namespace {

// Pixels of `image` equal to `colour`.
int PixelsOf(const QImage& image, QColor colour) {
  // Counts exact colour matches only, so anti-aliased edge pixels don't count.
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
  return n;
}

// For a light and a dark palette, the chart is rendered onto an image pre-filled with the window
// colour. The title, labels and counts must use exactly the palette's WindowText colour, and the
// bars its Highlight colour, each in more than the given number of pixels. The 2000 bar has a
// count of 0.
TEST(StatisticsChart, DrawsInThePalettesColoursSoDarkThemesReadToo) {
  MediaTestApp();
  for (const bool dark : {false, true}) {
    QPalette palette;
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, dark ? QColor(250, 250, 250) : QColor(5, 5, 5));
    palette.setColor(QPalette::Highlight, dark ? QColor(40, 120, 220) : QColor(0, 90, 200));
    StatisticsChart chart;
    chart.setPalette(palette);
    chart.resize(340, 110);
    chart.SetTitle(QStringLiteral("Filmy podle desetiletí"));
    chart.SetBars({{QStringLiteral("1990"), 3}, {QStringLiteral("2000"), 0}, {QStringLiteral("2010"), 1}});
    QImage image(chart.size(), QImage::Format_RGB32);
    image.fill(palette.color(QPalette::Window));
    chart.render(&image);
    EXPECT_GT(PixelsOf(image, palette.color(QPalette::WindowText)), 50) << dark;  // title, labels, counts
    EXPECT_GT(PixelsOf(image, palette.color(QPalette::Highlight)), 500) << dark;  // bars
  }
}

}  // namespace
