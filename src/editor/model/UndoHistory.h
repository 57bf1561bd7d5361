#pragma once
// The undo history: what each edit replaced or added, grouped into steps
// (one user action each), the undone steps kept for Redo, and the byte
// budget both lists share. It knows positions only as logical ones and never
// touches the text: the editor carries out the records it hands back.

#include "editor/EditorConstants.h"
#include "editor/TextPosition.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

namespace qorvex {

// One entry of the history. The records of one user action share their Step
// and are undone together.
struct TUndoRecord {
    TUndoKind Kind = TUndoKind::Insert;
    LogicalPos At;
    std::string Text;
    std::uint32_t Step = 0;
};

// Edits whose repeats form one undo step as long as nothing comes between
// them: typing, Backspace, Delete.
enum class TUndoRun : std::uint8_t { None, Typing, Backspace, Delete };

class TUndoHistory {
public:
    // What became of a record.
    enum class TRecorded : std::uint8_t {
        Kept,
        // The budget could not hold it (or its step lost its oldest part):
        // the edit can no longer be undone.
        OverBudget,
        // Memory ran out while keeping it; the caller tells the user.
        Failed,
    };

    static constexpr std::int32_t DefaultLimit = 1000000;

    // Records Text (not empty) as changed at At; a new record forgets what
    // was undone.
    TRecorded Record(TUndoKind Kind, const std::string& Text, LogicalPos At);

    // Everything recorded between the two calls is one step. They nest.
    void BeginStep();
    void EndStep();
    // A typing, Backspace or Delete edit with the caret at Caret: it joins
    // the step of the same kind before it when the caret has stayed where
    // that one left it. A run that records nothing ends any run before it.
    void BeginRun(TUndoRun Kind, LogicalPos Caret);
    void EndRun(TUndoRun Kind, LogicalPos Caret);
    // The next edit starts a step of its own (the user moved the caret).
    void BreakRun() { FRun = TUndoRun::None; }
    // The next record starts a step of its own even inside a run.
    void SeparateNext() { FJoinStep = false; }

    // Takes the newest step off the history, newest record first, handing
    // each to Apply, and keeps it for Redo. False when there is none.
    bool Undo(const std::function<void(const TUndoRecord&)>& Apply);
    // The same for the newest undone step, oldest record first.
    bool Redo(const std::function<void(const TUndoRecord&)>& Apply);

    bool CanUndo() const { return !FUndo.empty(); }
    bool CanRedo() const { return !FRedo.empty(); }
    // Forgets both lists; a loss stays known.
    void Clear();
    // Some edit can no longer be undone, so the text never counts as
    // unmodified again until Reset.
    void MarkLost() { FLost = true; }
    bool Lost() const { return FLost; }
    // Clear, and the loss forgotten: a new text.
    void Reset();
    // The text differs from the one the history began with, as far as it
    // can tell.
    bool Modified() const { return !FUndo.empty() || FLost; }

    // Newest first.
    const std::deque<TUndoRecord>& Records() const { return FUndo; }
    // The next to redo first.
    const std::deque<TUndoRecord>& Undone() const { return FRedo; }
    std::int32_t Bytes() const { return FUndoBytes; }
    std::int32_t UndoneBytes() const { return FRedoBytes; }
    std::int32_t Limit() const { return FLimit; }

private:
    std::deque<TUndoRecord> FUndo; // newest first
    std::int32_t FUndoBytes = 0;
    // Undone records, the next to redo first; their bytes count against the
    // same budget as the history's.
    std::deque<TUndoRecord> FRedo;
    std::int32_t FRedoBytes = 0;
    std::int32_t FLimit = DefaultLimit;
    std::uint32_t FStep = 0;     // the step the newest record belongs to
    std::int32_t FStepDepth = 0; // open BeginStep calls
    bool FStepOpened = false;    // the open step has its first record
    bool FJoinStep = false;      // the next record joins the newest step
    bool FInRun = false;         // a typing, Backspace or Delete edit runs
    bool FRunRecorded = false;   // the open run has recorded something
    std::uint32_t FLostStep = 0; // a step the budget cut; it takes no more records
    TUndoRun FRun = TUndoRun::None;
    LogicalPos FRunEnd; // where the last run left the caret
    bool FLost = false;

    void AfterMove();
};

} // namespace qorvex
