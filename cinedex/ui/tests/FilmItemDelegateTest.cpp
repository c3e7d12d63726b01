/*
 * Checks that the film list delegate draws a film bold when its num value marks it as spread over
 * several discs. Each row is painted into a white image, and the dark pixels right of the icon box
 * are counted. A bold row must carry more than 15% extra ink.
 */
#include "BrowserItems.h"
#include "MediaBrowser.h"

#include "XmlDsq4.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <gtest/gtest.h>

using namespace cinedex;

namespace {

// Dark pixels of one painted row: bold text has clearly more of them.
int InkOfRow(const TDtNode* film) {
  // Only creates an application when none exists yet, with static arguments that outlive it.
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char name[] = "cinedex_ui_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
  }
  QListWidget list;
  auto* item = new QListWidgetItem("Expres do Ostravy");
  // The delegate finds the record through RecordRole, where the node pointer is stored as a
  // quintptr.
  item->setData(RecordRole, QVariant::fromValue(reinterpret_cast<quintptr>(film)));
  list.addItem(item);
  FilmItemDelegate delegate;
  QStyleOptionViewItem option;
  option.initFrom(&list);
  option.font = list.font();
  // The image is exactly one row high and 300 pixels wide, and the icon box is taken as h wide
  // plus a 4-pixel gap.
  const int h = FilmItemDelegate::RowHeight(option.font);
  option.rect = QRect(0, 0, 300, h);
  option.state = QStyle::State_Enabled;
  QImage image(300, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  delegate.paint(&painter, option, list.model()->index(0, 0));
  painter.end();
  int ink = 0;
  // Right of the icon box only.
  for (int y = 0; y < h; ++y)
    for (int x = h + 4; x < 300; ++x)
      if (qGray(image.pixel(x, y)) < 128) ++ink;
  return ink;
}

TEST(FilmItemDelegate, FilmOnSeveralDiscsIsBold) {
  TDtStorage store;
  TDtNode* medium = store.OpenSection("Medium");
  store.CloseAllSections();
  // Every film is added to the same medium. A missing num leaves the value absent rather than
  // empty.
  auto film = [&](const char* num) {
    TDtNode* f = store.AddSection(medium, "Movie");
    if (num) store.SetValue(f, "num", num);
    store.CloseAllSections();
    return f;
  };
  const int plain = InkOfRow(film(nullptr));
  ASSERT_GT(plain, 0);
  EXPECT_GT(InkOfRow(film("2")), plain * 1.15);
  // "1", "0" and the non-number "x2" must all paint as plainly as a film with no num.
  for (const char* num : {"1", "0", "x2"}) EXPECT_EQ(InkOfRow(film(num)), plain) << num;
}

}  // namespace
