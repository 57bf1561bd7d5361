#pragma once
// Helpers shared by the editing operations (insertion, deletion, undo and
// the clipboard, caret movement): row indexing, cleaning text that enters
// from outside, and logical line starts.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "editor/model/KelDocument.h"
#include "linestore/IncomingText.h"
#include "linestore/Kelstrings.h"

namespace qorvex {

// A typing, Backspace or Delete edit, which may join the one before it.
class UndoRunScope {
public:
    UndoRunScope(TKelDocument& d, TUndoRun kind) : d_(d), kind_(kind) { d_.BeginUndoRun(kind_); }
    ~UndoRunScope() { d_.EndUndoRun(kind_); }
    UndoRunScope(const UndoRunScope&) = delete;
    UndoRunScope& operator=(const UndoRunScope&) = delete;

private:
    TKelDocument& d_;
    TUndoRun kind_;
};

// Rows are indexed by the 32-bit columns of the editor's fields: the length
// of a row (or any text) in bytes as a column, and a column as an index into
// the row's bytes.
inline std::int32_t ByteCount(std::string_view s) {
    return static_cast<std::int32_t>(s.size());
}
inline std::size_t ByteIndex(std::int32_t col) {
    return static_cast<std::size_t>(col);
}

// The nearest caret column at or before `col` in a stored row: inside the
// row's text (before its terminator) and never between the two bytes of a
// double-byte character.
std::int32_t SnapToCharBoundary(std::string_view row, std::int32_t col);

// Cuts a whole line into the rows that stand for it in the store.
using LineCutter = std::function<void(std::string_view line, TKelStrings::RowBatch& rows)>;

// Cuts the parts, taken as one text in stored-line form, into rows as the
// line list's InsertText cuts (after each CR or NUL and the byte behind it).
// With a `cut`, every line that lies whole inside a part between the first
// and the last, apart from the first row, goes through it instead.
TKelStrings::RowBatch CutIntoRows(std::initializer_list<std::string_view> parts,
                                  const LineCutter& cut = {});

// Row index where the logical line holding `row` begins.
std::int32_t LogicalLineStart(const TKelDocument& doc, std::int32_t row);

} // namespace qorvex
