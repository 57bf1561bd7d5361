#pragma once
// Scrolling the view the way its scroll bars do, for tests that start from a
// view scrolled down or sideways.

#include "editor/KelEdit.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace qorvex::test {

// Clicks the vertical bar's arrows until the view's top row is `top`; the
// caret rides along as it does.
inline void ScrollTo(TKelEdit& ed, std::int32_t top) {
    ed.UpdateVertScrollBar(false);
    while (ed.View().FTopRow != top &&
           ed.HandleVScroll(ed.View().FTopRow < top ? sb::LineDown : sb::LineUp, 0) != 0) {
    }
    ASSERT_EQ(ed.View().FTopRow, top) << "the view cannot scroll there";
}

// Drags the horizontal bar's thumb until the view starts `x` pixels into the
// rows.
inline void ScrollSidewaysTo(TKelEdit& ed, std::int32_t x) {
    ed.UpdateHorzScrollBar(false);
    ed.HandleHScroll(sb::ThumbTrack, static_cast<std::int16_t>(x / ed.View().FHScrollScale));
    ASSERT_EQ(ed.View().FScrollX, x) << "the view cannot scroll there";
}

} // namespace qorvex::test
