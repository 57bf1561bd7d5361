#pragma once
// The editor's document: the rows, the caret and the selection as values,
// the undo history, the layout settings the wrapping follows, and what the
// operations changed since the view last showed it.

#include "editor/TextPosition.h"
#include "editor/model/TextChange.h"
#include "editor/model/UndoHistory.h"
#include "linestore/Kelstrings.h"
#include "linestore/RowFormat.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// The rows of the logical line starting at a row, as one text, and the row
// it ends on.
struct TJoinedLine {
    std::string Text;
    std::int32_t LastRow = 0;
};

// The text operations: they change the rows, the caret and the selection,
// record undo, and note in FChange what the view must show. They never draw
// and need no window: what they ask of the control comes through the
// functions below.
class TKelDocument {
public:
    // An empty text: one row that ends it.
    TKelDocument() { Lines.Add(std::string(FinalRowEnd)); }

    // The pixel width of a text as drawn (for AutoWrap), the width of the
    // text area rows are cut to, and the owner's change events.
    std::function<std::int32_t(std::string_view)> TextWidth = [](std::string_view s) {
        return static_cast<std::int32_t>(s.size());
    };
    std::function<std::int32_t()> AreaWidth = [] { return 0; };
    std::function<void()> Changed;
    std::function<void(bool Modified)> ModifiedChanged;
    void NoteChanged() {
        if (Changed)
            Changed();
    }
    void NoteModified(bool Modified) {
        if (ModifiedChanged)
            ModifiedChanged(Modified);
    }

    // ---- Layout and wrapping ---------------------------------------------
    std::string ExpandTabs(std::string_view S) const;
    std::string GetLine(std::int32_t Index);
    TJoinedLine JoinLogicalLine(std::int32_t Row) const;
    DisplayPos LogicalToDisplay(LogicalPos P) const;
    LogicalPos DisplayToLogical(DisplayPos P) const;
    // The conversions for the current mode: with WordWrap off a display and
    // a logical position hold the same pair.
    LogicalPos ToLogical(DisplayPos P) const;
    DisplayPos ToDisplay(LogicalPos P) const;
    void ChangeWrapMode(bool Wrap);
    void SetWordWrap(bool Value);
    void SetColumn(std::int32_t Value);
    // Re-splits the logical lines an edit touched. MiddleLinesCut: the lines
    // between the first and the caret's line went in already cut as they
    // must be.
    void ReflowRows(std::int32_t FirstRow, std::int32_t LastRow, bool Force,
                    bool MiddleLinesCut = false);
    // The length of the next row cut from R, the rest of a logical line from
    // a row start. When not even one character fits, Fits is false and the
    // row takes the first character (a terminator counts as one).
    std::int32_t CutRowLength(std::string_view R, bool& Fits);
    // Appends the rows of one logical line (terminator included) to Rows;
    // false when a row had to take a character that does not fit.
    bool CutLogicalLine(std::string_view T, std::vector<std::string>& Rows);
    bool CutLogicalLine(std::string_view T, TKelStrings::RowBatch& Rows);

    // ---- Insertion -----------------------------------------------------------
    void InsertAtCaret(const std::string& S);
    // InsertAtCaret for text whose line breaks are known to be clean.
    void InsertCleanText(const std::string& S);
    // A part of From or To that is NoPosition keeps the anchor's; a To
    // without a row replaces nothing.
    void InsertString(const std::string& S, DisplayPos From = NoDisplayPos,
                      DisplayPos To = NoDisplayPos);
    void InputText(const std::string& S);
    void InsertTab();

    // ---- Deletion and line breaking ----------------------------------------
    void GetSelText(std::string& S);
    void DeleteSelection();
    // Ends a selection without touching the text; its rows are drawn plain.
    void DropSelection();
    void InsertLineBreak();
    void DeleteChar();
    // What Delete and Backspace do first: nothing in a read-only editor
    // (true), and a selection is what gets deleted (true).
    bool DeleteReadOnlyOrSelection();
    // Removes the character at the caret; false when there is none.
    bool RemoveCharAtCaret(TUndoKind Kind);
    void ClearText();
    // The whole text becomes `Rows` (stored form, the last row ending the
    // text), as a file's text does at start: one layout, the caret at the
    // text start, nothing to undo. With WordWrap on, long rows are cut.
    void LoadRows(TKelStrings::RowBatch&& Rows);

