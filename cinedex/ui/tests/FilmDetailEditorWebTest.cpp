// Titles, the star strip, the URL rule, the cover and the take-over of
// downloaded information.
#include "FilmDetailFixture.h"

#include <QFile>
#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialog>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>

#include <optional>

using namespace cinedex;

namespace {

// Each swap button exchanges two adjacent title rows together with their language boxes. The list
// item follows the title at once, but the group box caption updates only on leaving the title
// edit. Swapping with an empty row moves the title and language there and leaves the other row
// blank.
TEST_F(FilmDetailEditorTest, SwapButtonsSwapTitlesAndLanguages) {
  editor->LoadFilmDetail(filmA);  // Film A cz / Alt A EN / Druhý DE / "" -
  ui->sbChange1->click();
  EXPECT_EQ(ui->edTitle->text(), QStringLiteral("Alt A"));
  EXPECT_EQ(ui->edAltrTitle1->text(), QStringLiteral("Film A"));
  EXPECT_EQ(ui->cmbLang1->currentText(), QStringLiteral("EN"));
  EXPECT_EQ(ui->cmbLang2->currentText(), QStringLiteral("CZ"));
  EXPECT_EQ(listItem, QStringLiteral("Alt A"));
  EXPECT_EQ(ui->gbTitles->title(), QStringLiteral("Film A"));  // follows only on leaving the title
  EXPECT_TRUE(editor->IsDirty());

  ui->sabChange2->click();
  EXPECT_EQ(ui->edAltrTitle1->text(), QStringLiteral("Druhý"));
  EXPECT_EQ(ui->edAltrTitle2->text(), QStringLiteral("Film A"));
  EXPECT_EQ(ui->cmbLang2->currentText(), QStringLiteral("DE"));
  EXPECT_EQ(ui->cmbLang3->currentText(), QStringLiteral("CZ"));

  ui->sbChange3->click();
  EXPECT_EQ(ui->edAltrTitle2->text(), QString());
  EXPECT_EQ(ui->edAltrTitle3->text(), QStringLiteral("Film A"));
  EXPECT_EQ(ui->cmbLang3->currentText(), QString());
  EXPECT_EQ(ui->cmbLang4->currentText(), QStringLiteral("CZ"));
}

// The strip is 160 by 20 pixels, and a rating lights its percentage × 1.6 columns, rounded, taken
// from the bright image; the rest come from the dim one. For example, 85,50 % gives 136.8, so 137
// columns. A zero rating shows as no rating. Blanks in a partly typed value read as noughts: 7 ,
// % shows 70,00 % and lights 112 columns.
TEST_F(FilmDetailEditorTest, StarStripLightsTheRatedColumns) {
  const QImage bright = PaintStarStrip(true, editor->palette());
  const QImage dim = PaintStarStrip(false, editor->palette());
  auto column = [](const QImage& img, int x) {
    QList<QRgb> c;
    for (int y = 0; y < img.height(); ++y) c << img.pixel(x, y);
    return c;
  };
  // The edit shows what the stars show, and no rating shows none.
  const struct {
    const char* ratio;
    const char* shown;
    int lit;
  } cases[] = {{"00,00%", "  ,  %", 0},   {"50,00%", "50,00%", 80},  {"85,50%", "85,50%", 137},
               {"99,99%", "99,99%", 160}, {"85,  %", "85,00%", 136}, {"7 ,  %", "70,00%", 112}};
  for (const auto& c : cases) {
    store.SetValue(filmB, "ratio", c.ratio);
    editor->LoadFilmDetail(filmB);
    EXPECT_EQ(ui->meHodnoceni->displayText(), QString::fromLatin1(c.shown));
    const QImage& shown = editor->RatingPicture();
    ASSERT_EQ(shown.size(), QSize(160, 20));
    for (int x = 0; x < 160; ++x)
      ASSERT_EQ(column(shown, x), column(x < c.lit ? bright : dim, x)) << c.ratio << " column " << x;
  }
  // No rating at all, stored empty or missing, after a rated film and after none.
  store.SetValue(filmB, "ratio", "  ,  %");
  // filmA is rated, so loading it between unrated films checks that no lit columns linger; its own
  // picture is skipped.
  for (TDtNode* unrated : {filmA, filmB, filmA, filmC, filmC}) {
    editor->LoadFilmDetail(unrated);
    if (unrated == filmA) continue;
    EXPECT_EQ(editor->RatingPicture(), dim) << Value(unrated, "name");
    EXPECT_FALSE(editor->IsDirty());
  }
  // The user types the digits; the mask keeps its literals.
  editor->LoadFilmDetail(filmB);
  Focus(ui->meHodnoceni);
  ui->meHodnoceni->selectAll();
  // Typing over the selection fills the four digit positions while the comma and percent stay put.
  QTest::keyClicks(ui->meHodnoceni, "7512");
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("75,12%"));
  editor->btnSaveChangesClick();
  EXPECT_EQ(Value(filmB, "ratio"), "75,12%");
  // A first digit typed into no rating: the noughts the stars read appear.
  store.SetValue(filmB, "ratio", "  ,  %");
  editor->LoadFilmDetail(filmB);
  Focus(ui->meHodnoceni);
  ui->meHodnoceni->setCursorPosition(0);
  // The first digit typed into a blank mask fills the other digit positions with zeros, so the
  // text matches what the stars read, and the cursor stays after the typed digit.
  QTest::keyClicks(ui->meHodnoceni, "7");
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("70,00%"));
  EXPECT_EQ(ui->meHodnoceni->cursorPosition(), 1);
  QTest::keyClicks(ui->meHodnoceni, "2");
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("72,00%"));
  editor->btnSaveChangesClick();
  EXPECT_EQ(Value(filmB, "ratio"), "72,00%");
  // Taking every digit away leaves no rating, shown and stored as none.
  ui->meHodnoceni->selectAll();
  // Deleting every digit returns to the blank mask and the dim strip, and the save stores the
  // blank mask.
  QTest::keyClick(ui->meHodnoceni, Qt::Key_Delete);
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("  ,  %"));
  EXPECT_EQ(editor->RatingPicture(), dim);
  editor->btnSaveChangesClick();
  EXPECT_EQ(Value(filmB, "ratio"), "  ,  %");
}

