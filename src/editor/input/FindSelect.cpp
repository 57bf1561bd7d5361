// Find and Replace as the user sees them: the match found is selected and
// scrolled into view.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "editor/model/TextSearch.h"

namespace qorvex {

void TKelEdit::SelectRange(DisplayPos Start, DisplayPos End) {
    const TEditScope edit(*this);
    BreakUndoRun();
    if (HasSelection())
        CollapseSelection();
    Host().HideCaret();
    // The start first, so that a match longer than the view shows its start.
    MoveCaretTo(Start, true);
    MoveCaretTo(End, false);
    FDoc.FSelActive = true;
    ExtendSelectionTo(Caret());
    PlaceCaret();
    Host().ShowCaret();
}

TFindResult TKelEdit::FindText(const std::string& What, bool Forward, bool MatchCase) {
    TFindResult result = TFindResult::NotFound;
    if (const std::optional<DisplayRange> match = FDoc.FindMatch(What, Forward, MatchCase, result))
        SelectRange(match->Start, match->End);
    return result;
}

TFindResult TKelEdit::ReplaceText(const std::string& What, const std::string& With,
                                  bool MatchCase) {
    const TextSearch search(What, MatchCase);
    if (!FDoc.FReadOnly && FDoc.FSelActive && !FDoc.FSelAll && !search.Empty()) {
        // The replacement is drawn before the next match is selected.
        const TEditScope edit(*this);
        std::string selected;
        GetSelText(selected);
        if (search.Matches(selected)) {
            const std::string text = NormalizeIncomingText(With);
            const UndoStepScope step(FDoc);
            DeleteSelection();
            PushUndo(TUndoKind::Insert, text);
            InsertAtCaret(text);
            FDoc.FPrefCol = FDoc.FCaret.Col;
        }
    }
    return FindText(What, true, MatchCase);
}

} // namespace qorvex
