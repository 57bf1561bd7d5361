#include "editor/model/EditSupport.h"

#include "editor/KelEdit.h"
#include "linestore/KelEditSub.h"
#include "platform/cp932.h"

#include <algorithm>

namespace qorvex {

namespace {

// A trail byte of code page 932: 0x40-0x7E and 0x80-0xFC.
bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// The cut of a soft row looks at most this many bytes past its end (the
// terminator and lead-byte corrections take back up to two bytes, and the
// width test probes one more).
constexpr std::int32_t kCutLookahead = 3;

} // namespace

std::string NormalizeIncomingText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (cp932::IsLeadByte(b)) {
            if (i + 1 < n && IsTrailByte(static_cast<unsigned char>(text[i + 1]))) {
                out += text[i];
                out += text[i + 1];
                ++i;
            } else {
                out += '?';
            }
        } else if (b == '\r') {
            out += "\r\n";
            if (i + 1 < n && text[i + 1] == '\n')
                ++i;
        } else if (b == '\n') {
            out += "\r\n";
        } else if (b != '\0') {
            out += text[i];
        }
    }
    return out;
}

std::int32_t PrefixWidth(TKelEdit& edit, std::string_view row, std::int32_t cols) {
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int32_t>(cols, 0, static_cast<std::int32_t>(row.size())));
    return edit.Canvas().TextWidth(edit.ExpandTabs(row.substr(0, n)));
}

std::int32_t LogicalLineStart(const TKelEdit& edit, std::int32_t row) {
    while (row > 0 && !HasLineEnd(edit.Lines.Get(row - 1)))
        --row;
    return row;
}

void ReflowEditedRows(TKelEdit& edit, std::int32_t x, std::int32_t firstRow, std::int32_t lastRow,
                      bool force, bool repaint) {
    std::int32_t start = firstRow;
    std::int32_t gap = 0; // bytes between the end of row start - 1 and the edited row
    while (start > 0 && gap < kCutLookahead) {
        const std::string& prev = edit.Lines.Get(start - 1);
        if (HasLineEnd(prev))
            break;
        --start;
        gap += static_cast<std::int32_t>(prev.size());
    }
    if (start == firstRow) {
        edit.ReflowRows(x, firstRow, lastRow, force, repaint);
        return;
    }

    // Fold rows start .. firstRow into one row; the re-split cuts it again.
    std::string merged;
    for (std::int32_t r = start; r <= firstRow; ++r)
        merged += edit.Lines.Get(r);
    const std::int32_t folded = firstRow - start;
    edit.Lines.Put(start, std::move(merged));
    for (std::int32_t r = firstRow; r > start; --r)
        edit.Lines.Delete(r);

    if (edit.FCaretRow == firstRow)
        edit.FCaretCol += gap;
    if (edit.FCaretRow >= firstRow)
        edit.FCaretRow -= folded;
    // The rows before the edit may be cut anew: draw the line from its start.
    edit.ReflowRows(-edit.FScrollX, start, lastRow - folded, force, repaint);
}

} // namespace qorvex
