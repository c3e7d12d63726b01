#pragma once
// Window placement kept in the store, written against a small geometry
// interface so that the arithmetic runs without a window. A GUI adaptor
// implements IWindowGeometry for its window class.

#include <cstdint>
#include <string>
#include <string_view>

struct TDtNode;

// Show commands and placement flags as the files store them.
enum : int { kShowHide = 0, kShowNormal = 1, kShowMinimized = 2, kShowMaximized = 3 };
enum : uint32_t { kPlaceSetMinPosition = 1, kPlaceRestoreToMaximized = 2 };

// A rectangle by its edges.
struct TWindowRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TWindowRect&) const = default;
};

// Left, top, width and height, as a load returns them.
struct TWindowBounds {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TWindowBounds&) const = default;
};

struct TWindowPlacement {
    TWindowRect Normal;  // the restored rectangle
    uint32_t Flags = 0;
    int ShowCmd = kShowNormal;
    bool operator==(const TWindowPlacement&) const = default;
};

class IWindowGeometry {
public:
    virtual ~IWindowGeometry() = default;
    virtual int DesktopWidth() const = 0;
    virtual int DesktopHeight() const = 0;
    // Current position and size of the window.
    virtual TWindowBounds Bounds() const = 0;
    virtual TWindowPlacement Placement() const = 0;
    virtual void SetPlacement(const TWindowPlacement& placement) = 0;
    // Moves the window keeping its size.
    virtual void MoveTo(int left, int top) = 0;
    virtual bool IsVisible() const = 0;
    virtual bool IsMainWindow() const = 0;
};

// The shared arithmetic of both editions of XmlSaveWindowPos/XmlLoadWindowPos.
namespace xmlwindow {

// A coordinate as stored: pixels / desktop, "." as separator, cut to its
// first 6 characters (0.123456 -> "0.1234", -0.0123 -> "-0.012").
std::string FractionText(int pixels, int desktop);

void Save(const IWindowGeometry* window, TDtNode* section, std::string_view path, bool positionOnly);

struct TLoadRules {
    bool skipEmpty;     // an empty stored value leaves the coordinate alone
    bool compareFirst;  // apply only when the window differs from what was read
};
void Load(IWindowGeometry* window, const TDtNode* section, std::string_view path, TWindowBounds& rect,
          bool apply, bool positionOnly, TLoadRules rules);

} // namespace xmlwindow
