#pragma once
// What the editor's text area shows, rebuilt from the headless host's drawing
// log: one scan line through each visible row, every pixel holding the
// background colour last drawn there. With it a test can ask what the user
// sees selected, whatever sequence of partial redraws put it there.

#include "HeadlessHost.h"
#include "editor/KelEdit.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvex::test {

class DrawnScreen {
public:
    // Nothing is known until the first PaintAll.
    explicit DrawnScreen(const TKelEdit& ed);

    // Clears the log and lets the editor paint its whole view.
    void PaintAll(TKelEdit& ed, HeadlessHost& host);

    // Takes in the drawing calls and scrolls logged since the last call, in
    // the order they were made, then repaints what they invalidated (as the
    // window system's paint request would), clipped to the invalid area.
    // The log is empty afterwards.
    void Sync(TKelEdit& ed, HeadlessHost& host);

    // Background colour of client pixel x on the scan line of the row that
    // stands `viewRow` rows below the top of the view; Unknown when nothing
    // was drawn there yet.
    static constexpr TColor Unknown = -1;
    TColor At(int viewRow, int x) const;

private:
    using Clip = std::vector<TRect>;
    void Apply(const HeadlessHost::DrawCall& call, const Clip* clip);
    void Fill(const TRect& rect, TColor color, const Clip* clip);
    void Scroll(const HeadlessHost::ScrollCall& scroll, Clip& invalid);

    int width_ = 0;
    int rowHeight_ = 0;
    int scanOffset_ = 0;
    std::vector<std::vector<TColor>> lines_;
};

// Every character the view shows (and the line-break cell of a hard row) is
// drawn selected exactly when it lies in the selection the editing operations
// take: anchor to caret, or the whole text under select-all; and GetSelText
// answers the text of that range.
::testing::AssertionResult CheckDrawnSelection(TKelEdit& ed, const DrawnScreen& screen);

} // namespace qorvex::test
