#pragma once
// What the main window's status bar shows of the editor: the caret's
// logical line and character column (both from 1), the number of lines
// and whether typing inserts or overwrites. Read on every caret move, so
// nothing here walks the whole text: the line from the store's counts,
// the column from the caret's own line.

#include "editor/KelEdit.h"

#include <cstdint>
#include <string>

namespace qorvex::app {

struct CaretStatus {
    std::int32_t line = 1;
    std::int32_t column = 1;
    std::int32_t lines = 1;
    bool insert = true;
    friend bool operator==(const CaretStatus&, const CaretStatus&) = default;
};

CaretStatus ReadCaretStatus(const TKelEdit& editor);

} // namespace qorvex::app