TEST_F(FilmDetailEditorTest, YearMaskKeepsFourDigits) {
  editor->LoadFilmDetail(filmB);
  Focus(ui->edYear);
  ui->edYear->setCursorPosition(0);
  // The mask takes four digits only: the letter is refused and the trailing 5 has no position
  // left, giving 1999.
  QTest::keyClicks(ui->edYear, "19x995");
  EXPECT_EQ(ui->edYear->text(), QStringLiteral("1999"));
  editor->btnSaveChangesClick();
  EXPECT_EQ(Value(filmB, "year"), "1999");
}

TEST_F(FilmDetailEditorTest, LeavingTheUrlChoosesTheSource) {
  editor->LoadFilmDetail(filmA);
  const struct {
    const char* url;
    int source;
  } cases[] = {{"HTTPS://WWW.IMDB.COM/title/tt7/", 1},
               {"https://www.csfd.cz/film/9", 0},
               {"http://www.fdb.cz/film/1?imdb.com", 2},
               {"https://example.org/", 2}};
  for (const auto& c : cases) {
    Focus(ui->edURL);
    ui->edURL->setText(QString::fromLatin1(c.url));
    Focus(ui->edTitle);
    EXPECT_TRUE(ui->rgSourceItems[c.source]->isChecked()) << c.url;
    EXPECT_TRUE(editor->SaveIsDefault());
  }
}

