/*
 * Drives the film detail editor through its fixture: each test loads a film node from the
 * in-memory store into the editor, then changes widgets through the ui or through simulated keys
 * and focus. It then checks the widgets, the dirty flag, the records written back, and the
 * fixture's counters of database saves, list re-sorts, dialogs, searches and the film-list item
 * text. Loading a film leaves the editor clean, so tests start with LoadFilmDetail before touching
 * any widget. btnSaveChangesClick writes the controls into the node and clears the flag. Lookup
 * lists live under the store's Combos section and are shared by every combo of the same tag, so a
 * change made in one box shows in the others and in the stored data.
 */
#include "FilmDetailFixture.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

#include <functional>

using namespace cinedex;

namespace {

// Loading fills each control from the node, and a value with no list entry is still shown and
// joins the box's items. filmB has no optional fields, so it shows the defaults: 1:30, a blank
// rating mask, three discs and a hidden extra-info marker.
TEST_F(FilmDetailEditorTest, LoadShowsEveryValue) {
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(ui->gbTitles->title(), QStringLiteral("Film A"));
  EXPECT_EQ(ui->edAltrTitle2->text(), QStringLiteral("Druhý"));
  EXPECT_EQ(ui->cmbLang1->currentText(), QStringLiteral("CZ"));  // the entry, whatever the stored case
  EXPECT_EQ(ui->cmbSubLang->currentText(), QStringLiteral("XX"));  // not an entry: kept and listed
  // XX was stored only for the subtitle language, yet cmbLang2 lists it too: all language boxes
  // share one list, and a kept value joins it.
  EXPECT_EQ(Items(ui->cmbLang2), QStringList({"CZ", "DE", "EN", "XX"}));
  EXPECT_EQ(ui->cmbRezie->currentText(), QStringLiteral("Režisér 1"));
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Drama,Western"));
  EXPECT_EQ(ui->cmbGenre->Items(), QStringList({"Akce", "Drama", "Komedie", "Western"}));
  EXPECT_EQ(ui->cmbHlActors->Text(), QStringLiteral("Herec 2,Herec 1"));
  EXPECT_EQ(ui->dtpTime->time(), QTime(1, 52, 0));
  // The rating mask has a comma decimal separator and a trailing percent sign.
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("85,50%"));
  EXPECT_EQ(ui->edYear->text(), QStringLiteral("1999"));
  EXPECT_EQ(ui->seNumOfCD->value(), 2);
  EXPECT_TRUE(ui->rgSourceItems[0]->isChecked());
  EXPECT_FALSE(ui->shAdInfoExists->isHidden());
  EXPECT_FALSE(editor->IsDirty());

  editor->LoadFilmDetail(filmB);  // defaults of a bare record
  EXPECT_EQ(ui->dtpTime->time(), QTime(1, 30, 0));
  // With no rating, the mask shows only its literals, with blanks in the four digit positions.
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("  ,  %"));
  EXPECT_EQ(ui->seNumOfCD->value(), 3);
  EXPECT_TRUE(ui->shAdInfoExists->isHidden());
  EXPECT_EQ(ui->cmbGenre->Text(), QString());

  // A null film disables the editor and its edits, so nothing can be typed without a record behind
  // it.
  editor->LoadFilmDetail(nullptr);
  EXPECT_FALSE(editor->isEnabled());
  EXPECT_FALSE(ui->edTitle->isEnabled());
}

