#pragma once
// An editor on the headless host with a window of a chosen size, for the
// painting, caret and scrolling tests.

#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessHost.h"
#include "support/ViewMoves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::test {

class RenderTest : public ::testing::Test {
protected:
    using Call = HeadlessHost::DrawCall;
    using Kind = HeadlessHost::DrawCall::Kind;

    // A window whose text area is `textWidth` pixels wide and shows `rows`
    // whole rows of 12 pixels.
    void Open(int textWidth = 500, int rows = 10) {
        ed.HandleCreate();
        ed.HandleSize(textWidth + TextLeftMargin, rows * HeadlessHost::CharHeight + TextTopMargin);
        host.ClearLog();
    }

    // Replaces the rows without any layout; the last row must be a final row.
    void SetRows(const std::vector<std::string>& rows) { ed.Doc().Lines.Assign(rows); }

    // `count` rows "row N" with hard ends, the last one final.
    void SetNumberedRows(int count) {
        std::vector<std::string> rows;
        rows.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::string text = "row " + std::to_string(i);
            rows.push_back(i + 1 < count ? Hard(text) : Final(text));
        }
        SetRows(rows);
    }

    void ScrollTo(std::int32_t top) { test::ScrollTo(ed, top); }
    void ScrollSidewaysTo(std::int32_t x) { test::ScrollSidewaysTo(ed, x); }

    // `count` numbered rows under a view scrolled to `top`, which may stand
    // past where this text lets it scroll: the text was cut short under it.
    void SetNumberedRowsUnderView(int count, std::int32_t top) {
        SetNumberedRows(std::max<int>(count, top + ed.View().FVisibleRows + 1));
        ScrollTo(top);
        SetNumberedRows(count);
        host.ClearLog();
    }

    // A selection from the anchor to the caret, as a caret move with Shift
    // held makes it.
    void Select(std::int32_t anchorRow, std::int32_t anchorCol, std::int32_t caretRow,
                std::int32_t caretCol) {
        ed.CollapseSelection();
        ed.MoveCaretTo({anchorRow, anchorCol}, true);
        ed.MoveCaretTo({caretRow, caretCol}, false);
        host.SetShift(true);
        ed.UpdateSelection();
        host.SetShift(false);
    }

    std::vector<Call> Calls(Kind kind) const { return host.Calls(kind); }

    HeadlessHost host;
    TKelEdit ed{host};
};

} // namespace qorvex::test