// Site hosts are read from Options\Sites in the store. A changed csfd host sets its LED tool tip
// without the www part and is the host the URL rule then matches, while imdb keeps its default.
TEST_F(FilmDetailEditorTest, SiteHostsComeFromTheSettings) {
  XmlWritePath(store.Root(), "Options\\Sites\\csfd", TXmlVariant("www.csfd.sk"));
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(editor->Hosts().csfd, "www.csfd.sk");
  EXPECT_EQ(editor->Hosts().imdb, "www.imdb.com");
  EXPECT_EQ(ui->pnlLedCSFD->toolTip(), QStringLiteral("Identifikátor dostupnosti serveru csfd.sk"));
  ui->rgSourceItems[1]->click();
  Focus(ui->edURL);
  ui->edURL->setText(QStringLiteral("https://www.csfd.sk/film/5"));
  Focus(ui->edTitle);
  EXPECT_TRUE(ui->rgSourceItems[0]->isChecked());
}

// SetDefaultLanguage stores the focused language box's text under Options\DefComboLang, keyed by
// the box's object name. With the focus elsewhere it writes nothing, not even the Options section.
TEST_F(FilmDetailEditorTest, DefaultLanguagesFromTheMenu) {
  editor->LoadFilmDetail(filmA);
  Focus(ui->edTitle);
  editor->SetDefaultLanguage();  // no language combo has the focus
  EXPECT_EQ(XmlSectionPath(store.Root(), "Options", false), nullptr);
  Focus(ui->cmbOrgLang);  // shows EN
  editor->SetDefaultLanguage();
  Focus(ui->cmbLang2);
  ui->cmbLang2->setCurrentIndex(ui->cmbLang2->findText(QStringLiteral("DE")));
  editor->SetDefaultLanguage();
  EXPECT_EQ(XmlReadPathStr(store.Root(), "Options\\DefComboLang\\cmbOrgLang", "", false), "EN");
  EXPECT_EQ(XmlReadPathStr(store.Root(), "Options\\DefComboLang\\cmbLang2", "", false), "DE");
}

TEST_F(FilmDetailEditorTest, ContextMenusActOnTheComboUnderThePointer) {
  editor->LoadFilmDetail(filmA);
  Focus(ui->edTitle);
  // A context menu on a combo's edit first gives that combo the focus, so the menu's actions apply
  // to the box under the pointer.
  auto menuOn = [](QWidget* w) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4), w->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(w, &event);
  };
  menuOn(ui->cmbOrgLang->lineEdit());
  ASSERT_TRUE(ui->popDefComboLang->isVisible());
  EXPECT_TRUE(ui->cmbOrgLang->hasFocus());
  ui->popDefComboLang->actions().at(0)->trigger();
  ui->popDefComboLang->hide();
  EXPECT_EQ(XmlReadPathStr(store.Root(), "Options\\DefComboLang\\cmbOrgLang", "", false), "EN");

  menuOn(ui->cmbHlActors->Edit());
  ASSERT_TRUE(ui->popCombos->isVisible());
  QStringList captions;
  for (QAction* a : ui->popCombos->actions()) captions << a->text();
  // The empty caption is the menu's separator.
  EXPECT_EQ(captions, QStringList({"Přidat...", "Odebrat...", "", "Storno"}));
  dialogs.answerInput(QStringLiteral("Herec 4"));
  ui->popCombos->actions().at(0)->trigger();
  ui->popCombos->hide();
  EXPECT_EQ(dialogs.inputs().back().prompt, QStringLiteral("Přidat hl. herce"));
  EXPECT_EQ(ui->cmbHlActors->Text(), QStringLiteral("Herec 2,Herec 1,Herec 4"));
}

