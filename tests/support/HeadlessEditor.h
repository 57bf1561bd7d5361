#pragma once
// An editor on the headless host with its window created and sized, the way
// the window system brings a new control up.

#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessHost.h"

#include <cstdint>

namespace qorvex::test {

struct HeadlessEditor {
    // A client area of 510 x 244 pixels: a text area 500 pixels wide with
    // 20 whole rows.
    explicit HeadlessEditor(int clientWidth = 510, int clientHeight = 244) {
        ed.HandleCreate();
        ed.HandleSize(clientWidth, clientHeight);
    }
    // A key press as the window delivers it: down, then up, with Ctrl and
    // Shift held as asked and released afterwards.
    void Press(std::uint16_t key, bool ctrl = false, bool shift = false) {
        host.SetKey(vk::Control, ctrl);
        host.SetKey(vk::Shift, shift);
        ed.HandleKeyDown(key);
        ed.KeyUp(key);
        host.SetKey(vk::Control, false);
        host.SetKey(vk::Shift, false);
    }
    HeadlessHost host;
    TKelEdit ed{host};
};

} // namespace qorvex::test