// With the Combos section gone, nothing matches case, so lowercase cz is shown as stored. Every
// language box lists the film's own values sorted without regard to case: cz, DE, EN, fr, XX.
// Saving a different field then writes all those values back and rebuilds the lang and rezie lists
// from them.
TEST_F(FilmDetailEditorTest, ValuesMissingFromTheListsSurviveASaveOfAnotherValue) {
  // A damaged catalogue lost its lists; the film's values must not go with them.
  store.DeleteNode(store.Root(), FindSection(store.Root(), "Combos"));
  // Padded with spaces, so that loading must trim it to fr.
  store.SetValue(filmA, "lang2", " fr ");
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(ui->cmbLang1->currentText(), QStringLiteral("cz"));
  EXPECT_EQ(ui->cmbRezie->currentText(), QStringLiteral("Režisér 1"));
  EXPECT_EQ(Items(ui->cmbOrgLang), QStringList({"cz", "DE", "EN", "fr", "XX"}));
  EXPECT_FALSE(editor->IsDirty());
  ui->edYear->setText(QStringLiteral("2000"));
  editor->btnSaveChangesClick();
  const FilmValues v = ReadFilmValues(filmA);
  EXPECT_EQ(v.year, "2000");
  // Kept as the boxes keep typed texts: trimmed, otherwise as stored.
  const std::pair<std::string, std::string> kept[] = {{v.lang1, "cz"}, {v.lang2, "fr"},     {v.lang3, "DE"},
                                                      {v.orglang, "EN"}, {v.sublang, "XX"}, {v.rezie, "Re\x9Eis\xE9r 1"}};
  // Each language and director field must come back exactly as loaded; the director is compared as
  // the stored bytes, not as a QString.
  for (const auto& [stored, expected] : kept) EXPECT_EQ(stored, expected);
  // The rebuilt list is the values the boxes held, joined by commas in their sorted order.
  EXPECT_EQ(Value(FindCombo("lang"), "data"), "cz,DE,EN,fr,XX");
  EXPECT_EQ(Value(FindCombo("rezie"), "data"), "Re\x9Eis\xE9r 1");
}

// Every control is changed once and the save writes them all into filmA. Reloading after visiting
// filmB then proves the values come from the node and not from widget state left behind.
TEST_F(FilmDetailEditorTest, SaveWritesEveryControlAndComesBack) {
  editor->LoadFilmDetail(filmA);
  ui->edTitle->setText(QStringLiteral("Noční vlak"));
  ui->edAltrTitle3->setText(QStringLiteral("Třetí"));
  ui->cmbLang4->setCurrentIndex(ui->cmbLang4->findText(QStringLiteral("CZ")));
  ui->cmbSubLang->setEditText(QStringLiteral("DE"));
  Tick(ui->cmbGenre, QStringLiteral("Akce"), true);
  Tick(ui->cmbHlActors, QStringLiteral("Herec 2"), false);
  ui->dtpTime->setTime(QTime(2, 5, 0));
  ui->meHodnoceni->setText(QStringLiteral("70,25%"));
  ui->edYear->setText(QStringLiteral("2001"));
  ui->edDesc->setText(QStringLiteral("nová"));
  ui->edURL->setText(QStringLiteral("https://www.imdb.com/title/tt1/"));
  ui->rgSourceItems[1]->click();
  ui->seNumOfCD->setValue(4);
  ASSERT_TRUE(editor->IsDirty());

  editor->btnSaveChangesClick();
  EXPECT_FALSE(editor->IsDirty());
  // One save makes exactly one database write and one re-sort of the film list.
  EXPECT_EQ(databaseSaves, 1);
  EXPECT_EQ(resorts, 1);
  const FilmValues v = ReadFilmValues(filmA);
  EXPECT_EQ(FromCp1250(v.name), QStringLiteral("Noční vlak"));
  EXPECT_EQ(FromCp1250(v.altrTitle3), QStringLiteral("Třetí"));
  EXPECT_EQ(v.lang1, "CZ");
  EXPECT_EQ(v.lang4, "CZ");
  EXPECT_EQ(v.sublang, "DE");
  // Ticking appends to the existing ticks, so the stored order is tick order, not list order: Akce
  // lands after Drama,Western.
  EXPECT_EQ(v.genre, "Drama,Western,Akce");
  EXPECT_EQ(v.hlActors, "Herec 1");
  // The time is stored as h:mm:ss with no leading zero on the hour.
  EXPECT_EQ(v.cas, "2:05:00");
  EXPECT_EQ(v.ratio, "70,25%");
  EXPECT_EQ(v.year, "2001");
  EXPECT_EQ(FromCp1250(v.desc), QStringLiteral("nová"));
  EXPECT_EQ(v.urlCsfd, "https://www.imdb.com/title/tt1/");
  // The source is stored as the index of the checked radio button.
  EXPECT_EQ(v.source, 1);
  EXPECT_EQ(v.num, 4);
  // filmA's disc count goes onto the film itself, so its parent's num stays 1; filmB's count goes
  // to its parent instead.
  EXPECT_EQ(Value(filmA->Parent(), "num"), "1");

  editor->LoadFilmDetail(filmB);
  editor->LoadFilmDetail(filmA);
  EXPECT_EQ(ui->edTitle->text(), QStringLiteral("Noční vlak"));
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Drama,Western,Akce"));
  EXPECT_EQ(ui->meHodnoceni->displayText(), QStringLiteral("70,25%"));
}

