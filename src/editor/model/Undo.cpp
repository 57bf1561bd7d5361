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

    // Which step the record belongs to.
    bool join = FJoinStep;
    if (FStepDepth > 0) {
        join = FStepOpened;
        FStepOpened = true;
    }
    FJoinStep = FInRun; // the rest of a typing edit (an overwrite pair) joins
    FUndoRun = TUndoRun::None;
    if (!join)
        ++FUndoStep;
    // A new edit forgets what was undone.
    FRedoList.clear();
    FRedoBytes = 0;

    // An insertion is taken back by removing what the editor holds: it
    // keeps no copy, and only what an edit removes counts against the budget.
    const bool insertion = Kind == TUndoKind::Insert;
    const std::int64_t n = insertion ? 0 : static_cast<std::int64_t>(Text.size());
    bool fits = n <= FUndoLimit && FLostStep != FUndoStep;
    if (fits && FUndoBytes + n > FUndoLimit) {
        // The oldest steps go, whole: half a step cannot be undone.
        std::uint32_t cut = 0;
        while (!FUndoList.empty() &&
               (FUndoBytes + n > FUndoLimit || FUndoList.back().Step == cut)) {
            cut = FUndoList.back().Step;
            FUndoBytes -= ByteCount(FUndoList.back().Text);
            FUndoList.pop_back();
        }
        FUndoLost = true;
        if (cut == FUndoStep)
            fits = false;
    }
    if (!fits) {
        // A step the budget cannot hold whole is not undoable at all, never
        // half; and nothing before it is, since its changes stand between
        // the older records and the text.
        FUndoList.clear();
        FUndoBytes = 0;
        FLostStep = FUndoStep;
        FUndoLost = true;
    } else {
        const LogicalPos at = ToLogical(At);
        const std::int32_t Col = at.Offset;
        const std::int32_t Row = at.Line;
        const auto length = static_cast<std::int32_t>(Text.size());
        const bool oneRow = Text.find(HardRowEnd) == std::string::npos;
        try {
            TUndoRecord* last = FUndoList.empty() ? nullptr : &FUndoList.front();
            if (join && insertion && last && last->Step == FUndoStep &&
                last->Kind == TUndoKind::Insert && last->Row == Row &&
                last->Col + last->Length == Col && last->OneRow) {
                // Typed text goes on where the step's text ends: one record.
                last->Length += length;
                last->OneRow = oneRow;
            } else {
                FUndoList.push_front(TUndoRecord{Kind, Col, Row, insertion ? std::string() : Text,
                                                 FUndoStep, length, oneRow});
            }
            FUndoBytes += static_cast<std::int32_t>(n);
        } catch (const std::exception&) {
            // The edit goes on without its record; it can never be undone, so
            // the text must not count as unmodified again.
            FUndoLost = true;
            Host().ShowMessage(ErrorUndoRecord);
        }
    }
    DoChange();
    return fits;
}

void TKelEdit::BeginUndoStep() {
    if (FStepDepth++ == 0)
        FStepOpened = false;
}

void TKelEdit::EndUndoStep() {
    if (FStepDepth > 0 && --FStepDepth == 0 && FStepOpened) {
        FJoinStep = false;
        FUndoRun = TUndoRun::None;
    }
}

void TKelEdit::BeginUndoRun(TUndoRun Kind) {
    const LogicalPos at = ToLogical(Caret());
    FJoinStep = FUndoRun == Kind && at.Offset == FRunCol && at.Line == FRunRow &&
                !FUndoList.empty() && FUndoList.front().Step == FUndoStep;
    FInRun = true;
}

void TKelEdit::EndUndoRun(TUndoRun Kind) {
    FInRun = false;
    FJoinStep = false;
    FUndoRun = Kind;
    const LogicalPos at = ToLogical(Caret());
    FRunCol = at.Offset;
    FRunRow = at.Line;
}

DisplayPos TKelEdit::WalkForward(DisplayPos From, std::int32_t Count) const {
    std::int32_t r = From.Row;
    std::int32_t cc = From.Col + Count;
    const std::int32_t count = Lines.Count();
    while (r < count - 1 && cc >= ByteCount(Lines.Get(r))) {
        cc -= ByteCount(Lines.Get(r));
        ++r;
    }
    return {r, std::min(cc, std::max(0, ByteCount(Lines.Get(r)) - (r == count - 1 ? 2 : 0)))};
}

