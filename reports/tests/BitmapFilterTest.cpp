/*
 * Tests the bitmap filter helpers on tiny grey grids with hand-worked expected values: box
 * smoothing, nearest-pixel resizing and colour filters, then TBitmapFilter's Execute checks and
 * its control bindings. Grid sets all three channels to one value, so Red reads the grey level.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSlider>
#include <QTemporaryDir>

#include "BitmapFilter.h"
#include "PictureImage.h"
#include "../../shared/common/tests/TestApp.h"

namespace {

// Fills row by row, left to right; the list must hold at least w * h values.
QImage Grid(int w, int h, std::initializer_list<int> values) {
  QImage image(w, h, QImage::Format_RGB888);
  auto it = values.begin();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x, ++it) image.setPixel(x, y, qRgb(*it, *it, *it));
  return image;
}

int Red(const QImage& image, int x, int y) { return qRed(image.pixel(x, y)); }

}  // namespace

TEST(BitmapFilter, SmoothingAveragesTheBoxBelowAndRight) {
  const QImage source = Grid(3, 3, {0, 30, 60, 90, 120, 150, 180, 210, 240});
  const QImage box2 = SmoothBitmap(source, 2);
  // Box 2 at the corner: (0 + 30 + 90 + 120) / 4 = 240 / 4 = 60.
  EXPECT_EQ(Red(box2, 0, 0), (0 + 30 + 90 + 120) / 4);
  // Past the right edge the last column repeats.
  EXPECT_EQ(Red(box2, 2, 0), (60 + 60 + 150 + 150) / 4);
  // The bottom row has no rows below: d = 1 leaves it.
  EXPECT_EQ(Red(box2, 1, 2), 210);
  const QImage box3 = SmoothBitmap(source, 3);
  // From the corner a 3 box covers the whole grid: 1080 / 9 = 120.
  EXPECT_EQ(Red(box3, 0, 0), (0 + 30 + 60 + 90 + 120 + 150 + 180 + 210 + 240) / 9);
  // Second row: only two rows left, so a 2 x 2 box; truncated division.
  EXPECT_EQ(Red(box3, 1, 1), (120 + 150 + 210 + 240) / 4);
  // A box size of 1 returns the picture unchanged.
  EXPECT_EQ(SmoothBitmap(source, 1), source);
  EXPECT_EQ(AntiAliasBoxSize(aaTriline), 3);
}

TEST(BitmapFilter, ResizeTakesTheNearestSourcePixel) {
  const QImage source = Grid(2, 2, {10, 20, 30, 40});
  const QImage big = ResizeBitmap(source, 4, 4);
  ASSERT_EQ(big.size(), QSize(4, 4));
  // Column c reads R(c / 2): 0, 0 (0.5 to even), 1, 2 -> limited to 1.
  EXPECT_EQ(Red(big, 0, 0), 10);
  EXPECT_EQ(Red(big, 1, 0), 10);
  EXPECT_EQ(Red(big, 2, 0), 20);
  EXPECT_EQ(Red(big, 3, 3), 40);
  // A zero width is refused by throwing.
  EXPECT_THROW(ResizeBitmap(source, 0, 4), EBitmapFilterError);
}

TEST(BitmapFilter, ColourFilters) {
  QImage image(1, 1, QImage::Format_RGB888);
  // Each case runs one filter on a single pixel; where a channel would pass 255 the expected value
  // is 255.
  const struct {
    QRgb in;
    TColorFilter filter;
    int depth;
    QRgb out;
  } cases[] = {
      {qRgb(30, 60, 91), fGreyscale, 0, qRgb(60, 60, 60)},
      {qRgb(30, 60, 90), fSepia, 0, qRgb(128, 94, 60)},
      {qRgb(200, 200, 200), fSepia, 0, qRgb(255, 234, 200)},
      {qRgb(230, 230, 230), fSepia, 0, qRgb(255, 255, 230)},
      {qRgb(30, 60, 90), fVariableSepia, 20, qRgb(100, 80, 60)},
      {qRgb(240, 240, 240), fVariableSepia, 20, qRgb(255, 255, 240)},
      {qRgb(1, 2, 3), fNone, 0, qRgb(1, 2, 3)},
  };
  for (const auto& c : cases) {
    image.setPixel(0, 0, c.in);
    ApplyColorFilter(image, c.filter, c.depth);
    // A failing case prints its filter.
    EXPECT_EQ(image.pixel(0, 0), c.out) << c.filter;
  }
  // A 32-bit RGB image is refused with an exception.
  QImage wide(1, 1, QImage::Format_RGB32);
  EXPECT_THROW(ApplyColorFilter(wide, fGreyscale, 0), EBitmapFilterError);
}

// Errors come in the order Execute checks them: missing InFile, missing file, wrong extension,
// then a missing bitmap or image for the chosen ProcessedObject. message gives an empty string
// when nothing is thrown.
TEST(BitmapFilter, ExecuteChecksItsSourceAndWritesFiles) {
  EnsureTestApp();
  QTemporaryDir dir;
  const auto message = [](TBitmapFilter& f) -> std::string {
    try {
      f.Execute();
    } catch (const EBitmapFilterError& e) {
      return e.what();
    }
    return {};
  };
  TBitmapFilter filter;
  EXPECT_EQ(message(filter), "You have to specify InFile");
  filter.InFile = dir.filePath("none.bmp");
  EXPECT_EQ(message(filter), "The file you specified doesn't exist!");
  QImage(4, 4, QImage::Format_RGB32).save(dir.filePath("a.png"));
  filter.InFile = dir.filePath("a.png");
  EXPECT_EQ(message(filter), "TBitmapFilter can handle only .jpg or .bmp files");
  filter.ProcessedObject = poBitmap;
  EXPECT_EQ(message(filter), "No bitmap was specified!");
  filter.ProcessedObject = poImage;
  EXPECT_EQ(message(filter), "No image was specified!");

  QImage source(8, 6, QImage::Format_RGB32);
  source.fill(qRgb(90, 30, 0));
  source.save(dir.filePath("in.bmp"));
  TBitmapFilter file;
  file.InFile = dir.filePath("in.bmp");
  file.OutFile = dir.filePath("out.bmp");
  file.OutWidth = 4;
  file.OutHeight = 3;
  file.Filter = fGreyscale;
  EXPECT_EQ(message(file), "");
  const QImage out(dir.filePath("out.bmp"));
  EXPECT_EQ(out.size(), QSize(4, 3));
  // Greyscale is the truncated mean: (90 + 30 + 0) / 3 = 40, and (30 + 60 + 91) / 3 gives 60 in
  // the case table.
  EXPECT_EQ(out.pixel(1, 1), qRgb(40, 40, 40));

  // The image mode keeps the picture's size whatever OutWidth says.
  TPictureImage image;
  image.SetPicture(source);
  TBitmapFilter onImage;
  onImage.ProcessedObject = poImage;
  onImage.Image = &image;
  onImage.OutWidth = 2;
  EXPECT_EQ(message(onImage), "");
  EXPECT_EQ(image.Picture().size(), QSize(8, 6));
}

TEST(BitmapFilter, BindsItsControls) {
  EnsureTestApp();
  TBitmapFilter filter;
  QComboBox combo;
  QSlider slider;
  filter.SetComboBox(&combo);
  filter.SetDepthTrackBar(&slider);
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.currentText(), QStringLiteral("None"));
  EXPECT_EQ(slider.maximum(), 120);
  EXPECT_EQ(slider.value(), 20);
  // Changing the controls writes straight back to Filter and Depth; index 3 is the variable sepia.
  combo.setCurrentIndex(3);
  slider.setValue(55);
  EXPECT_EQ(filter.Filter, fVariableSepia);
  EXPECT_EQ(filter.Depth, 55);
}
