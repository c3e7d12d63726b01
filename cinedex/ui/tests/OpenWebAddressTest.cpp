// Addresses from a catalogue or a page reach the desktop's URL handler only
// as web addresses: the donation heart and the URL fields share the rule.

#include "DonationPicture.h"
#include "MediaOperationsFixture.h"
#include "OpenWebAddress.h"

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

namespace {

// Registers itself as the handler for these schemes, so QDesktopServices hands such addresses to
// open() instead of the desktop. The destructor unregisters them so no later test calls into a
// destroyed recorder.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  UrlRecorder() {
    for (const char* scheme : {"http", "https", "file", "javascript", "smb"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
  }
  ~UrlRecorder() override {
    for (const char* scheme : {"http", "https", "file", "javascript", "smb"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url) { opened << url; }
};

// Each address is tried twice: by clicking the donation heart, and by calling OpenWebAddress
// directly. Its return value must say whether anything was handed on.
TEST(OpenWebAddress, OnlyWebAddressesReachTheUrlHandler) {
  MediaTestApp();
  UrlRecorder recorder;
  struct Case {
    const char* page;
    const char* opened;  // nullptr: nothing is handed on
  };
  for (const Case& c : {Case{"file:///etc/passwd", nullptr}, Case{"javascript:alert(1)", nullptr},
                        Case{"smb://server/share", nullptr}, Case{"/etc/passwd", nullptr},
                        Case{"https://www.example.org/donate", "https://www.example.org/donate"},
                        Case{" http://example.org/a ", "http://example.org/a"}}) {
    SCOPED_TRACE(c.page);
    recorder.opened.clear();
    // The heart reads its address from the lambda at click time; the click is at the middle of its
    // 20 by 18 area.
    cinedex::DonationPicture heart([&] { return QString::fromLatin1(c.page); });
    heart.resize(20, 18);
    heart.show();
    QTest::mouseClick(&heart, Qt::LeftButton, {}, QPoint(10, 9));
    if (c.opened) {
      ASSERT_EQ(recorder.opened.size(), 1);
      EXPECT_EQ(recorder.opened[0].toString(), QString::fromLatin1(c.opened));
    } else {
      EXPECT_TRUE(recorder.opened.isEmpty());
    }
    EXPECT_EQ(OpenWebAddress(QString::fromLatin1(c.page)), c.opened != nullptr);
  }
}

}  // namespace

#include "OpenWebAddressTest.moc"