// Removes the `length` bytes from the display position (col, row) on,
// recording nothing, and leaves the caret where they began.
static void RemoveRecordedText(TKelEdit& e, std::int32_t col, std::int32_t row,
                               std::int32_t length) {
    e.FAnchorRow = row;
    e.FAnchorCol = col;
    // Rows drawn again afterwards: from the start of the anchor's line,
    // since a re-split may change the rows before the anchor's row.
    const std::int32_t c = e.FWordWrap ? LogicalLineStart(e, row) : row;
    e.Host().HideCaret();
    e.SetCaret(e.WalkForward({row, col}, length));
    e.FUndoing = true;
    e.DeleteSelection(false);
    // Still set when the removal spanned rows.
    if (!e.ScrollCaretIntoView(true)) {
        if (e.FUndoing)
            e.RepaintRows(TRepaintKind::FromRowDown, std::min(c, e.FCaretRow), 0);
        else
            e.UpdateHorzScrollBar(true);
        e.UpdateVertScrollBar(true);
        e.PlaceCaret();
    }
    e.FUndoing = false;
    e.Host().ShowCaret();
}

// Ends an undo or redo: the modified state follows the history, and the
// next edit starts a step of its own.
static void AfterHistoryMove(TKelEdit& e) {
    e.FJoinStep = false;
    e.BreakUndoRun();
    const bool modified = !e.FUndoList.empty() || e.FUndoLost;
    if (modified != e.FModified) {
        e.FModified = modified;
        e.DoChangeModify(modified);
    }
    e.DoChange();
}

// Moves the newest step of one list to the front of the other, carrying
// out each record on the way; the result is the step's number.
template <class Apply>
static std::uint32_t MoveStep(std::deque<TUndoRecord>& from, std::int32_t& fromBytes,
                              std::deque<TUndoRecord>& to, std::int32_t& toBytes, Apply apply) {
    const std::uint32_t step = from.front().Step;
    while (!from.empty() && from.front().Step == step) {
        TUndoRecord R = std::move(from.front());
        from.pop_front();
        // Carrying a record out may take up or drop the text it holds.
        fromBytes -= ByteCount(R.Text);
        apply(R);
        toBytes += ByteCount(R.Text);
        to.push_front(std::move(R));
    }
    return step;
}

void TKelEdit::Undo() {
    if (FReadOnly || FUndoList.empty())
        return;
    MoveStep(FUndoList, FUndoBytes, FRedoList, FRedoBytes,
             [this](TUndoRecord& R) { UndoRecord(R); });
    AfterHistoryMove(*this);
}

void TKelEdit::Redo() {
    if (FReadOnly || FRedoList.empty())
        return;
    FUndoStep = MoveStep(FRedoList, FRedoBytes, FUndoList, FUndoBytes,
                         [this](TUndoRecord& R) { RedoRecord(R); });
    AfterHistoryMove(*this);
}

void TKelEdit::RedoRecord(TUndoRecord& R) {
    if (HasSelection())
        CollapseSelection();
    const auto [row, col] = ToDisplay(R.At());
    FCaretRow = FAnchorRow = row;
    FCaretCol = FAnchorCol = col;
    if (R.Kind == TUndoKind::Insert) {
        InsertAtCaret(R.Text, true);
        // Back in the history the text is the editor's alone.
        std::string().swap(R.Text);
    } else if (R.Kind == TUndoKind::LineBreak) {
        InsertAtCaret(R.Text, true);
    } else {
        RemoveRecordedText(*this, col, row, R.Length);
        std::string().swap(FRemovedText); // the record holds the text already
    }
    FPrefCol = FCaretCol;
}

void TKelEdit::UndoRecord(TUndoRecord& R) {
    if (HasSelection())
        CollapseSelection();

    const auto [row, col] = ToDisplay(R.At());

    switch (R.Kind) {
    case TUndoKind::Insert:
        // The inserted text leaves the editor for the record, to be redone.
        RemoveRecordedText(*this, col, row, R.Length);
        R.Text = std::move(FRemovedText);
        FRemovedText.clear();
        break;
    case TUndoKind::DeleteSelection:
    case TUndoKind::Backspace:
        FCaretRow = row;
        FCaretCol = col;
        InsertAtCaret(R.Text, true);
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
        break;
    }
    default:
        break;
    }
}

void TKelEdit::ClearUndo() {
    while (!FUndoList.empty())
        FUndoList.pop_back();
    FUndoBytes = 0;
    FRedoList.clear();
    FRedoBytes = 0;
    FJoinStep = false;
    FUndoRun = TUndoRun::None;
}

} // namespace qorvex