// Characters missing from the 8-bit code page are spelled in Latin before storing, or become ?
// when no spelling exists. The user gets one message listing each replaced character once, in
// order of appearance: ñ occurs in both fields but is named once.
TEST_F(FilmDetailEditorTest, LettersTheCodePageLacksAreSpelledInLatinAndNamedOnce) {
  editor->LoadFilmDetail(filmA);
  ui->edDesc->setText(QStringLiteral("Mañana 東京 ♥"));
  ui->edAltrTitle3->setText(QStringLiteral("Año"));
  editor->btnSaveChangesClick();
  const FilmValues v = ReadFilmValues(filmA);
  EXPECT_EQ(FromCp1250(v.desc), QStringLiteral("Manana dong jing ?"));
  EXPECT_EQ(FromCp1250(v.altrTitle3), QStringLiteral("Ano"));
  // The editor shows what was stored, and the user hears of it once.
  EXPECT_EQ(ui->edDesc->text(), QStringLiteral("Manana dong jing ?"));
  // The edit was refreshed from the stored text, so the replaced spelling is not a pending change.
  EXPECT_FALSE(editor->IsDirty());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_TRUE(dialogs.messages()[0].text.endsWith(QStringLiteral(": ñ東京♥"))) << dialogs.messages()[0].text.toStdString();

  editor->btnSaveChangesClick();  // nothing left to replace, nothing to tell
  EXPECT_EQ(dialogs.messages().size(), 1u);
}

// filmB's disc count is written to its parent and no num child is made on the film. filmC, loaded
// next, reads the same 5 from that shared node.
TEST_F(FilmDetailEditorTest, DiscCountOfACdSetIsTheMediums) {
  editor->LoadFilmDetail(filmB);
  ui->seNumOfCD->setValue(5);
  editor->btnSaveChangesClick();
  EXPECT_EQ(Value(filmB->Parent(), "num"), "5");
  EXPECT_EQ(FindChild(filmB, "num"), nullptr);
  editor->LoadFilmDetail(filmC);
  EXPECT_EQ(ui->seNumOfCD->value(), 5);
}

// Each change is made on a freshly loaded filmA, so the dirty flag it raises can only come from
// that one control. The bold save button is the visible form of the flag.
TEST_F(FilmDetailEditorTest, EveryEditingControlMarksTheEditorDirty) {
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"title", [&] { QTest::keyClicks(ui->edTitle, "x"); }},
      {"alt title", [&] { QTest::keyClicks(ui->edAltrTitle2, "x"); }},
      {"language", [&] { ui->cmbLang3->setCurrentIndex(0); }},
      {"director", [&] { QTest::keyClicks(ui->cmbRezie->lineEdit(), "x"); }},
      {"genre", [&] { Tick(ui->cmbGenre, QStringLiteral("Akce"), true); }},
      {"actors", [&] { Tick(ui->cmbHlActors, QStringLiteral("Herec 1"), false); }},
      {"time", [&] { ui->dtpTime->setTime(QTime(0, 45)); }},
      {"discs", [&] { ui->seNumOfCD->setValue(9); }},
      {"year", [&] { ui->edYear->setText(QStringLiteral("2000")); }},
      {"note", [&] { QTest::keyClicks(ui->edDesc, "x"); }},
      {"url", [&] { QTest::keyClicks(ui->edURL, "x"); }},
      {"source", [&] { ui->rgSourceItems[2]->click(); }},
      {"rating", [&] { ui->meHodnoceni->setText(QStringLiteral("10,00%")); }},
  };
  for (const auto& [name, change] : changes) {
    editor->LoadFilmDetail(filmA);
    ASSERT_FALSE(editor->IsDirty()) << name;
    change();
    EXPECT_TRUE(editor->IsDirty()) << name;
    EXPECT_TRUE(ui->btnSaveChanges->font().bold()) << name;
  }
  // Clearing the editor drops the pending change without saving it.
  editor->ClearFilmDetail();
  EXPECT_FALSE(editor->IsDirty());
}