// Only ticked fields are taken over. A new title updates the caption and the list item at once.
// Genres are split and trimmed, and the genre list is stored immediately. A ticked picture is
// moved from the downloaded .bak.jpg to the film's guid-named cover. Stored default languages are
// applied, matched to entries without regard to case.
TEST_F(FilmDetailEditorTest, DownloadedInformationIsTakenOver) {
  XmlWritePath(store.Root(), "Options\\DefComboLang\\cmbSubLang", TXmlVariant("en"));
  XmlWritePath(store.Root(), "Options\\DefComboLang\\cmbLang4", TXmlVariant("PL"));  // not an entry
  editor->LoadFilmDetail(filmB);
  const QString review = dir.path() + QStringLiteral("/JPGs/{B}.bak.jpg");
  QImage cover(60, 90, QImage::Format_RGB32);
  cover.fill(Qt::blue);
  ASSERT_TRUE(cover.save(review, "JPG"));

  DownloadedInfo info;
  info.chkTitle1 = info.chkRezie = info.chkActors = info.chkGenre = info.chkYear = info.chkLength = true;
  info.chkPicture = info.chkScore = true;
  info.title1 = ToCp1250(QStringLiteral("Stažený"));
  info.title2 = "ignored: not ticked";
  info.rezie = ToCp1250(QStringLiteral("Nový Režisér"));
  info.actors = ToCp1250(QStringLiteral("Herec 3,Herečka 9"));
  info.genres = "Western, Drama";
  info.year = "1968";
  info.length = "2:41:00";
  info.score = "91,20%";
  info.pictureFile = QFile::encodeName(review).toStdString();
  editor->ApplyDownloadedInfo(info, false);

  EXPECT_EQ(ui->edTitle->text(), QStringLiteral("Stažený"));
  EXPECT_EQ(ui->gbTitles->title(), QStringLiteral("Stažený"));
  EXPECT_EQ(listItem, QStringLiteral("Stažený"));
  EXPECT_EQ(ui->edAltrTitle1->text(), QString());
  EXPECT_EQ(ui->cmbRezie->currentText(), QStringLiteral("Nový Režisér"));
  EXPECT_EQ(ui->cmbHlActors->Text(), QStringLiteral("Herec 3,Herečka 9"));
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Western,Drama"));
  EXPECT_EQ(Value(FindCombo("genre"), "data"), "Akce,Drama,Komedie,Western");  // a new genre is kept at once
  EXPECT_EQ(ui->edYear->text(), QStringLiteral("1968"));
  EXPECT_EQ(ui->dtpTime->time(), QTime(2, 41, 0));
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("91,20%"));
  // The stored default en becomes the EN entry; PL has no entry, so cmbLang4 stays empty.
  EXPECT_EQ(ui->cmbSubLang->currentText(), QStringLiteral("EN"));
  EXPECT_EQ(ui->cmbLang4->currentText(), QString());
  EXPECT_FALSE(QFile::exists(review));
  EXPECT_TRUE(QFile::exists(Jpg("{B}")));
  EXPECT_FALSE(ui->imFilmCover->pixmap().isNull());
  EXPECT_TRUE(editor->IsDirty());

  // Rating only: nothing but the rating changes; an unticked picture is deleted.
  ASSERT_TRUE(cover.save(review, "JPG"));
  DownloadedInfo rating;
  rating.score = "33,00%";
  rating.pictureFile = QFile::encodeName(review).toStdString();
  // Passing true takes the rating alone; the following call with false and an unticked picture
  // deletes the downloaded file.
  editor->ApplyDownloadedInfo(rating, true);
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("33,00%"));
  EXPECT_EQ(ui->edTitle->text(), QStringLiteral("Stažený"));
  editor->ApplyDownloadedInfo(rating, false);
  EXPECT_FALSE(QFile::exists(review));
  EXPECT_EQ(ui->edYear->text(), QStringLiteral("1968"));
}

