#pragma once
// Helpers shared by the editing operations (insertion, deletion, undo and
// the clipboard): cleaning text that enters from outside, prefix widths, and
// the re-split of wrapped rows after an edit.

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvex {

class TKelEdit;

// Text from outside (clipboard, drop, IME, typing) in the form rows can hold:
// a lone CR or LF becomes CR LF, NUL bytes are dropped, and a lead byte
// without a valid trail byte becomes '?', so that no character can swallow a
// line break or pair with the byte after the insertion point. Text already in
// that form comes back unchanged.
std::string NormalizeIncomingText(std::string_view text);

// Pixel width of the first `cols` bytes of `row` with tabs expanded
// (clamped to the row's length).
std::int32_t PrefixWidth(TKelEdit& edit, std::string_view row, std::int32_t cols);

// Row index where the logical line holding `row` begins.
std::int32_t LogicalLineStart(const TKelEdit& edit, std::int32_t row);

// ReflowRows for an edit that changed rows from `firstRow` on. The cut of a
// soft row depends on the few bytes after it, so when `firstRow` continues a
// wrapped line the preceding soft rows that an edit there can change are
// folded into it first; the caret (in pass `firstRow` or a later one) is
// carried along.
void ReflowEditedRows(TKelEdit& edit, std::int32_t x, std::int32_t firstRow, std::int32_t lastRow,
                      bool force, bool repaint);

} // namespace qorvex
