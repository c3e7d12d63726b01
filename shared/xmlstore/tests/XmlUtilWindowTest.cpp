// Window placement stored in the store, through a scripted geometry, for
// both editions.

#include "XmlUtilAdv.h"
#include "XmlUtilLd.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

namespace {

// Answers every geometry query from its public fields and records each SetPlacement and MoveTo
// call, so tests can check what a load applied. The default bounds (left 50, top 100, 400 by 300)
// and the normal rectangle's edges (50, 100, 450, 400) describe the same window.
class FakeWindow : public IWindowGeometry {
public:
    int desktopWidth = 1000, desktopHeight = 1000;
    TWindowBounds bounds{50, 100, 400, 300};
    TWindowPlacement placement{{50, 100, 450, 400}, 0, kShowNormal};
    bool visible = true, mainWindow = false;
    std::vector<TWindowPlacement> placed;
    std::vector<std::pair<int, int>> moves;

    int DesktopWidth() const override { return desktopWidth; }
    int DesktopHeight() const override { return desktopHeight; }
    TWindowBounds Bounds() const override { return bounds; }
    TWindowPlacement Placement() const override { return placement; }
    void SetPlacement(const TWindowPlacement& p) override { placed.push_back(p); }
    void MoveTo(int left, int top) override { moves.emplace_back(left, top); }
    bool IsVisible() const override { return visible; }
    bool IsMainWindow() const override { return mainWindow; }
};

class WindowPosTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = st.OpenSection("root");
        st.CloseAllSections();
    }
    std::string Stored(const char* path) { return XmlReadPathStr(root, path, "<none>", false); }
    void Store(const char* path, const char* text) { XmlWritePath(root, path, TXmlVariant(text)); }
    TDtStorage st;
    TDtNode* root = nullptr;
    FakeWindow window;
};

