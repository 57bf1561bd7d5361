// Find and replace: a search from the selection selects the match it
// finds; Replace All is one undo step.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "editor/model/TextSearch.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace qorvex {

namespace {

// The selection's two ends in text order; both the caret without one.
DisplayRange SelectionEnds(const TKelEdit& e) {
    return DisplayRange::Between(e.FSelActive ? e.Anchor() : e.Caret(), e.Caret());
}

} // namespace

void TKelEdit::SelectRange(DisplayPos Start, DisplayPos End) {
    BreakUndoRun();
    if (HasSelection())
        CollapseSelection();
    Host().HideCaret();
    // The start first, so that a match longer than the view shows its start.
    MoveCaretTo(Start, true);
    MoveCaretTo(End, false);
    FSelActive = true;
    ExtendSelectionTo(Caret());
    PlaceCaret();
    Host().ShowCaret();
}

std::string TKelEdit::SelectedRowText() {
    if (!FSelActive || FSelAll || FAnchor.Row != FCaret.Row)
        return {};
    std::string text;
    GetSelText(text);
    return text;
}

TFindResult TKelEdit::FindText(const std::string& What, bool Forward, bool MatchCase) {
    const TextSearch search(What, MatchCase);
    if (search.Empty())
        return TFindResult::NotFound;
    const auto [start, end] = SelectionEnds(*this);
    const std::int32_t count = Lines.Count();
    TFindResult result = TFindResult::Found;
    std::optional<TTextMatch> match;
    if (Forward) {
        match = search.First(Lines, end.Row, end.Col, count, 0);
        if (!match) {
            match = search.First(Lines, 0, 0, end.Row, end.Col);
            result = TFindResult::Wrapped;
        }
    } else {
        match = search.Last(Lines, 0, 0, start.Row, start.Col);
        if (!match) {
            match = search.Last(Lines, start.Row, start.Col, count, 0);
            result = TFindResult::Wrapped;
        }
    }
    if (!match)
        return TFindResult::NotFound;
    const DisplayPos found{match->Row, match->Col};
    SelectRange(found, WalkForward(found, search.Length()));
    return result;
}

TFindResult TKelEdit::ReplaceText(const std::string& What, const std::string& With,
                                  bool MatchCase) {
    const TextSearch search(What, MatchCase);
    if (!FReadOnly && FSelActive && !FSelAll && !search.Empty()) {
        std::string selected;
        GetSelText(selected);
        if (search.Matches(selected)) {
            const std::string text = NormalizeIncomingText(With);
            const UndoStepScope step(*this);
            DeleteSelection(true);
            PushUndo(TUndoKind::Insert, text);
            InsertAtCaret(text, true);
            FPrefCol = FCaret.Col;
        }
    }
    return FindText(What, true, MatchCase);
}

std::int32_t TKelEdit::ReplaceAllText(const std::string& What, const std::string& With,
                                      bool MatchCase) {
    const TextSearch search(What, MatchCase);
    if (FReadOnly || search.Empty())
        return 0;
    const std::string text = NormalizeIncomingText(With);
    if (HasSelection())
        CollapseSelection();
    BreakUndoRun();
    std::int32_t replaced = 0;
    {
        const UndoStepScope step(*this);
        Host().HideCaret();
        std::int32_t row = 0;
        std::int32_t col = 0;
        // Each search goes on after the text put in, so a replacement that
        // holds the searched text is not replaced again.
        while (const auto match = search.First(Lines, row, col, Lines.Count(), 0)) {
            const DisplayPos start{match->Row, match->Col};
            SetAnchor(start);
            SetCaret(WalkForward(start, search.Length()));
            FUndoing = false;
            DeleteSelection(false);
            FUndoing = false;
            PushUndo(TUndoKind::Insert, text);
            InsertAtCaret(text, false);
            row = FCaret.Row;
            col = FCaret.Col;
            ++replaced;
        }
        CollapseToCaret();
        FPrefCol = FCaret.Col;
        if (replaced > 0) {
            UpdateVertScrollBar(true);
            UpdateHorzScrollBar(true);
            if (!ScrollCaretIntoView(true))
                RepaintAll();
            PlaceCaret();
        }
        Host().ShowCaret();
    }
    return replaced;
}

} // namespace qorvex
