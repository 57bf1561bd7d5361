#pragma once
// Menus drawn by the program. The system draws menu items in its own UI
// font, which on a non-Japanese system shows Japanese as empty boxes; an
// adopted menu's items are drawn in the Japanese face the program chose for
// the editor instead. Any of the program's windows (BoundWindow) answers
// their WM_MEASUREITEM and WM_DRAWITEM, so a menu may be shown over any.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace qorvex::win32 {

class OwnerDrawnMenu {
public:
    OwnerDrawnMenu();
    ~OwnerDrawnMenu();
    OwnerDrawnMenu(const OwnerDrawnMenu&) = delete;
    OwnerDrawnMenu& operator=(const OwnerDrawnMenu&) = delete;

    // Makes every item of `menu` that has a text ("caption\tshortcut")
    // owner-drawn, keeping its id, state and text; separators stay as they
    // are. The texts live as long as this object.
    void Adopt(HMENU menu);

    // For a window procedure: true when the message was about an item this
    // class draws (and has been answered).
    static bool Measure(HWND window, MEASUREITEMSTRUCT& item);
    static bool Draw(const DRAWITEMSTRUCT& item);

    struct Item;

private:
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace qorvex::win32