// The cover is named after the whole guid, so a guid with dots never shortens to the part before
// its first dot, and another film's file of that name stays unchanged.
TEST_F(FilmDetailEditorTest, AFetchedCoverIsNamedByTheGuidAndReplacesNoOtherPicture) {
  struct Case {
    const char* guid;
    const char* other;  // the name the fetched file's first dot would give
  };
  const Case cases[] = {{"film.2", "film"}, {"a.b.c", "a"}, {"{B}", nullptr}};
  const auto writeFile = [](const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  const auto readFile = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  };
  for (const Case& c : cases) {
    store.SetValue(filmB, "guid", c.guid);
    editor->LoadFilmDetail(filmB);
    if (c.other) writeFile(Jpg(c.other), "another film's cover");
    const QString review = dir.path() + QStringLiteral("/JPGs/") + c.guid + QStringLiteral(".bak.jpg");
    QImage fetched(60, 90, QImage::Format_RGB32);
    fetched.fill(Qt::blue);
    ASSERT_TRUE(fetched.save(review, "JPG"));
    DownloadedInfo info;
    info.chkPicture = true;
    info.pictureFile = QFile::encodeName(review).toStdString();
    editor->ApplyDownloadedInfo(info, false);
    EXPECT_FALSE(QFile::exists(review)) << c.guid;
    EXPECT_EQ(QImage(Jpg(c.guid)).size(), QSize(60, 90)) << c.guid;
    if (c.other) {
      EXPECT_EQ(readFile(Jpg(c.other)), "another film's cover") << c.guid;
    }
    EXPECT_FALSE(ui->imFilmCover->pixmap().isNull()) << c.guid;
  }
}

// Without stretching, the cover keeps its own size. With stretching, it is scaled to fit 174×253
// with its aspect kept: 400×300 gives a height of 300 × 174 / 400 = 130.5, shown as 130.
TEST_F(FilmDetailEditorTest, CoverPictureByGuid) {
  QImage big(400, 300, QImage::Format_RGB32);
  big.fill(Qt::darkGreen);
  ASSERT_TRUE(big.save(Jpg("{A}"), "JPG"));
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(ui->imFilmCover->pixmap().size(), QSize(400, 300));  // centred, as it is
  editor->SetStretchPictures(true);
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(ui->imFilmCover->pixmap().size(), QSize(174, 130));  // fitted inside 174x253
  EXPECT_EQ(ui->imFilmCover->size(), QSize(174, 253));

  // A broken file: a warning, and the film is shown all the same.
  QFile broken(Jpg("{B}"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not a picture");
  broken.close();
  editor->LoadFilmDetail(filmB);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Nepodařilo se nahrát obrázek !"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Chyba"));
  EXPECT_EQ(ui->edTitle->text(), QStringLiteral("Film B"));
  EXPECT_TRUE(ui->imFilmCover->pixmap().isNull());

  // A guid that would name a file outside JPGs, or cut its name short, names none.
  for (const std::string& guid : {std::string("../{A}"), std::string(".."), std::string("sub/{A}"),
                                  std::string("x\\y"), std::string(), std::string("{A}\0x", 5)}) {
    // Built with an explicit length of 5, the last guid keeps its NUL and has a byte after it.
    store.SetValue(filmC, "guid", guid);
    editor->LoadFilmDetail(filmC);
    EXPECT_TRUE(editor->PictureFile().isEmpty()) << guid;
    EXPECT_TRUE(ui->imFilmCover->pixmap().isNull()) << guid;
  }
  // Only the broken file produced a warning; the refused guids are silent.
  EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A chosen file becomes the film's {A} cover, with the dialog opening in JPGs. The film is not
// reloaded, so the pending edit survives. A cancelled dialog leaves the cover in place.
TEST_F(FilmDetailEditorTest, OwnPictureReplacesTheCoverAndKeepsTheEdits) {
  const QString chosen = dir.path() + QStringLiteral("/own.jpg");
  QImage own(50, 70, QImage::Format_RGB32);
  own.fill(Qt::red);
  ASSERT_TRUE(own.save(chosen, "JPG"));
  editor->LoadFilmDetail(filmA);
  ui->edDesc->setText(QStringLiteral("rozepsáno"));
  dialogs.answerFile(chosen);
  ui->btnLoadPicture->click();
  ASSERT_EQ(dialogs.files().size(), 1u);
  EXPECT_EQ(dialogs.files()[0].directory, dir.path() + QStringLiteral("/JPGs"));
  EXPECT_TRUE(QFile::exists(Jpg("{A}")));
  EXPECT_EQ(ui->imFilmCover->pixmap().size(), QSize(50, 70));
  EXPECT_EQ(ui->edDesc->text(), QStringLiteral("rozepsáno"));
  EXPECT_TRUE(editor->IsDirty());

  dialogs.answerFile(std::nullopt);  // cancelled: the cover stays
  ui->btnLoadPicture->click();
  EXPECT_TRUE(QFile::exists(Jpg("{A}")));
}

// Moving the pointer over the cover shows the web tools panel within the cover's area; moving onto
// the attributes box hides it again.
TEST_F(FilmDetailEditorTest, WebPanelFollowsThePointer) {
  editor->LoadFilmDetail(filmA);
  EXPECT_FALSE(ui->pnlInetTools->isVisible());
  auto moveOver = [](QWidget* w) {
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  };
  moveOver(ui->imFilmCover);
  EXPECT_TRUE(ui->pnlInetTools->isVisible());
  EXPECT_TRUE(ui->imFilmCover->geometry().contains(ui->pnlInetTools->geometry()));
  moveOver(ui->gbAttributes);
  EXPECT_FALSE(ui->pnlInetTools->isVisible());
  EXPECT_EQ(ui->pnlLedIMDB->toolTip(), QStringLiteral("Identifikátor dostupnosti serveru imdb.com"));
}

}  // namespace

