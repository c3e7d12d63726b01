#include "XmlUtilWindow.h"

#include "XmlUtilAdv.h"

#include <cmath>
#include <exception>
#include <limits>

namespace xmlwindow {
namespace {

std::string Under(std::string_view path, std::string_view name)
{
    std::string out(path);
    if (!out.empty())
        out += '\\';
    out += name;
    return out;
}

// Rounds half to even, as the placement was always rounded, and stays in int.
int RoundToInt(double value)
{
    double r = std::nearbyint(value);
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

} // namespace

std::string FractionText(int pixels, int desktop)
{
    // A desktop of no size has no fractions; store the origin.
    std::string text = desktop > 0 ? FormatDecimal(double(pixels) / double(desktop)) : "0";
    if (text.size() > 6)
        text.resize(6);
    return text;
}

void Save(const IWindowGeometry* window, TDtNode* section, std::string_view path, bool positionOnly)
{
    if (!window || !IsSection(section))
        return;
    const TWindowPlacement placement = window->Placement();
    auto put = [&](std::string_view name, const TXmlVariant& value) {
        XmlWritePath(section, Under(path, name), value);
    };
    put("top", FractionText(placement.Normal.Top, window->DesktopHeight()));
    put("left", FractionText(placement.Normal.Left, window->DesktopWidth()));
    if (positionOnly)
        return;
    // width and height hold the right and bottom edges, not the extent.
    put("width", placement.Normal.Right);
    put("height", placement.Normal.Bottom);
    put("Window_Flags", placement.Flags);
    put("Window_ShowCmd", placement.ShowCmd);
}

void Load(IWindowGeometry* window, const TDtNode* section, std::string_view path, TWindowBounds& rect,
          bool apply, bool positionOnly, TLoadRules rules)
{
    const TWindowBounds current = window ? window->Bounds() : TWindowBounds{};
    const int desktopWidth = window ? window->DesktopWidth() : 0;
    const int desktopHeight = window ? window->DesktopHeight() : 0;

    // The default 2 is above every fraction: a missing value keeps `keep`.
    auto fraction = [&](std::string_view name, int keep, int desktop) {
        double stored = XmlReadPathFloat(section, Under(path, name), rules.skipEmpty, 2.0);
        return stored > 1 ? keep : RoundToInt(desktop * stored);
    };
    // Above 1 the value is a pixel coordinate, otherwise a fraction.
    auto edge = [&](std::string_view name, int keep, int desktop) {
        double stored = XmlReadPathFloat(section, Under(path, name), rules.skipEmpty, 2.0);
        if (stored > 1)
            return XmlReadPathInt(section, Under(path, name), keep, rules.skipEmpty);
        return RoundToInt(desktop * stored);
    };

    rect = current;
    rect.Top = fraction("top", current.Top, desktopHeight);
    rect.Left = fraction("left", current.Left, desktopWidth);
    if (positionOnly) {
        if (apply && window)
            window->MoveTo(rect.Left, rect.Top);
        return;
    }
    rect.Width = edge("width", current.Width, desktopWidth);
    rect.Height = edge("height", current.Height, desktopHeight);
    if (!apply || !window)
        return;

    try {
        int storedShow = XmlReadPathInt(section, Under(path, "Window_ShowCmd"), kShowNormal, rules.skipEmpty);
        int show = window->IsVisible() || window->IsMainWindow() ? storedShow : kShowHide;
        bool differs = !(rect == current) || (show > 0 && show != window->Placement().ShowCmd);
        if (rules.compareFirst && !differs)
            return;
        TWindowPlacement placement;
        // The edges stored as width and height are the right and bottom edges.
        placement.Normal = {rect.Left, rect.Top, rect.Width, rect.Height};
        placement.Flags =
            static_cast<uint32_t>(XmlReadPathInt(section, Under(path, "Window_Flags"), 0, rules.skipEmpty));
        placement.ShowCmd = show;
        window->SetPlacement(placement);
    } catch (const std::exception&) {
        // A window that refuses its placement keeps the one it has.
    }
}

} // namespace xmlwindow
