#include "app/CaretStatus.h"

#include "platform/cp932.h"

#include <algorithm>

namespace qorvex::app {
namespace {

// Characters in the first `bytes` bytes of a row; a double-byte character
// counts once, a tab too.
std::int32_t Characters(std::string_view row, std::size_t bytes) {
    std::int32_t n = 0;
    for (std::size_t i = 0; i < bytes && i < row.size(); ++n)
        i += cp932::CharLengthAt(row, i);
    return n;
}

} // namespace

CaretStatus ReadCaretStatus(const TKelEdit& editor) {
    CaretStatus status;
    const std::int32_t rows = editor.Doc().Lines.Count();
    status.insert = editor.InsertMode();
    if (rows <= 0)
        return status;
    const DisplayPos caret = editor.Caret();
    const std::int32_t row = std::clamp(caret.Row, 0, rows - 1);
    // With wrap off a row is a line and this costs nothing; with it on,
    // the store counts the line breaks above.
    status.line = editor.ToLogical({row, 0}).Line + 1;
    // Every line but the last ends in a break; the store keeps their total.
    status.lines = editor.Doc().Lines.LineBreaksBefore(rows) + 1;
    // The rows of a wrapped line before the caret's count too.
    std::int32_t column =
        Characters(editor.Doc().Lines.Get(row), static_cast<std::size_t>(caret.Col));
    const std::int32_t lineStart = editor.ToDisplay({status.line - 1, 0}).Row;
    for (std::int32_t r = lineStart; r < row; ++r) {
        const std::string_view before = editor.Doc().Lines.Get(r);
        column += Characters(before, before.size());
    }
    status.column = column + 1;
    return status;
}

} // namespace qorvex::app