namespace {

// Types `text` into the about-text window once it is up, then closes it.
// Closes the viewer once it shows; with a text, after typing that text in.
void AnswerTextViewer(const std::optional<QString>& text, QString* shown) {
  // The zero-delay timer fires from the event loop the viewer runs once the click has opened it,
  // and finds the viewer among the visible top-level windows.
  QTimer::singleShot(0, [text, shown] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("TextViewer") && w->isVisible()) {
        auto* area = w->findChild<QTextEdit*>(QStringLiteral("TextArea"));
        *shown = area->toPlainText();
        if (text) area->setPlainText(*text);
        static_cast<QDialog*>(w)->accept();
      }
  });
}

// The viewer shows the stored text. The typed lines are written straight to the node with CR LF,
// and the extra-info marker appears. An empty answer stores an empty record and hides the marker.
// Neither edit marks the editor dirty.
TEST_F(FilmDetailEditorTest, AboutTextIsEditedAndMarked) {
  editor->LoadFilmDetail(filmA);
  QString shown;
  AnswerTextViewer(QStringLiteral("Řádek 1\nŘádek 2"), &shown);
  ui->bbnAboutMovie->click();
  EXPECT_EQ(shown, QStringLiteral("o filmu"));
  EXPECT_EQ(FromCp1250(Value(filmA, "AboutText")), QStringLiteral("Řádek 1\r\nŘádek 2"));
  EXPECT_FALSE(ui->shAdInfoExists->isHidden());
  AnswerTextViewer(QString(), &shown);
  ui->bbnAboutMovie->click();
  EXPECT_NE(FindChild(filmA, "AboutText"), nullptr);  // stored empty
  EXPECT_TRUE(ui->shAdInfoExists->isHidden());
  EXPECT_FALSE(editor->IsDirty());
}