// Each timer tick toggles the marker panel between red and the editor's window colour, but only
// while changes are pending. When clean, the panel rests on the window colour, and a save stops
// the blinking at the next tick.
TEST_F(FilmDetailEditorTest, BlinkingShapeFollowsTheDirtyState) {
  editor->LoadFilmDetail(filmA);
  auto colour = [&] { return ui->pnlBlik->palette().color(QPalette::Window); };
  const QColor resting = editor->palette().color(QPalette::Window);
  editor->tmrBlikingTimer();
  EXPECT_EQ(colour(), resting);
  ui->edDesc->setText(QStringLiteral("x"));
  editor->tmrBlikingTimer();
  EXPECT_EQ(colour(), QColor(Qt::red));
  editor->tmrBlikingTimer();
  EXPECT_EQ(colour(), resting);
  editor->tmrBlikingTimer();
  EXPECT_EQ(colour(), QColor(Qt::red));
  editor->btnSaveChangesClick();
  editor->tmrBlikingTimer();
  EXPECT_EQ(colour(), resting);
}

// With a dark palette, the tick-list edits take the window colour as their base and the star strip
// is painted over the button colour. The strip is 160 pixels wide and 85,50 % lights 137 columns,
// so the pixel at x=152 belongs to the unlit last star.
TEST_F(FilmDetailEditorTest, ADarkPaletteColoursEveryPart) {
  QPalette dark;
  for (const auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, QColor(0x35, 0x35, 0x35));
  dark.setColor(QPalette::Base, QColor(0x2A, 0x2A, 0x2A));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) dark.setColor(role, Qt::white);
  editor->setPalette(dark);
  editor->LoadFilmDetail(filmA);  // rated 85,50 %: the last star is unlit
  for (TCheckedComboBox* box : {ui->cmbGenre, ui->cmbHlActors})
    EXPECT_EQ(box->Edit()->palette().color(QPalette::Base), dark.color(QPalette::Window)) << box->objectName().toStdString();
  editor->tmrBlikingTimer();
  EXPECT_EQ(ui->pnlBlik->palette().color(QPalette::Window), dark.color(QPalette::Window));
  const QImage& stars = editor->RatingPicture();
  EXPECT_EQ(stars.pixelColor(8, 10), QColor(0xFF, 0xC8, 0x20));  // a lit star's middle
  EXPECT_LT(stars.pixelColor(152, 10).lightness(), 100);       // an unlit one stays dark
  EXPECT_EQ(stars.pixelColor(0, 0), dark.color(QPalette::Button));
}

// The group box shows & doubled so that Qt does not read it as a mnemonic, while TitleCaption and
// the list item keep a single ampersand.
TEST_F(FilmDetailEditorTest, AnAmpersandInTheTitleIsShownNotTakenAsAShortcut) {
  editor->LoadFilmDetail(filmA);
  ui->edTitle->setText(QStringLiteral("Tom & Jerry"));
  editor->edTitleExit();
  EXPECT_EQ(ui->gbTitles->title(), QStringLiteral("Tom && Jerry"));
  EXPECT_EQ(editor->TitleCaption(), QStringLiteral("Tom & Jerry"));
  EXPECT_EQ(listItem, QStringLiteral("Tom & Jerry"));
}

