// The undo history: every edit records what it is about to change; Undo
// takes back the newest record, together with the deletion or overwrite an
// insertion replaced. The history also decides the modified state.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"

#include <algorithm>
#include <exception>

namespace qorvex {

bool TKelEdit::PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At) {
    if (Text.empty())
        return true;
    if (!FModified) {
        FModified = true;
        DoChangeModify(true);
    }
    if (At.Col == NoPosition) {
        // The start of the range between caret and anchor.
        At = DisplayRange::Between(Anchor(), Caret()).Start;
    }

    const std::int64_t n = static_cast<std::int64_t>(Text.size());
    const bool fits = n <= FUndoLimit;
    while (FUndoBytes + n > FUndoLimit && !FUndoList.empty()) {
        FUndoBytes -= ByteCount(FUndoList.back().Text);
        FUndoList.pop_back();
        FUndoLost = true;
    }
    if (fits) {
        const LogicalPos at = ToLogical(At);
        try {
            FUndoList.push_front(TUndoRecord{Kind, at.Offset, at.Line, Text});
            FUndoBytes += static_cast<std::int32_t>(n);
        } catch (const std::exception&) {
            // The edit goes on without its record; it can never be undone, so
            // the text must not count as unmodified again.
            FUndoLost = true;
            Host().ShowMessage(ErrorUndoRecord);
        }
    } else {
        FUndoLost = true;
    }
    DoChange();
    return fits;
}

void TKelEdit::Undo() {
    UndoStep(FUndoList, FUndoBytes);
}

void TKelEdit::UndoStep(std::deque<TUndoRecord>& List, std::int32_t& Bytes) {
    if (FReadOnly || List.empty())
        return;
    if (HasSelection())
        CollapseSelection();

    const TUndoRecord R = List.front();
    const auto [row, col] = ToDisplay(R.At());
    const auto discard = [&] {
        Bytes -= ByteCount(List.front().Text);
        List.pop_front();
    };

    switch (R.Kind) {
    case TUndoKind::Insert: {
        FAnchorRow = row;
        FAnchorCol = col;
        // Rows drawn again afterwards: from the start of the anchor's line,
        // since a re-split may change the rows before the anchor's row.
        const std::int32_t c = FWordWrap ? LogicalLineStart(*this, row) : row;
        Host().HideCaret();
        // The end of the inserted text: walk over its bytes through the rows.
        // A walk that ends at the end of a row (past its line break, or at a
        // soft cut) stands at the start of the next row.
        std::int32_t r = row;
        std::int32_t cc = col + ByteCount(R.Text);
        const std::int32_t count = Lines.Count();
        while (r < count - 1 && cc >= ByteCount(Lines.Get(r))) {
            cc -= ByteCount(Lines.Get(r));
            ++r;
        }
        FCaretRow = r;
        FCaretCol = std::min(cc, std::max(0, ByteCount(Lines.Get(r)) - (r == count - 1 ? 2 : 0)));
        FUndoing = true;
        DeleteSelection(false);
        discard();

        if (!List.empty() && List.front().At() == R.At()) {
            const TUndoRecord R2 = List.front();
            if (R2.Kind == TUndoKind::DeleteSelection) {
                // The text the insertion replaced comes back, caret after it.
                FUndoing = true;
                InsertAtCaret(R2.Text, false);
                discard();
            } else if (R2.Kind == TUndoKind::Overwrite) {
                // The overwritten bytes come back, caret before them.
                FUndoing = true;
                const auto [br, bc] = ToDisplay(R.At());
                FCaretRow = br;
                std::string T(Lines.Get(br));
                FCaretCol = std::clamp(bc, 0, ByteCount(T));
                T.insert(ByteIndex(FCaretCol), R2.Text);
                Lines.Put(br, T);
                FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;
                if (FWordWrap)
                    ReflowRows(FCaretX, br, br, false, false);
                discard();
            }
        }

        if (!ScrollCaretIntoView(true)) {
            if (FUndoing)
                RepaintRows(TRepaintKind::FromRowDown, std::min(c, FCaretRow), 0);
            else
                UpdateHorzScrollBar(true);
            UpdateVertScrollBar(true);
            PlaceCaret();
        }
        FUndoing = false;
        Host().ShowCaret();
        break;
    }
    case TUndoKind::DeleteSelection:
    case TUndoKind::Backspace:
        FCaretRow = row;
        FCaretCol = col;
        InsertAtCaret(R.Text, true);
        discard();
        break;
    case TUndoKind::DeleteChar:
    case TUndoKind::Overwrite: {
        // Undo a Delete: the text comes back with the caret before it. An
        // overwrite record is normally taken back with the insertion above
        // it; should it stand alone, it is restored the same way.
        FCaretRow = row;
        std::string T(Lines.Get(row));
        FCaretCol = std::clamp(col, 0, ByteCount(T));
        Host().HideCaret();
        FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;
        FCaretY = (FCaretRow - FTopRow) * FRowHeight;
        if (R.Text == HardRowEnd) {
            Lines.Insert(FCaretRow + 1, T.substr(ByteIndex(FCaretCol)));
            Lines.Put(FCaretRow, T.substr(0, ByteIndex(FCaretCol)) + std::string(HardRowEnd));
            if (FWordWrap) {
                ReflowRows(FCaretX, FCaretRow, FCaretRow + 1, false, true);
            } else if (!ScrollCaretIntoView(true)) {
                RepaintRows(TRepaintKind::CaretDown, 0, 0);
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        } else {
            T.insert(ByteIndex(FCaretCol), R.Text);
            Lines.Put(FCaretRow, T);
            if (FWordWrap) {
                ReflowRows(FCaretX, FCaretRow, FCaretRow, false, true);
            } else if (!ScrollCaretIntoView(true)) {
                DrawRow(FCaretX, FCaretY, T);
                ColorizeUrls(FCaretRow, FCaretRow);
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        }
        discard();
        Host().ShowCaret();
        break;
    }
    case TUndoKind::LineBreak: {
        // Undo a Return: join the row with the next one.
        FCaretRow = row;
        const std::string_view current = Lines.Get(row);
        FCaretCol = std::clamp(col, 0, ByteCount(current));
        std::string T(current.substr(0, ByteIndex(FCaretCol)));
        T += current.substr(std::min(current.size(), ByteIndex(FCaretCol) + 2));
        if (FCaretRow + 1 < Lines.Count()) {
            T += Lines.Get(FCaretRow + 1);
            Lines.Put(FCaretRow, T);
            Lines.Delete(FCaretRow + 1);
        } else {
            Lines.Put(FCaretRow, T);
        }
        FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;
        if (FWordWrap)
            ReflowRows(FCaretX, FCaretRow, FCaretRow, false, false);
        if (!ScrollCaretIntoView(true)) {
            Host().HideCaret();
            RepaintRows(TRepaintKind::CaretDown, 0, 0);
            UpdateVertScrollBar(true);
            PlaceCaret();
            Host().ShowCaret();
        }
        discard();
        break;
    }
    default:
        discard();
        break;
    }

    FModified = !List.empty() || FUndoLost;
    if (!FModified)
        DoChangeModify(false);
    DoChange();
}

void TKelEdit::ClearUndo() {
    while (!FUndoList.empty())
        FUndoList.pop_back();
    FUndoBytes = 0;
}

} // namespace qorvex
