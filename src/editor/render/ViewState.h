#pragma once
// The editor's view: font metrics, the text area, the scroll position and
// scroll bar limits, the caret in pixels and the dotted-line stepper.

#include "editor/EditorConstants.h"
#include "editor/EditorHost.h"

#include <cstdint>

namespace qorvex {

// State of the dotted-line stepper.
struct TDotLine {
    EditorCanvas* Canvas = nullptr;
    int DashOn = 1;
    int DashOff = 1;
    int Counter = 0;
    int StartX = 0;
    int StartY = 0;
    int LastX = 0;
    int LastY = 0;
};

struct TKelView {
    std::int32_t FTextAreaWidth = 0;
    std::int32_t FTextAreaHeight = 0;
    std::int32_t FHorzMargin = 10;
    TRect FTextRect{};
    std::uint8_t FMarkBottom = 0;
    std::uint8_t FMarkTop = 0;
    TCompositionForm FCompForm{CfsPoint, {TextLeftMargin, TextTopMargin}, {}};
    std::int32_t FCaretX = 0;
    std::int32_t FCaretY = 0;
    std::int32_t FPrefX = 0;
    std::int32_t FPrefXCol = 0;
    std::int32_t FCharHeight = 0;
    std::int32_t FRowHeight = 0;
    std::int32_t FWideSpaceWidth = 0;
    std::int32_t FWideSpaceHeight = 0;
    std::int32_t FTopRow = 0;
    std::int32_t FScrollX = 0;
    // The view's scroll at the last left press, for the double click after it.
    std::int32_t FPressScrollX = 0;
    std::int32_t FVisibleRows = 0;
    std::int32_t FEdgeRows = 0;
    std::int32_t FHorzStep = 0;
    bool FScrollMovesCaret = true;
    std::int32_t FMaxTopRow = 0;
    std::int32_t FMaxRowWidth = 0;
    std::int32_t FVScrollDone = 0;
    std::int32_t FVScrollAsked = 0;
    bool FVScrolling = false;
    std::int32_t FVScrollScale = 1;
    std::int32_t FHScrollScale = 1;
    TDotLine FDotLine{};
    std::int32_t FLineSpacing = 0;
};

} // namespace qorvex
