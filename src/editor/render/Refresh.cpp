// Showing what the text operations changed, once at the end of each
// operation of the control: the view follows the caret, the changed rows are
// drawn, the scroll bars and the system caret follow.

#include "editor/KelEdit.h"

#include <algorithm>
#include <utility>

namespace qorvex {

namespace {

// Client x of the caret in the text area, as the view is scrolled now.
std::int32_t CaretPixelX(TKelEdit& e) {
    const std::string_view row = e.Doc().Lines.Get(e.Doc().FCaret.Row);
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int32_t>(e.Doc().FCaret.Col, 0, static_cast<std::int32_t>(row.size())));
    return e.Canvas().TextWidth(e.ExpandTabs(row.substr(0, n))) - e.View().FScrollX;
}

} // namespace

void TKelEdit::Refresh() {
    if (FDoc.FChange.Empty())
        return;
    const TTextChange c = std::exchange(FDoc.FChange, TTextChange{});
    bool all = c.Everything;
    FHost.HideCaret();
    if (c.BackToStart) {
        FView.FPrefX = FView.FPrefXCol = 0;
        FView.FScrollMovesCaret = true;
        FInput.FRepeatCount = 0;
        FInput.FMouseTracking = false;
        FView.FTopRow = FView.FScrollX = 0;
        UpdateCompositionFont(TextLeftMargin, TextTopMargin);
        FHost.SetScrollPos(TScrollBarKind::Vert, 0, false);
        FHost.SetScrollPos(TScrollBarKind::Horz, 0, false);
    }
    if (c.BackToLeft)
        FView.FScrollX = 0;
    if (c.Caret != TCaretFollow::None)
        FView.FCaretX = CaretPixelX(*this);

    switch (c.Caret) {
    case TCaretFollow::Show:
        all = ScrollToShow(FView.FCaretX, FDoc.FCaret.Row) || all;
        FDoc.FPrefCol = FDoc.FCaret.Col;
        break;
    case TCaretFollow::NewLine:
        // The limit of the scroll follows the new row first.
        UpdateVertScrollBar(true);
        if (FDoc.FCaret.Row - 1 - FView.FTopRow + FView.FEdgeRows >= FView.FVisibleRows) {
            FView.FScrollMovesCaret = false;
            HandleVScroll(sb::LineDown, 0);
        }
        if (FView.FScrollX > 0) {
            FView.FScrollX = 0;
            FView.FCaretX = CaretPixelX(*this);
            all = true;
        }
        break;
    default:
        break;
    }
    if (c.Collapse)
        CollapseToCaret();

    if (all)
        RepaintAll();
    else if (c.FirstRow != TTextChange::NoRow)
        RepaintRows(c.ToEnd ? TRepaintKind::FromRowDown : TRepaintKind::RowRange, c.FirstRow,
                    c.LastRow);
    if (c.RowCount || all)
        UpdateVertScrollBar(true);

    if (c.Caret == TCaretFollow::Typed) {
        // Typing steps the view sideways until the caret shows.
        while (FView.FCaretX > FView.FTextAreaWidth) {
            const std::int32_t before = FView.FScrollX;
            HandleHScroll(sb::LineRight, 0);
            if (FView.FScrollX == before)
                break;
        }
    }
    if (c.Caret != TCaretFollow::None || c.AnyRows())
        PlaceCaret();
    FHost.ShowCaret();
    if (!c.Failure.empty())
        FHost.ShowMessage(c.Failure);
}

} // namespace qorvex
