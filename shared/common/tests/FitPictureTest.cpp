/*
 * Checks the picture-fitting arithmetic against a table of inside and cover fits and its refusal
 * of empty pictures or negative results. It also checks that fitting into a label replaces the
 * label's pixmap while the label keeps its own size.
 */
#include "FitPicture.h"

#include "TestApp.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(FitPictureSize, CoverAndFitTable) {
  struct Case { QSize picture, box; int mode; QSize expected; };
  // 400x600 inside 174x253 is limited by height: 400*253/600 = 168.7, which gives 169. Cover is
  // limited by width: 600*174/400 = 261.
  const Case cases[] = {
      {{400, 600}, {174, 253}, fitInside, {169, 253}},
      {{400, 600}, {174, 253}, fitCover, {174, 261}},
      {{600, 400}, {174, 253}, fitInside, {174, 116}},
      {{600, 400}, {174, 253}, fitCover, {380, 253}},
      {{100, 100}, {50, 50}, fitInside, {50, 50}},
      // Halves go to the even neighbour: 7.5 -> 8, 4.5 -> 4, 2.5 -> 2.
      {{2, 5}, {3, 1}, fitCover, {3, 8}},
      {{2, 1}, {9, 1}, fitCover, {9, 4}},
      {{1, 2}, {9, 5}, fitInside, {2, 5}},
  };
  for (const Case& c : cases) {
    const auto got = FitPictureSize(c.picture, c.box, c.mode);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.expected) << c.picture.width() << "x" << c.picture.height() << " mode " << c.mode;
  }
}

TEST(FitPictureSize, EmptyPictureOrNegativeResultChangesNothing) {
  // A zero-width picture has no scale, and a negative box gives a negative size, so both return no
  // value.
  EXPECT_FALSE(FitPictureSize({0, 10}, {10, 10}, fitCover));
  EXPECT_FALSE(FitPictureSize({10, 10}, {-5, 10}, fitInside));
}

TEST(FitPictureIntoImage, ReplacesThePictureNotTheBox) {
  EnsureTestApp();
  QLabel label;
  label.resize(174, 253);
  QImage picture(400, 600, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(FitPictureIntoImage(picture, &label, fitInside));
  // 169x253 is the same fit as the first table case.
  EXPECT_EQ(label.pixmap().size(), QSize(169, 253));
  EXPECT_EQ(label.size(), QSize(174, 253));
}

}  // namespace
