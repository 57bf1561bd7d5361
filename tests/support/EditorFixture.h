#pragma once
// A headless editor for the editing tests: 80 columns by 20 rows of the
// headless 6x12 font, text loaded as whole logical lines.

#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessHost.h"
#include "support/ViewMoves.h"

#include <string>
#include <string_view>
#include <vector>

namespace qorvex::test {

using Rows = std::vector<std::string>;

struct EditorFixture {
    HeadlessHost host;
    TKelEdit ed{host};
    std::vector<bool> modifyEvents;
    int changeEvents = 0;

    explicit EditorFixture(bool wrap = false, std::int32_t column = 72) {
        ed.HandleCreate();
        ed.HandleSize(10 + 80 * HeadlessHost::SingleWidth, 4 + 20 * HeadlessHost::CharHeight);
        ed.SetWordWrap(false);
        ed.SetColumn(column);
        ed.SetWordWrap(wrap);
        ed.FOnChangeModify = [this](TKelEdit&, bool modified) { modifyEvents.push_back(modified); };
        ed.FOnChange = [this](TKelEdit&) { ++changeEvents; };
    }

    // Replaces the text (CR LF line breaks, no terminator at its end) and
    // starts a fresh history with the caret at the start.
    void SetText(std::string_view text) {
        const bool wrap = ed.Doc().FWordWrap;
        ed.Doc().FWordWrap = false;
        ed.Doc().Lines.Assign(UnwrappedRows(text));
        if (wrap)
            ed.ChangeWrapMode(true);
        ed.ResetState();
        modifyEvents.clear();
        changeEvents = 0;
    }

    Rows RowList() const {
        const auto items = ed.Doc().Lines.Items();
        return Rows(items.begin(), items.end());
    }

    // The whole text as the rows hold it, without the end-of-text terminator.
    std::string Text() const { return PlainText(ed); }

    // The caret at a position with nothing selected, as a click puts it.
    void Caret(std::int32_t row, std::int32_t col) {
        ed.CollapseSelection();
        ed.MoveCaretTo({row, col}, true);
    }

    // A selection from the anchor to the caret, as a caret move with Shift
    // held makes it.
    void Select(std::int32_t anchorRow, std::int32_t anchorCol, std::int32_t caretRow,
                std::int32_t caretCol) {
        Caret(anchorRow, anchorCol);
        // A click in the margin anchors after the row's line break, where the
        // caret never stands.
        ed.Doc().FAnchor.Col = anchorCol;
        ed.MoveCaretTo({caretRow, caretCol}, false);
        host.SetShift(true);
        ed.UpdateSelection();
        host.SetShift(false);
    }

    void ScrollSidewaysTo(std::int32_t x) { test::ScrollSidewaysTo(ed, x); }

    // The Insert key alone: switches between insert and overwrite.
    void PressInsert() { ed.HandleKeyDown(vk::Insert); }

    void Type(std::string_view chars) {
        for (char c : chars)
            ed.InputText(std::string(1, c));
    }

    // The main window's Paste: the clipboard text, then a line break, as
    // one undo step.
    void MainWindowPaste(std::string_view clip) {
        host.clipboard = std::string(clip);
        ed.BeginUndoStep();
        ed.PasteFromClipboard();
        ed.InsertString("\r\n");
        ed.EndUndoStep();
    }
};

} // namespace qorvex::test