// With nothing changed, AskSaveChanges asks nothing and returns false. After a change it asks once
// and returns true: No discards the change, clears the flag, restores the stored title to the list
// and writes nothing; Yes saves.
TEST_F(FilmDetailEditorTest, SaveQuestion) {
  editor->LoadFilmDetail(filmA);
  EXPECT_FALSE(editor->AskSaveChanges());
  EXPECT_TRUE(dialogs.messages().empty());

  // No: the stored title comes back to the list, nothing is written.
  ui->edTitle->setText(QStringLiteral("Jiný"));
  editor->edTitleExit();
  EXPECT_EQ(listItem, QStringLiteral("Jiný"));
  EXPECT_EQ(ui->gbTitles->title(), QStringLiteral("Jiný"));
  dialogs.answer(DlgNo);
  EXPECT_TRUE(editor->AskSaveChanges());
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Chcete uložit změny?"));
  EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Dotaz"));
  EXPECT_EQ(dialogs.messages()[0].buttons, DlgYes | DlgNo);
  EXPECT_FALSE(editor->IsDirty());
  EXPECT_EQ(listItem, QStringLiteral("Film A"));
  EXPECT_EQ(Value(filmA, "name"), "Film A");
  EXPECT_EQ(databaseSaves, 0);

  // Yes saves.
  ui->edTitle->setText(QStringLiteral("Jiná"));
  dialogs.answer(DlgYes);
  EXPECT_TRUE(editor->AskSaveChanges());
  EXPECT_EQ(FromCp1250(Value(filmA, "name")), QStringLiteral("Jiná"));
  EXPECT_EQ(databaseSaves, 1);
  EXPECT_EQ(dialogs.unexpected(), 0);
}

// Escape and Return both save from the title edit. In the URL edit SaveIsDefault turns false, so
// Return there saves nothing. SetSaveDefault(false) stops Return from saving in the other edits as
// well.
TEST_F(FilmDetailEditorTest, EscapeSavesAndEnterSavesUnlessTheUrlEditHasTheFocus) {
  editor->LoadFilmDetail(filmA);
  Focus(ui->edTitle);
  QTest::keyClicks(ui->edTitle, " 2");
  QTest::keyClick(ui->edTitle, Qt::Key_Escape);
  EXPECT_EQ(Value(filmA, "name"), "Film A 2");

  QTest::keyClicks(ui->edTitle, "3");
  QTest::keyClick(ui->edTitle, Qt::Key_Return);
  EXPECT_EQ(Value(filmA, "name"), "Film A 23");
  // Two keys give two writes: Escape saved " 2", then Return saved the added "3".
  EXPECT_EQ(databaseSaves, 2);

  Focus(ui->edURL);
  EXPECT_FALSE(editor->SaveIsDefault());
  QTest::keyClicks(ui->edURL, "x");
  QTest::keyClick(ui->edURL, Qt::Key_Return);
  EXPECT_EQ(databaseSaves, 2);
  Focus(ui->edDesc);
  EXPECT_TRUE(editor->SaveIsDefault());

  editor->SetSaveDefault(false);  // a medium name is being edited
  QTest::keyClick(ui->edDesc, Qt::Key_Return);
  EXPECT_EQ(databaseSaves, 2);
}

// Return in a lookup combo trims the typed text, adds it once to the shared list, sorts it into
// every combo with the same tag and stores the list. Combos of another tag, such as cmbRezie, are
// untouched.
TEST_F(FilmDetailEditorTest, EnterAddsToTheListOfEveryComboOfTheSameTag) {
  editor->LoadFilmDetail(filmB);
  Focus(ui->cmbOrgLang);
  ASSERT_EQ(QApplication::focusWidget(), ui->cmbOrgLang);  // keys reach the combo, not its edit
  QTest::keyClicks(ui->cmbOrgLang, "  PL ");
  QTest::keyClick(ui->cmbOrgLang, Qt::Key_Return);
  for (QComboBox* c : {ui->cmbLang1, ui->cmbLang2, ui->cmbLang3, ui->cmbLang4, ui->cmbOrgLang,
                       ui->cmbSubLang})
    EXPECT_EQ(Items(c), QStringList({"CZ", "DE", "EN", "PL"})) << c->objectName().toStdString();
  EXPECT_EQ(Items(ui->cmbRezie), QStringList({"Režisér 1"}));
  EXPECT_EQ(Value(FindSection(store.Root(), "Combos")->FirstSection(), "data"), "CZ,DE,EN,PL");

  // Leaving does the same; a known entry in another case and a blank add nothing.
  Focus(ui->cmbRezie);
  // Moving the focus away commits the typed name without Return, and Novak sorts ahead of the
  // existing entry.
  QTest::keyClicks(ui->cmbRezie, "Novak");
  Focus(ui->cmbSubLang);
  EXPECT_EQ(Items(ui->cmbRezie), QStringList({"Novak", "Režisér 1"}));
  QTest::keyClicks(ui->cmbSubLang, "cz");
  QTest::keyClick(ui->cmbSubLang, Qt::Key_Return);
  // cz matches the CZ entry regardless of case, so the count stays at four.
  EXPECT_EQ(ui->cmbSubLang->count(), 4);
}

