// Find and replace in the text: the match a search from the selection finds,
// and Replace All as one undo step.

#include "editor/model/EditSupport.h"
#include "editor/model/KelDocument.h"
#include "editor/model/TextSearch.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace qorvex {

namespace {

// The selection's two ends in text order; both the caret without one.
DisplayRange SelectionEnds(const TKelDocument& e) {
    return DisplayRange::Between(e.FSelActive ? e.Anchor() : e.Caret(), e.Caret());
}

} // namespace

std::string TKelDocument::SelectedRowText() {
    if (!FSelActive || FSelAll || FAnchor.Row != FCaret.Row)
        return {};
    std::string text;
    GetSelText(text);
    return text;
}

std::optional<DisplayRange> TKelDocument::FindMatch(const std::string& What, bool Forward,
                                                    bool MatchCase, TFindResult& Result) const {
    Result = TFindResult::NotFound;
    const TextSearch search(What, MatchCase);
    if (search.Empty())
        return std::nullopt;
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
        return std::nullopt;
    Result = result;
    const DisplayPos found{match->Row, match->Col};
    return DisplayRange{found, WalkForward(found, search.Length())};
}

std::int32_t TKelDocument::ReplaceAllText(const std::string& What, const std::string& With,
                                          bool MatchCase) {
    const TextSearch search(What, MatchCase);
    if (FReadOnly || search.Empty())
        return 0;
    const std::string text = NormalizeIncomingText(With);
    if (HasSelection())
        DropSelection();
    BreakUndoRun();
    std::int32_t replaced = 0;
    {
        const UndoStepScope step(*this);
        std::int32_t row = 0;
        std::int32_t col = 0;
        // Each search goes on after the text put in, so a replacement that
        // holds the searched text is not replaced again.
        while (const auto match = search.First(Lines, row, col, Lines.Count(), 0)) {
            const DisplayPos start{match->Row, match->Col};
            SetAnchor(start);
            SetCaret(WalkForward(start, search.Length()));
            FUndoing = false;
            DeleteSelection();
            PushUndo(TUndoKind::Insert, text);
            InsertAtCaret(text);
            row = FCaret.Row;
            col = FCaret.Col;
            ++replaced;
        }
        CollapseToCaret();
        FPrefCol = FCaret.Col;
        if (replaced > 0) {
            FChange.All();
            FChange.Follow(TCaretFollow::Show, true);
        }
    }
    return replaced;
}

} // namespace qorvex
