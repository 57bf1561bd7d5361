#pragma once
// An editor on the headless host with its window created and sized, the way
// the window system brings a new control up.

#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessHost.h"

namespace qorvex::test {

struct HeadlessEditor {
    // A client area of 510 x 244 pixels: a text area 500 pixels wide with
    // 20 whole rows.
    explicit HeadlessEditor(int clientWidth = 510, int clientHeight = 244) {
        ed.HandleCreate();
        ed.HandleSize(clientWidth, clientHeight);
    }
    HeadlessHost host;
    TKelEdit ed{host};
};

} // namespace qorvex::test
