// Drawing the selection and keeping it up to date as its end moves.

#include "editor/KelEdit.h"
#include "editor/render/RenderUtil.h"

#include <algorithm>
#include <limits>

namespace qorvex {

void TKelEdit::SelectAll() {
    if (FDoc.Lines.Get(0) == FinalRowEnd) {
        return; // nothing to select in an empty text
    }
    FDoc.FSelAll = true;
    const std::int32_t last = render::LastVisibleRow(*this);
    for (std::int32_t row = std::max(0, FView.FTopRow); row <= last; ++row) {
        const std::string_view text = FDoc.Lines.Get(row);
        DrawRowPart(row, 0, static_cast<std::int32_t>(text.size()), true, text);
    }
    Canvas().SetBrushColor(FSettings.FColor);
    Canvas().FillRect(TRect{0, 0, TextLeftMargin, FView.FTextAreaHeight + TextTopMargin});
    DoSelectionChange();
}

void TKelEdit::PaintSelection() {
    const DisplayRange sel = Selection().Range();
    const std::int32_t last = render::LastVisibleRow(*this);
    for (std::int32_t row = std::max(0, FView.FTopRow); row <= last; ++row) {
        const std::string_view text = FDoc.Lines.Get(row);
        const auto length = static_cast<std::int32_t>(text.size());
        if (row < sel.Start.Row || row > sel.End.Row) {
            DrawRowPart(row, 0, length, false, text);
        } else if (row > sel.Start.Row && row < sel.End.Row) {
            DrawRowPart(row, 0, length, true, text);
        } else {
            // The start and/or end row: up to three parts.
            const std::int32_t from = row == sel.Start.Row ? sel.Start.Col : 0;
            const std::int32_t to = row == sel.End.Row ? sel.End.Col : length;
            DrawRowPart(row, 0, from, false, text);
            DrawRowPart(row, from, to, true, text);
            DrawRowPart(row, to, length, false, text);
        }
    }
}

void TKelEdit::ExtendSelectionTo(DisplayPos P) {
    // Only the text between the old and the new moving end changes state.
    // A piece is selected when it lies between the anchor and the new end;
    // a piece holding the anchor is split there, since the end crossed it.
    const auto [Row, Col] = P;
    const DisplayRange sel = DisplayRange::Between(Anchor(), P);
    const std::int32_t top = std::max(0, FView.FTopRow);
    const std::int32_t last = render::LastVisibleRow(*this);

    // Rows outside the view are skipped before the line store is asked, so
    // an end left on a row that no longer exists is never looked up.
    const auto draw = [&](std::int32_t row, std::int32_t from, std::int32_t until) {
        if (row < top || row > last || from >= until) {
            return;
        }
        const std::string_view text = FDoc.Lines.Get(row);
        const auto piece = [&](std::int32_t a, std::int32_t b) {
            if (a < b) {
                const DisplayPos start{row, a};
                DrawRowPart(row, a, b, sel.Start <= start && start < sel.End, text);
            }
        };
        if (row == FDoc.FAnchor.Row && from < FDoc.FAnchor.Col && FDoc.FAnchor.Col < until) {
            piece(from, FDoc.FAnchor.Col);
            piece(FDoc.FAnchor.Col, until);
        } else {
            piece(from, until);
        }
    };
    constexpr std::int32_t RowEnd = std::numeric_limits<std::int32_t>::max();

    const std::int32_t endRow = FDoc.FPrevEnd.Row;
    const std::int32_t endCol = FDoc.FPrevEnd.Col;
    if (Row > endRow) {
        draw(endRow, endCol, RowEnd);
        for (std::int32_t row = std::max(endRow + 1, top); row < Row && row <= last; ++row) {
            draw(row, 0, RowEnd);
        }
        draw(Row, 0, Col);
    } else if (Row < endRow) {
        draw(endRow, 0, endCol);
        for (std::int32_t row = std::min(endRow - 1, last); row > Row && row >= top; --row) {
            draw(row, 0, RowEnd);
        }
        draw(Row, Col, RowEnd);
    } else {
        draw(Row, std::min(endCol, Col), std::max(endCol, Col));
    }
    FDoc.FPrevEnd.Col = FDoc.FSelEnd.Col = Col;
    FDoc.FPrevEnd.Row = FDoc.FSelEnd.Row = Row;
}

void TKelEdit::CollapseSelection() {
    Host().HideCaret();
    const std::int32_t top = std::max(0, FView.FTopRow);
    const std::int32_t last = render::LastVisibleRow(*this);
    if (FDoc.FSelAll) {
        FDoc.FSelAll = false;
        FDoc.FSelActive = false;
        for (std::int32_t row = top; row <= last; ++row) {
            const std::string_view text = FDoc.Lines.Get(row);
            DrawRowPart(row, 0, static_cast<std::int32_t>(text.size()), false, text);
        }
        ColorizeUrls(top, last, nullptr);
        Canvas().SetBrushColor(FSettings.FColor);
        Canvas().FillRect(TRect{0, 0, TextLeftMargin, FView.FTextAreaHeight + TextTopMargin});
    } else if (FDoc.FSelActive) {
        FDoc.FSelActive = false;
        const DisplayRange sel = Selection().Range();
        // Only the selected text is drawn again, and only what the view shows.
        const std::int32_t from = std::max(sel.Start.Row, top);
        const std::int32_t to = std::min(sel.End.Row, last);
        for (std::int32_t row = from; row <= to; ++row) {
            const std::string_view text = FDoc.Lines.Get(row);
            const auto length = static_cast<std::int32_t>(text.size());
            if (row == sel.Start.Row || row == sel.End.Row) {
                DrawRowPart(row, row == sel.Start.Row ? sel.Start.Col : 0,
                            row == sel.End.Row ? sel.End.Col : length, false, text);
            } else {
                DrawRow(0, (row - FView.FTopRow) * FView.FRowHeight, text);
            }
        }
        if (from <= to) {
            ColorizeUrls(from, to, nullptr);
        }
        Canvas().SetBrushColor(FSettings.FColor);
        Canvas().FillRect(TRect{0, 0, TextLeftMargin, FView.FTextAreaHeight + TextTopMargin});
    }
    Host().ShowCaret();
    CollapseToCaret();
    DoSelectionChange();
}

} // namespace qorvex
