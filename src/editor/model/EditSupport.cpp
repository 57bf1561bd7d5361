#include "editor/model/EditSupport.h"

#include "editor/model/KelDocument.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qorvex {

std::int32_t SnapToCharBoundary(std::string_view row, std::int32_t col) {
    const std::int32_t end = ByteCount(StripLineEnd(row));
    col = std::clamp(col, 0, end);
    if (col < end && cp932::ByteTypeAt(row, ByteIndex(col)) == cp932::ByteType::Trail)
        --col;
    return col;
}

TKelStrings::RowBatch CutIntoRows(std::initializer_list<std::string_view> parts,
                                  const LineCutter& cut) {
    std::size_t bytes = 0;
    for (std::string_view part : parts)
        bytes += part.size();
    TKelStrings::RowBatch rows(bytes);
    bool takeNext = false; // the byte after a CR or NUL ends the row
    bool open = false;     // a row has bytes not yet ended
    std::size_t index = 0;
    for (std::string_view part : parts) {
        const bool inner = index > 0 && index + 1 < parts.size();
        ++index;
        while (!part.empty()) {
            if (takeNext) {
                rows.AddRow(part.substr(0, 1));
                part.remove_prefix(1);
                takeNext = false;
                open = false;
                continue;
            }
            if (!cut && inner && !open && rows.Count() > 0) {
                // Whole CR LF lines go in a block at a time; a NUL ends a row
                // of its own, so text holding one takes the byte-wise path.
                const std::size_t end = part.rfind('\n');
                const std::string_view whole =
                    end == std::string_view::npos ? std::string_view() : part.substr(0, end + 1);
                const std::size_t took =
                    whole.empty() || std::memchr(whole.data(), '\0', whole.size())
                        ? 0
                        : rows.AddCrLfRows(whole);
                if (took > 0) {
                    part.remove_prefix(took);
                    continue;
                }
            }
            const std::size_t p = FindCrOrNul(part);
            if (p == part.size()) {
                rows.Append(part);
                open = true;
                break;
            }
            if (p + 1 == part.size()) {
                // The terminator's second byte is in the next part.
                rows.Append(part);
                takeNext = true;
                open = true;
                break;
            }
            // A line whole in an inner part, not the first row.
            if (cut && inner && !open && rows.Count() > 0) {
                cut(part.substr(0, p + 2), rows);
            } else {
                rows.AddRow(part.substr(0, p + 2));
            }
            part.remove_prefix(p + 2);
            open = false;
        }
    }
    if (open)
        rows.EndRow();
    return rows;
}

std::int32_t LogicalLineStart(const TKelDocument& edit, std::int32_t row) {
    while (row > 0 && !HasLineEnd(edit.Lines.Get(row - 1)))
        --row;
    return row;
}

} // namespace qorvex