// Focus going to another window, a pop-up menu, the menu bar or a dialog must not commit the
// half-typed text, and the text must survive each of them. Only focus moving to another control
// commits it.
TEST_F(FilmDetailEditorTest, OnlyFocusMovingToAnotherControlCountsAsLeaving) {
  editor->LoadFilmDetail(filmB);
  const QStringList before = Items(ui->cmbOrgLang);
  QWidget otherProgram;
  otherProgram.resize(100, 100);
  QMenu popup;
  popup.addAction(QStringLiteral("x"));
  QDialog dialog(editor.get());
  // Each interrupts "Fre" half typed; the focus comes back to the box afterwards.
  const std::pair<const char*, std::function<void()>> interruptions[] = {
      {"another window", [&] {
         otherProgram.show();
         otherProgram.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&otherProgram));
         otherProgram.hide();
       }},
      {"a pop-up", [&] {
         popup.popup(ui->cmbOrgLang->mapToGlobal(QPoint(0, 0)));
         QApplication::processEvents();
         popup.hide();
       }},
      {"the menu bar's keyboard mode (Escape on a menu, or Alt)", [&] {
         QMenuBar bar(editor.get());
         bar.show();
         bar.setFocus(Qt::MenuBarFocusReason);
         ASSERT_EQ(QApplication::focusWidget(), &bar);
       }},
      {"a dialog", [&] {
         dialog.show();
         dialog.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
         dialog.hide();
       }},
  };
  Focus(ui->cmbOrgLang);
  QTest::keyClicks(ui->cmbOrgLang, "Fre");
  for (const auto& [name, interrupt] : interruptions) {
    interrupt();
    Focus(ui->cmbOrgLang);
    EXPECT_EQ(ui->cmbOrgLang->currentText(), QStringLiteral("Fre")) << name;
    EXPECT_EQ(Items(ui->cmbOrgLang), before) << name;
    EXPECT_EQ(Items(ui->cmbLang1), before) << name;
  }
  // Finished and left for another control: one entry, the whole word.
  QTest::keyClick(ui->cmbOrgLang, Qt::Key_End);
  // End puts the cursor after Fre, so the typed nch completes the word French.
  QTest::keyClicks(ui->cmbOrgLang, "nch");
  Focus(ui->edYear);
  EXPECT_EQ(Items(ui->cmbLang1), QStringList({"CZ", "DE", "EN", "French"}));
  EXPECT_EQ(Value(FindCombo("lang"), "data"), "CZ,DE,EN,French");
}

