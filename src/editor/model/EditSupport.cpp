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

// True when `text` is already in the form Normalize gives it.
bool IsClean(std::string_view text, bool replaceLoneLeads) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (replaceLoneLeads && cp932::IsLeadByte(b)) {
            if (i + 1 >= n || !IsTrailByte(static_cast<unsigned char>(text[i + 1])))
                return false;
            ++i;
        } else if (b == '\r') {
            if (i + 1 >= n || text[i + 1] != '\n')
                return false;
            ++i;
        } else if (b == '\n' || b == '\0') {
            return false;
        }
    }
    return true;
}

std::string Normalize(std::string_view text, bool replaceLoneLeads) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (replaceLoneLeads && cp932::IsLeadByte(b)) {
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

} // namespace

bool IsCleanIncomingText(std::string_view text) {
    return IsClean(text, true);
}

std::string NormalizeIncomingText(std::string_view text) {
    return IsClean(text, true) ? std::string(text) : Normalize(text, true);
}

bool HasCleanLineBreaks(std::string_view text) {
    return IsClean(text, false);
}

std::string NormalizeLineBreaks(std::string_view text) {
    return IsClean(text, false) ? std::string(text) : Normalize(text, false);
}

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
            std::size_t p = 0;
            while (p < part.size() && part[p] != '\r' && part[p] != '\0')
                ++p;
            if (p == part.size()) {
                rows.Append(part);
                open = true;
                break;
            }
            // A line whole in an inner part, not the first row.
            if (cut && inner && !open && rows.Count() > 0 && p + 1 < part.size()) {
                cut(part.substr(0, p + 2), rows);
                part.remove_prefix(p + 2);
                continue;
            }
            rows.Append(part.substr(0, p + 1));
            part.remove_prefix(p + 1);
            takeNext = true;
            open = true;
        }
    }
    if (open)
        rows.EndRow();
    return rows;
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

} // namespace qorvex
