#pragma once
// The editor's document: the rows, the caret and the selection as values,
// the undo history, the layout settings the wrapping follows, and what the
// operations changed since the view last showed it.

#include "editor/TextPosition.h"
#include "editor/model/TextChange.h"
#include "editor/model/UndoHistory.h"
#include "linestore/Kelstrings.h"

#include <cstdint>
#include <string>

namespace qorvex {

struct TKelDocument {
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
    // What the text operations changed, for the view to show next, and how deep
    // the operations under way are nested.
    TTextChange FChange;
    std::int32_t FEditDepth = 0;
};

} // namespace qorvex