// The text is pixels divided by desktop size, written with a point and cut to six characters. For
// example, 123456/1000000 gives 0.123456, which is cut to "0.1234", and -123/10000 gives -0.0123,
// cut to "-0.012". A zero desktop gives "0".
TEST(FractionTextTest, FormatsWithAPointAndCutsToSixCharacters)
{
    struct Case {
        int pixels, desktop;
        const char* text;
    };
    const Case cases[] = {
        {100, 1000, "0.1"}, {123456, 1000000, "0.1234"}, {0, 800, "0"}, {-123, 10000, "-0.012"},
        {1500, 1000, "1.5"}, {1, 3, "0.3333"}, {5, 0, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xmlwindow::FractionText(c.pixels, c.desktop), c.text) << c.pixels << "/" << c.desktop;
}

// On the 1000 by 1000 desktop, top 250 gives "0.25" and left 100 gives "0.1". The right and bottom
// edges are stored as plain pixels.
TEST_F(WindowPosTest, SaveStoresFractionsEdgesFlagsAndShowCommandUnderThePath)
{
    window.placement = {{100, 250, 900, 700}, kPlaceRestoreToMaximized, kShowMaximized};
    XmlSaveWindowPos(&window, root, "Options\\Win", false);
    EXPECT_EQ(Stored("Options\\Win\\top"), "0.25");
    EXPECT_EQ(Stored("Options\\Win\\left"), "0.1");
    // width and height hold the right and bottom edges.
    EXPECT_EQ(Stored("Options\\Win\\width"), "900");
    EXPECT_EQ(Stored("Options\\Win\\height"), "700");
    EXPECT_EQ(Stored("Options\\Win\\Window_Flags"), "2");
    EXPECT_EQ(Stored("Options\\Win\\Window_ShowCmd"), "3");
}

// With the position-only flag set and an empty path, top (100/1000) and left (50/1000) go into
// root itself, and nothing else is written.
TEST_F(WindowPosTest, SavePositionOnlyStoresTopAndLeftInTheSectionItself)
{
    XmlSaveWindowPos(&window, root, "", true);
    EXPECT_EQ(Stored("top"), "0.1");
    EXPECT_EQ(Stored("left"), "0.05");
    EXPECT_EQ(Stored("width"), "<none>");
    EXPECT_EQ(Stored("Window_ShowCmd"), "<none>");

    // A null window or a null section writes nothing, so no section "x" appears.
    XmlSaveWindowPos(nullptr, root, "x", true);
    XmlSaveWindowPos(&window, nullptr, "x", true);
    EXPECT_EQ(FindSection(root, "x"), nullptr);
}

// On a 1200 by 800 desktop, a stored value of 1 or less is a fraction of that desktop: 0.1 × 800
// gives 80, and -0.012 × 1200 = -14.4 is truncated to -14. A value above 1 or a missing value
// keeps the window's current top and left. Each case must move the window exactly once and never
// call SetPlacement.
TEST_F(WindowPosTest, PositionsAreFractionsOfTheDesktopTheyAreRestoredOn)
{
    struct Case {
        const char* top;   // nullptr: not stored
        const char* left;
        int expectTop, expectLeft;
    };
    const Case cases[] = {
        {"0.1", "0.5", 80, 600},     // a 1000-high window position on an 800-high desktop
        {"150", "2", 100, 50},       // above 1: ignored, the window keeps its place
        {nullptr, nullptr, 100, 50}, // missing: kept
        {"0", "-0.012", 0, -14},     // left of the screen edge by 1.2 % of its width
        {"1", "1", 800, 1200},
    };
    window.desktopWidth = 1200;
    window.desktopHeight = 800;
    for (const Case& c : cases) {
        TDtStorage local;
        TDtNode* section = local.OpenSection("main");
        if (c.top)
            local.SetValue(section, "top", c.top);
        if (c.left)
            local.SetValue(section, "left", c.left);
        window.moves.clear();
        TWindowBounds rect;
        XmlLoadWindowPos(&window, section, "", rect, true, true);
        EXPECT_EQ(rect, (TWindowBounds{c.expectLeft, c.expectTop, 400, 300})) << (c.top ? c.top : "-");
        ASSERT_EQ(window.moves.size(), 1u);
        EXPECT_EQ(window.moves[0], std::make_pair(c.expectLeft, c.expectTop));
        EXPECT_TRUE(window.placed.empty());
    }
}

// Stored edges above 1 are pixels, so a width of 1024 is kept. A height of 0.5 is a fraction,
// giving 0.5 × 1000 = 500. Top and left are missing, so they stay 50 and 100. With both flags
// false, nothing is applied to the window.
TEST_F(WindowPosTest, EdgesAbove1ArePixelsAndOthersFractions)
{
    Store("w\\width", "1024");
    Store("w\\height", "0.5");
    TWindowBounds rect;
    XmlLoadWindowPos(&window, root, "w", rect, false, false);
    EXPECT_EQ(rect, (TWindowBounds{50, 100, 1024, 500}));
    EXPECT_TRUE(window.placed.empty());
    EXPECT_TRUE(window.moves.empty());
}

// The bounds are set to match the placement, so a save followed by a load finds no difference and
// SetPlacement is not called.
TEST_F(WindowPosTest, ApplySetsThePlacementOnlyWhenSomethingDiffers)
{
    // What was saved from a window reads back as that window: nothing to do.
    window.bounds = {50, 100, 450, 400};
    XmlSaveWindowPos(&window, root, "w", false);
    TWindowBounds rect;
    XmlLoadWindowPos(&window, root, "w", rect, true, false);
    EXPECT_EQ(rect, window.bounds);
    EXPECT_TRUE(window.placed.empty());

    // A different show command alone is a difference.
    Store("w\\Window_ShowCmd", "3");
    Store("w\\Window_Flags", "2");
    XmlLoadWindowPos(&window, root, "w", rect, true, false);
    ASSERT_EQ(window.placed.size(), 1u);
    // The placement applied keeps the same normal rectangle and takes the stored flags 2 and show
    // command 3, which is kShowMaximized.
    EXPECT_EQ(window.placed[0], (TWindowPlacement{{50, 100, 450, 400}, 2, kShowMaximized}));
}

// The stored show command is 1, yet only a window that is both hidden and not the main window gets
// kShowHide. A visible window, or the main window, gets kShowNormal.
TEST_F(WindowPosTest, AHiddenToolWindowIsPlacedWithoutBeingShown)
{
    Store("w\\top", "0.2");
    Store("w\\Window_ShowCmd", "1");
    struct Case {
        bool visible, mainWindow;
        int show;
    };
    for (const Case& c : {Case{false, false, kShowHide}, Case{false, true, kShowNormal}, Case{true, false, kShowNormal}}) {
        window.visible = c.visible;
        window.mainWindow = c.mainWindow;
        window.placed.clear();
        TWindowBounds rect;
        XmlLoadWindowPos(&window, root, "w", rect, true, false);
        ASSERT_EQ(window.placed.size(), 1u);
        EXPECT_EQ(window.placed[0].ShowCmd, c.show);
        EXPECT_EQ(window.placed[0].Normal, (TWindowRect{50, 200, 400, 300}));
    }
}

// The position is saved on 1000 by 1000: left 200 gives 0.2 and top 100 gives 0.1. Loading on 2000
// by 500 gives left 0.2 × 2000 = 400 and top 0.1 × 500 = 50.
TEST_F(WindowPosTest, ASaveReadsBackOnAnotherDesktopInProportion)
{
    window.placement = {{200, 100, 700, 600}, 0, kShowNormal};
    XmlSaveWindowPos(&window, root, "main", true);
    window.desktopWidth = 2000;
    window.desktopHeight = 500;
    TWindowBounds rect;
    XmlLoadWindowPos(&window, root, "main", rect, false, true);
    EXPECT_EQ(rect.Left, 400);
    EXPECT_EQ(rect.Top, 50);
}

// Without a window there is no desktop to scale by, so the fraction top reads as 0 while the pixel
// width 640 comes back. Every field of the rect is overwritten, including the untouched ones,
// which become 0.
TEST_F(WindowPosTest, WithoutAWindowOnlyStoredPixelsComeBack)
{
    Store("w\\top", "0.5");
    Store("w\\width", "640");
    TWindowBounds rect{1, 2, 3, 4};
    XmlLoadWindowPos(nullptr, root, "w", rect, true, false);
    EXPECT_EQ(rect, (TWindowBounds{0, 0, 640, 0}));
}

// This edition takes the storage and the section directly instead of a path. It saves the right
// edge 450 under "width".
TEST_F(WindowPosTest, LayoutdeskEditionSkipsEmptyValuesAndAppliesWithoutComparing)
{
    TDtNode* main = st.AddSection(root, "main");
    st.CloseAllSections();
    LdXml::XmlSaveWindowPos(&window, st, main, false);
    EXPECT_EQ(XmlReadStr(main, "width", ""), "450");

    st.SetValue(main, "top", "");
    TWindowBounds rect;
    LdXml::XmlLoadWindowPos(&window, st, main, rect, true, false);
    // An empty top keeps the window's top; the path edition reads it as 0.
    EXPECT_EQ(rect.Top, 100);
    ASSERT_EQ(window.placed.size(), 1u);  // applied although nothing differs
    // The path edition, reading the same empty top, gives 0 instead.
    XmlLoadWindowPos(&window, main, "", rect, false, false);
    EXPECT_EQ(rect.Top, 0);

    // A section of another storage is nothing stored.
    TDtStorage other;
    TDtNode* foreign = other.OpenSection("main");
    other.SetValue(foreign, "top", "0.5");
    // The section belongs to `other`, not `st`, so its top of 0.5 is ignored and the window's top
    // 100 stays.
    LdXml::XmlLoadWindowPos(&window, st, foreign, rect, false, true);
    EXPECT_EQ(rect.Top, 100);
}

} // namespace
