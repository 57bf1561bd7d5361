// The undo history's bookkeeping: steps, runs, the shared byte budget.

#include "editor/model/UndoHistory.h"

#include "linestore/RowFormat.h"

#include <exception>

namespace qorvex {

static std::int32_t Size(const std::string& s) {
    return static_cast<std::int32_t>(s.size());
}

TUndoHistory::TRecorded TUndoHistory::Record(TUndoKind Kind, const std::string& Text,
                                             LogicalPos At) {
    // Which step the record belongs to.
    bool join = FJoinStep;
    if (FStepDepth > 0) {
        join = FStepOpened;
        FStepOpened = true;
    }
    FJoinStep = FInRun; // the rest of a typing edit (an overwrite pair) joins
    FRunRecorded = FRunRecorded || FInRun;
    FRun = TUndoRun::None;
    if (!join)
        ++FStep;
    // A new edit forgets what was undone.
    FRedo.clear();
    FRedoBytes = 0;

    const std::int64_t n = static_cast<std::int64_t>(Text.size());
    bool fits = n <= FLimit && FLostStep != FStep;
    if (FUndoBytes + n > FLimit && !FUndo.empty()) {
        // The oldest steps go, whole: half a step cannot be undone.
        std::uint32_t cut = 0;
        while (!FUndo.empty() && (FUndoBytes + n > FLimit || FUndo.back().Step == cut)) {
            cut = FUndo.back().Step;
            FUndoBytes -= Size(FUndo.back().Text);
            FUndo.pop_back();
        }
        FLost = true;
        if (cut == FStep) {
            FLostStep = cut;
            fits = false;
        }
    }
    if (!fits) {
        // The rest of the step would undo half an action.
        FLostStep = FStep;
        FLost = true;
        return TRecorded::OverBudget;
    }
    try {
        TUndoRecord* last = FUndo.empty() ? nullptr : &FUndo.front();
        if (join && Kind == TUndoKind::Insert && last && last->Step == FStep &&
            last->Kind == TUndoKind::Insert && last->At.Line == At.Line &&
            last->At.Offset + Size(last->Text) == At.Offset &&
            last->Text.find(HardRowEnd) == std::string::npos) {
            // Typed text goes on where the step's text ends: one record.
            last->Text += Text;
        } else {
            FUndo.push_front(TUndoRecord{Kind, At, Text, FStep});
        }
        FUndoBytes += static_cast<std::int32_t>(n);
    } catch (const std::exception&) {
        // The edit goes on without its record; it can never be undone, so
        // the text must not count as unmodified again.
        FLost = true;
        return TRecorded::Failed;
    }
    return TRecorded::Kept;
}

void TUndoHistory::BeginStep() {
    if (FStepDepth++ == 0)
        FStepOpened = false;
}

void TUndoHistory::EndStep() {
    if (FStepDepth > 0 && --FStepDepth == 0 && FStepOpened) {
        FJoinStep = false;
        FRun = TUndoRun::None;
    }
}

void TUndoHistory::BeginRun(TUndoRun Kind, LogicalPos Caret) {
    FJoinStep = FRun == Kind && Caret == FRunEnd && !FUndo.empty() && FUndo.front().Step == FStep;
    FInRun = true;
    FRunRecorded = false;
}

void TUndoHistory::EndRun(TUndoRun Kind, LogicalPos Caret) {
    FInRun = false;
    FJoinStep = false;
    // A Delete with nothing to delete (or in a read-only text) must not let
    // the next Delete join whatever step came before it.
    FRun = FRunRecorded ? Kind : TUndoRun::None;
    FRunEnd = Caret;
}

void TUndoHistory::AfterMove() {
    FJoinStep = false;
    FRun = TUndoRun::None;
}

// Moves the newest step of one list to the front of the other, handing each
// record to apply on the way; the result is the step's number.
static std::uint32_t MoveStep(std::deque<TUndoRecord>& from, std::int32_t& fromBytes,
                              std::deque<TUndoRecord>& to, std::int32_t& toBytes,
                              const std::function<void(const TUndoRecord&)>& apply) {
    const std::uint32_t step = from.front().Step;
    while (!from.empty() && from.front().Step == step) {
        TUndoRecord R = std::move(from.front());
        from.pop_front();
        fromBytes -= Size(R.Text);
        apply(R);
        toBytes += Size(R.Text);
        to.push_front(std::move(R));
    }
    return step;
}

bool TUndoHistory::Undo(const std::function<void(const TUndoRecord&)>& Apply) {
    if (FUndo.empty())
        return false;
    MoveStep(FUndo, FUndoBytes, FRedo, FRedoBytes, Apply);
    AfterMove();
    return true;
}

bool TUndoHistory::Redo(const std::function<void(const TUndoRecord&)>& Apply) {
    if (FRedo.empty())
        return false;
    FStep = MoveStep(FRedo, FRedoBytes, FUndo, FUndoBytes, Apply);
    AfterMove();
    return true;
}

void TUndoHistory::Clear() {
    FUndo.clear();
    FUndoBytes = 0;
    FRedo.clear();
    FRedoBytes = 0;
    FJoinStep = false;
    FRun = TUndoRun::None;
}

void TUndoHistory::Reset() {
    Clear();
    FLost = false;
}

} // namespace qorvex
