#pragma once
// What the editor's input handlers keep between messages: mouse tracking,
// text dragging, the double click, key repeat, the wheel and auto-scroll.

#include "editor/EditorConstants.h"
#include "editor/TextPosition.h"

#include <cstdint>

namespace qorvex {

struct TKelInput {
    bool FDblClicked = false;
    std::int16_t FRepeatCount = 0;
    bool FInKeyDown = false;
    bool FMouseTracking = false;
    bool FTextDragging = false;
    TAutoScroll FAutoScrollDir = TAutoScroll::None;
    std::int32_t FMouseX = 0;
    std::int32_t FMouseY = 0;
    // Wheel delta short of a whole notch, kept for the next wheel message.
    std::int32_t FWheelRest = 0;
    DisplayPos FDrag;
};

} // namespace qorvex