// Ctrl+Delete asks before removing the shown entry, and No leaves the list alone. Yes removes the
// entry from every language box, clears this one and stores the shorter list, but films holding
// the value keep it.
TEST_F(FilmDetailEditorTest, CtrlDeleteRemovesFromEveryLanguageComboButNotFromFilms) {
  editor->LoadFilmDetail(filmA);
  Focus(ui->cmbLang2);  // shows EN
  dialogs.answer(DlgNo);
  QTest::keyClick(ui->cmbLang2, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Přejete si smazat položku \"EN\" ze seznamu ?"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Question);
  EXPECT_EQ(ui->cmbLang4->count(), 4);  // CZ, DE, EN and the film's XX

  dialogs.answer(DlgYes);
  QTest::keyClick(ui->cmbLang2, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(ui->cmbLang2->currentText(), QString());
  for (QComboBox* c : {ui->cmbLang1, ui->cmbLang3, ui->cmbLang4, ui->cmbOrgLang, ui->cmbSubLang})
    EXPECT_EQ(Items(c), QStringList({"CZ", "DE", "XX"})) << c->objectName().toStdString();
  EXPECT_EQ(Value(FindSection(store.Root(), "Combos")->FirstSection(), "data"), "CZ,DE,XX");
  EXPECT_EQ(Value(filmA, "lang2"), "EN");
  EXPECT_EQ(Value(filmA, "orglang"), "EN");
}

// SaveLookupLists writes the four lists into the target storage in the order lang, rezie, genre,
// actors, replacing the genre record already there. LoadLookupLists reads whichever lists exist:
// here " A ,B" with a trailing CR LF gives the items "A " and "B", and the missing lang list
// leaves its boxes empty.
TEST_F(FilmDetailEditorTest, SaveLookupListsMakesTheFourRecords) {
  TDtStorage bare;
  ASSERT_TRUE(bare.ParseBuffer("<root><Combos><Combo name=\"genre\" data=\"x\"/></Combos></root>"));
  editor->LoadFilmDetail(filmA);
  editor->SaveLookupLists(bare);
  std::vector<std::string> lines;
  for (const TDtNode* c : FindSection(bare.Root(), "Combos")->Sections())
    lines.push_back(RecordValue(c, "name") + "=" + RecordValue(c, "data"));
  EXPECT_EQ(lines, (std::vector<std::string>{"lang=CZ,DE,EN,XX", "rezie=Re\x9Eis\xE9r 1",
                                             "genre=Akce,Drama,Komedie,Western", "actors=Herec 1,Herec 2,Herec 3"}));
  // A missing list leaves its combos empty, the others load.
  TDtStorage partial;
  ASSERT_TRUE(partial.ParseBuffer("<root><Combos><Combo name=\"rezie\" data=\" A ,B\r\n\"/></Combos></root>"));
  editor->LoadLookupLists(partial);
  EXPECT_EQ(ui->cmbLang1->count(), 0);
  EXPECT_EQ(Items(ui->cmbRezie), QStringList({"A ", "B"}));
}

// The tick-list edit takes typed names. Return ticks the entry that completion filled in. An
// unknown name is added to the list, stored and ticked. Escape drops the typed text. Afterwards
// the edit shows the ticked names and is read-only again.
TEST_F(FilmDetailEditorTest, TypingANameIntoATickListTicksOrAddsIt) {
  editor->LoadFilmDetail(filmB);
  QLineEdit* edit = ui->cmbGenre->Edit();
  Focus(edit);
  QTest::keyClicks(edit, "ko");  // completed from the list
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Komedie"));
  EXPECT_EQ(edit->text(), QStringLiteral("Komedie"));
  QTest::keyClicks(edit, "Krimi");  // no such entry: added through the lookup rule
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Komedie,Krimi"));
  EXPECT_EQ(Value(FindCombo(), "data"), "Akce,Drama,Komedie,Krimi");
  QTest::keyClicks(edit, "Western");
  QTest::keyClick(edit, Qt::Key_Escape);  // dropped
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Komedie,Krimi"));
  EXPECT_EQ(edit->text(), QStringLiteral("Komedie,Krimi"));
  EXPECT_TRUE(edit->isReadOnly());
  EXPECT_TRUE(editor->IsDirty());
}

TEST_F(FilmDetailEditorTest, TitleRowsAndSwapButtonsSayWhatTheyAre) {
  const std::pair<QWidget*, QString> cases[] = {
      {ui->edTitle, QStringLiteral("Název filmu; podle něj se řadí seznam filmů")},
      {ui->edAltrTitle2, QStringLiteral("2. alternativní název")},
      {ui->sbChange1, QStringLiteral("Prohodit názvy: název filmu ⇅ 1. alternativní název")},
      {ui->sbChange3, QStringLiteral("Prohodit názvy: 2. alternativní název ⇅ 3. alternativní název")},
  };
  // Each title row's tool tip names the row, and each swap button's tool tip names the two rows it
  // exchanges.
  for (const auto& [widget, tip] : cases) EXPECT_EQ(widget->toolTip(), tip) << widget->objectName().toStdString();
}

// The focused tick list chooses the prompt. Added text is trimmed, stored and ticked; an existing
// entry is only ticked; a blank answer adds nothing. Remove warns, then deletes every ticked entry
// from the list and the stored data. A cancelled input changes no tick.
TEST_F(FilmDetailEditorTest, TickListMenuAddsAndRemoves) {
  editor->LoadFilmDetail(filmB);
  Focus(ui->cmbGenre->Edit());
  dialogs.answerInput(QStringLiteral("  Sci-fi "));
  editor->PopCombosAdd();
  ASSERT_EQ(dialogs.inputs().size(), 1u);
  EXPECT_EQ(dialogs.inputs()[0].caption, QStringLiteral("Přidat..."));
  EXPECT_EQ(dialogs.inputs()[0].prompt, QStringLiteral("Přidat žánr"));
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Sci-fi"));
  EXPECT_EQ(Value(FindCombo(), "data"), "Akce,Drama,Komedie,Sci-fi");

  dialogs.answerInput(QStringLiteral("Akce"));
  editor->PopCombosAdd();
  EXPECT_EQ(ui->cmbGenre->Text(), QStringLiteral("Sci-fi,Akce"));
  dialogs.answerInput(QStringLiteral("   "));
  editor->PopCombosAdd();
  EXPECT_EQ(ui->cmbGenre->Count(), 4);

  dialogs.answer(DlgYes);
  editor->PopCombosRemove();
  ASSERT_EQ(dialogs.messages().size(), 1u);
  EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("Smazat položku/y \"Sci-fi,Akce\" ze seznamu ?"));
  EXPECT_EQ(dialogs.messages()[0].kind, DlgKind::Warning);
  EXPECT_EQ(ui->cmbGenre->Items(), QStringList({"Drama", "Komedie"}));
  EXPECT_EQ(ui->cmbGenre->Text(), QString());
  EXPECT_EQ(Value(FindCombo(), "data"), "Drama,Komedie");

  Focus(ui->cmbHlActors->Edit());
  dialogs.answerInput(std::nullopt);
  editor->PopCombosAdd();
  EXPECT_EQ(dialogs.inputs().back().prompt, QStringLiteral("Přidat hl. herce"));
  EXPECT_EQ(ui->cmbHlActors->Text(), QString());
}

}  // namespace

