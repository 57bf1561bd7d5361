/*
 * Turns menu items into owner-drawn ones and answers the messages that measure and paint them.
 * Adopt copies each item's text into an Item and stores the Item's address as the menu item's
 * data. Measure and Draw are static and get back to the text through that address alone, so they
 * need no OwnerDrawnMenu object. Both use the font MenuFont keeps for the window's dpi, so the
 * measured size fits what is drawn.
 */
#include "win32/OwnerDrawnMenu.h"

#include "win32/FontChoice.h"
#include "win32/GdiHandles.h"

#include <algorithm>
#include <map>

namespace qorvex::win32 {

struct OwnerDrawnMenu::Item {
    // Tells our items apart from other owner-drawn items' data.
    static constexpr std::uint32_t kMark = 0x514D454E;
    std::uint32_t mark = kMark;
    std::wstring caption;
    std::wstring shortcut;
};

namespace {

// Design pixels at 96 dpi.
constexpr int kTextLeft = 24;
constexpr int kShortcutGap = 24;
constexpr int kTextRight = 12;
constexpr int kVerticalPadding = 6;

// Null data is turned away before the mark is read; an item with another mark gives nullptr, and
// the callers then report the message as not theirs.
const OwnerDrawnMenu::Item* ItemOf(ULONG_PTR data) {
    const auto* item = reinterpret_cast<const OwnerDrawnMenu::Item*>(data);
    return item && item->mark == OwnerDrawnMenu::Item::kMark ? item : nullptr;
}

// One font per dpi for all menus, made on first use.
HFONT MenuFont(int dpi) {
    // The fonts stay for the life of the program. An entry still empty after a failed creation is
    // tried again at the next call.
    static std::map<int, Font> fonts;
    Font& font = fonts[dpi];
    if (!font)
        font = CreateEditorFaceFont(dpi);
    return font.Get();
}

int Scale(int pixels, int dpi) {
    return MulDiv(pixels, dpi, 96);
}

SIZE TextSize(HDC dc, const std::wstring& text) {
    RECT r{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

OwnerDrawnMenu::OwnerDrawnMenu() = default;
OwnerDrawnMenu::~OwnerDrawnMenu() = default;

// Handles the items of this one menu and does not descend into submenus. Items already owner-drawn
// are skipped, so a second call does not replace their data.
void OwnerDrawnMenu::Adopt(HMENU menu) {
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = 255;
        if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info) ||
            (info.fType & (MFT_SEPARATOR | MFT_OWNERDRAW)))
            continue;
        auto item = std::make_unique<Item>();
        const std::wstring all = text;
        const std::size_t tab = all.find(L'\t');
        // "&Open\tCtrl+O" splits into "&Open" and "Ctrl+O"; without a tab, substr takes the whole
        // text.
        item->caption = all.substr(0, tab);
        if (tab != std::wstring::npos)
            item->shortcut = all.substr(tab + 1);
        MENUITEMINFOW drawn{};
        drawn.cbSize = sizeof drawn;
        drawn.fMask = MIIM_FTYPE | MIIM_DATA;
        drawn.fType = info.fType | MFT_OWNERDRAW;
        drawn.dwItemData = reinterpret_cast<ULONG_PTR>(item.get());
        // The Item is kept only if the menu took its address. Growing the vector moves the
        // pointers, not the Items, so addresses held by menus stay valid.
        if (SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &drawn))
            items_.push_back(std::move(item));
    }
}

bool OwnerDrawnMenu::Measure(HWND window, MEASUREITEMSTRUCT& measure) {
    const Item* item = measure.CtlType == ODT_MENU ? ItemOf(measure.itemData) : nullptr;
    if (!item)
        return false;
    const int dpi = WindowDpi(window);
    const WindowDC screen(nullptr);
    const SelectedObject font(screen.Get(), MenuFont(dpi));
    const SIZE caption = TextSize(screen.Get(), item->caption);
    const SIZE shortcut = TextSize(screen.Get(), item->shortcut);
    // At 96 dpi, a caption of 60 and a shortcut of 40 need 24 + 60 + 24 + 40 + 12 = 160.
    measure.itemWidth =
        static_cast<UINT>(Scale(kTextLeft, dpi) + caption.cx +
                          (item->shortcut.empty() ? 0 : Scale(kShortcutGap, dpi) + shortcut.cx) +
                          Scale(kTextRight, dpi));
    measure.itemHeight = static_cast<UINT>(
        std::max<int>(caption.cy + Scale(kVerticalPadding, dpi), GetSystemMetrics(SM_CYMENUSIZE)));
    return true;
}

bool OwnerDrawnMenu::Draw(const DRAWITEMSTRUCT& draw) {
    const Item* item = draw.CtlType == ODT_MENU ? ItemOf(draw.itemData) : nullptr;
    if (!item)
        return false;
    const int dpi = WindowDpi(WindowFromDC(draw.hDC));
    const bool selected = (draw.itemState & ODS_SELECTED) != 0;
    const bool grayed = (draw.itemState & (ODS_GRAYED | ODS_DISABLED)) != 0;
    FillRect(draw.hDC, &draw.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_MENU));
    const SelectedObject font(draw.hDC, MenuFont(dpi));
    SetBkMode(draw.hDC, TRANSPARENT);
    // Gray wins over selected, so a disabled item under the highlight still looks disabled.
    SetTextColor(draw.hDC, GetSysColor(grayed     ? COLOR_GRAYTEXT
                                       : selected ? COLOR_HIGHLIGHTTEXT
                                                  : COLOR_MENUTEXT));
    RECT text = draw.rcItem;
    text.left += Scale(kTextLeft, dpi);
    text.right -= Scale(kTextRight, dpi);
    // Hides the underline of the access key but still takes the "&" out of the caption.
    const UINT prefix = (draw.itemState & ODS_NOACCEL) ? DT_HIDEPREFIX : 0;
    DrawTextW(draw.hDC, item->caption.c_str(), static_cast<int>(item->caption.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | prefix);
    // Uses the same rectangle, aligned right; Measure reserved the gap between the two.
    if (!item->shortcut.empty())
        DrawTextW(draw.hDC, item->shortcut.c_str(), static_cast<int>(item->shortcut.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    return true;
}

} // namespace qorvex::win32