    // ---- Undo history ------------------------------------------------------
    void PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At);
    // Records at the start of the range between anchor and caret.
    void PushUndo(TUndoKind Kind, const std::string& Text) { PushUndo(Kind, Text, NoDisplayPos); }
    // Takes back the newest step (one user action) and keeps it for Redo.
    void Undo();
    // Does the newest undone step again; a new edit forgets them.
    void Redo();
    void ClearUndo();
    const TUndoHistory& History() const { return FHistory; }
    // The next edit starts a step of its own (the user moved the caret).
    void BreakUndoRun() { FHistory.BreakRun(); }
    // Everything recorded between the two calls is one step. They nest.
    void BeginUndoStep();
    void EndUndoStep();
    // A typing, Backspace or Delete edit: it joins the step of the same
    // kind before it when the caret has stayed where that one left it.
    void BeginUndoRun(TUndoRun Kind);
    void EndUndoRun(TUndoRun Kind);
    // The text change of one record taken back, or done again; neither
    // records anything.
    void UndoRecord(TUndoRecord& R);
    void RedoRecord(TUndoRecord& R);
    // The display position Count bytes on from (Col, Row) through the rows
    // as they are; a walk ending at the end of a row stands at the start of
    // the next one.
    DisplayPos WalkForward(DisplayPos From, std::int32_t Count) const;

    // ---- Find and replace ----------------------------------------------------
    // The next match of What after the selection (Forward) or the last one
    // before it, going on from the other end of the text when there is
    // none, and how it was found; none with NotFound.
    std::optional<DisplayRange> FindMatch(const std::string& What, bool Forward, bool MatchCase,
                                          TFindResult& Result) const;
    // Replaces every match, as one undo step; the result is how many.
    std::int32_t ReplaceAllText(const std::string& What, const std::string& With, bool MatchCase);
    // The selected text when it lies on one row, for a search box.
    std::string SelectedRowText();

    // ---- The caret and the selection as values ----------------------------
    DisplayPos Caret() const { return FCaret; }
    void SetCaret(DisplayPos P) { FCaret = P; }
    DisplayPos Anchor() const { return FAnchor; }
    void SetAnchor(DisplayPos P) { FAnchor = P; }
    // The range selection: the anchor and its moving end as last painted.
    TSelection Selection() const { return {FAnchor, FSelEnd}; }
    // Nothing selected any more: the anchor and both ends of the selection
    // meet at the caret.
    void CollapseToCaret() { FAnchor = FSelEnd = FPrevEnd = FCaret; }
    // Text is selected: a range, or the whole text.
    bool HasSelection() const { return FSelActive || FSelAll; }

    // ---- State; the initialisers are the defaults --------------------------
    TKelStrings Lines;
    DisplayPos FCaret;
    DisplayPos FAnchor;
    DisplayPos FSelEnd;
    DisplayPos FPrevEnd;
    bool FSelActive = false;
    bool FSelAll = false;
    TUndoHistory FHistory;
    bool FUndoing = false;
    // What a removal made while undoing took out: the text of an undone
    // insertion, kept for Redo.
    std::string FRemovedText;
    bool FModified = false;
    bool FWordWrap = true;
    bool FAutoWrap = false;
    std::int32_t FColumn = 72;
    std::uint8_t FTabWidth = 6;
    std::int32_t FPrefCol = 0;
    bool FReadOnly = false;
    bool FInsertMode = true;
    // What the text operations changed, for the view to show next.
    TTextChange FChange;
};

// One user action: what it records is undone in one step.
class UndoStepScope {
public:
    explicit UndoStepScope(TKelDocument& d) : d_(d) { d_.BeginUndoStep(); }
    ~UndoStepScope() { d_.EndUndoStep(); }
    UndoStepScope(const UndoStepScope&) = delete;
    UndoStepScope& operator=(const UndoStepScope&) = delete;

private:
    TKelDocument& d_;
};

} // namespace qorvex