namespace {

// The editor sits in a window beside a list, so Escape anywhere in that window saves, except while
// the list's in-place item editor is open, when Escape only closes that edit.
TEST_F(FilmDetailEditorTest, EscapeAnywhereInTheWindowSavesButNotWhileAListItemIsEdited) {
  QWidget window;
  auto* list = new QListWidget(&window);
  auto* item = new QListWidgetItem(QStringLiteral("DVD 001"), list);
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  auto* layout = new QHBoxLayout(&window);
  layout->addWidget(list);
  layout->addWidget(editor.get());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  editor->LoadFilmDetail(filmA);
  ui->edDesc->setText(QStringLiteral("změna"));

  Focus(list);
  list->editItem(item);
  QApplication::processEvents();
  // The item editor that Qt opens takes the focus, which is how it is found here.
  QWidget* nameEditor = QApplication::focusWidget();
  ASSERT_NE(nameEditor, list);
  QTest::keyClick(nameEditor, Qt::Key_Escape);
  EXPECT_EQ(databaseSaves, 0);
  EXPECT_TRUE(editor->IsDirty());

  Focus(list);
  QTest::keyClick(list, Qt::Key_Escape);
  EXPECT_EQ(databaseSaves, 1);
  EXPECT_EQ(FromCp1250(Value(filmA, "desc")), QStringLiteral("změna"));
  // The window's layout made it the editor's parent, so the editor is detached first; otherwise
  // the window's destructor would delete the editor the fixture still owns.
  editor->setParent(nullptr);
}

}  // namespace
