#pragma once
// Drives an editor with the pointer the way the window system does: button
// down, moves and release at text positions or client points, and the
// control drag protocol (start, drag-over, drop, end) when a press starts a
// text drag.

#include "editor/KelEdit.h"
#include "support/HeadlessHost.h"

#include <string_view>

namespace qorvex::test {

class PointerDriver {
public:
    PointerDriver(TKelEdit& ed, HeadlessHost& host) : ed_(ed), host_(host) {}

    // Client x of the boundary before byte column `col` of display row `row`.
    int X(std::int32_t row, std::int32_t col) const {
        const std::string_view text = ed_.Doc().Lines.Get(row);
        return TextLeftMargin - ed_.View().FScrollX +
               HeadlessHost::Width(ed_.ExpandTabs(text.substr(0, static_cast<std::size_t>(col))));
    }
    // Client y of the middle of display row `row`.
    int Y(std::int32_t row) const {
        return TextTopMargin + (row - ed_.View().FTopRow) * ed_.View().FRowHeight +
               ed_.View().FRowHeight / 2;
    }

    // Left button down at a client point; a press inside the selection
    // starts the text drag at once, as the framework does on BeginDrag.
    void PressAt(int x, int y) {
        const int before = host_.beginDragCalls;
        ed_.MouseDown(TMouseButton::mbLeft, ssLeft, x, y);
        dragging_ = host_.beginDragCalls > before;
        if (dragging_) {
            ed_.DoStartDrag();
            MoveAt(x, y);
        }
    }
    void Press(std::int32_t row, std::int32_t col) { PressAt(X(row, col), Y(row)); }

    // A pointer move with the button held; during a drag, a drag-over.
    void MoveAt(int x, int y) {
        if (dragging_) {
            accepted_ = false;
            ed_.DragOver(&ed_, x, y, TDragState::dsDragMove, accepted_);
        } else {
            ed_.MouseMove(ssLeft, x, y);
        }
    }
    void Move(std::int32_t row, std::int32_t col) { MoveAt(X(row, col), Y(row)); }

    // Button released where the pointer is: on the editor, or elsewhere
    // (a drag then ends without a target).
    void Release(bool onEditor = true) {
        if (dragging_) {
            dragging_ = false;
            if (onEditor && accepted_)
                ed_.DragDrop(&ed_, ed_.Input().FMouseX, ed_.Input().FMouseY);
            ed_.DoEndDrag(onEditor && accepted_ ? &ed_ : nullptr, ed_.Input().FMouseX,
                          ed_.Input().FMouseY);
        } else {
            ed_.MouseUp(TMouseButton::mbLeft, 0, ed_.Input().FMouseX, ed_.Input().FMouseY);
        }
    }
    // The drag is cancelled (Esc, lost capture): it ends without a target.
    void Cancel() {
        dragging_ = false;
        ed_.DoEndDrag(nullptr, ed_.Input().FMouseX, ed_.Input().FMouseY);
    }

    bool Dragging() const { return dragging_; }

private:
    TKelEdit& ed_;
    HeadlessHost& host_;
    bool dragging_ = false;
    bool accepted_ = false;
};

} // namespace qorvex::test