// Closing without edits keeps the stored bytes. An edited text uses the stored text's line break,
// and a text with none, empty or a single line, gets CR LF. Characters outside the code page are
// spelled in Latin, as in the other fields.
TEST_F(FilmDetailEditorTest, AboutTextKeepsItsStoredLineBreaks) {
  struct Case {
    std::string stored;
    std::optional<QString> typed;
    std::string expected;
  };
  const Case cases[] = {
      {"a\r\nb\r\n\r\nc", std::nullopt, "a\r\nb\r\n\r\nc"},  // opened and closed: byte for byte
      {"a\nb", std::nullopt, "a\nb"},
      {"mixed\r\nends\nand\rlone", std::nullopt, "mixed\r\nends\nand\rlone"},
      {"a\r\nb", QStringLiteral("a\nb\nc"), "a\r\nb\r\nc"},  // edited: the stored breaks
      {"a\nb", QStringLiteral("a\nb\nc"), "a\nb\nc"},
      {"", QStringLiteral("a\nb"), "a\r\nb"},  // a new text: the catalogue's CR LF
      {"one line", QStringLiteral("a\nb"), "a\r\nb"},
      {"", QStringLiteral("Se\u00F1or"), "Senor"},  // letters the code page lacks in Latin
  };
  for (const Case& c : cases) {
    store.SetValue(filmA, "AboutText", c.stored);
    editor->LoadFilmDetail(filmA);
    QString shown;
    AnswerTextViewer(c.typed, &shown);
    ui->bbnAboutMovie->click();
    EXPECT_EQ(Value(filmA, "AboutText"), c.expected) << c.stored;
  }
}

// With title search shown, Ctrl+S in an alternative title and the title's button each report a
// search as the row number, 1 for the title and 2 for the first alternative, plus its text. With a
// download action set, Return in the URL edit triggers it instead of saving. TakeWebAddress sets
// the URL and source and returns true only when it triggered a download; with no film it takes
// nothing.
TEST_F(FilmDetailEditorTest, TitleSearchAndDownloadAreReachedByKeys) {
  editor->LoadFilmDetail(filmA);
  EXPECT_FALSE(ui->edBtn_AltrTitle1->isVisible());
  editor->ShowTitleSearch(true);
  EXPECT_TRUE(ui->edBtn_AltrTitle1->isVisible());
  Focus(ui->edAltrTitle1);
  QTest::keyClick(ui->edAltrTitle1, Qt::Key_S, Qt::ControlModifier);
  ui->edBtn_Title->click();
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(searches[0], std::make_pair(2, QStringLiteral("Alt A")));
  EXPECT_EQ(searches[1], std::make_pair(1, QStringLiteral("Film A")));

  QAction download(QStringLiteral("Načíst z WEBu..."));
  int downloads = 0;
  QObject::connect(&download, &QAction::triggered, [&] { ++downloads; });
  editor->SetDownloadAction(&download);
  EXPECT_TRUE(ui->sbDownloadInfo->isVisibleTo(ui->pnlInetTools));
  Focus(ui->edURL);
  QTest::keyClick(ui->edURL, Qt::Key_Return);
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(databaseSaves, 0);

  // A chosen search result: its address and site, then the download.
  EXPECT_TRUE(editor->TakeWebAddress(QStringLiteral("https://www.imdb.com/title/tt0087332/"), 1));
  EXPECT_EQ(ui->edURL->text(), QStringLiteral("https://www.imdb.com/title/tt0087332/"));
  EXPECT_TRUE(ui->rgSourceItems[1]->isChecked());
  EXPECT_EQ(downloads, 2);
  editor->SetDownloadAction(nullptr);
  EXPECT_FALSE(editor->TakeWebAddress(QStringLiteral("https://www.fdb.cz/film/x/1"), 2));
  EXPECT_TRUE(ui->rgSourceItems[2]->isChecked());
  editor->LoadFilmDetail(nullptr);  // no film: nothing is taken
  EXPECT_FALSE(editor->TakeWebAddress(QStringLiteral("https://www.csfd.cz/film/1/"), 0));
}

}  // namespace
