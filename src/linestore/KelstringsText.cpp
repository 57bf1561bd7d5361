// Whole-text and comma-text conversion of the line list.

#include "linestore/Kelstrings.h"

#include <algorithm>
#include <utility>

namespace qorvex {

// The first pass adds up the final size, each row's bytes plus two for the break, so the second
// pass appends without regrowing the string.
std::string TKelStrings::GetText() const {
    std::size_t size = 0;
    for (const std::string_view line : Items()) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (const std::string_view line : Items()) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// CR LF, a lone CR and a lone LF each end a row. Text behind the last break becomes a row only
// when it is not empty, so "a\r\nb" and "a\r\nb\r\n" both give two rows, and an empty text gives
// an empty batch.
void TKelStrings::SetText(std::string_view text) {
    // The text ends at its first NUL byte.
    const std::size_t end = std::min(text.find('\0'), text.size());
    const char* const data = text.data();
    RowBatch fresh(end);
    std::size_t start = 0;
    while (start < end) {
        std::size_t pos = start;
        while (pos < end && data[pos] != '\r' && data[pos] != '\n') {
            ++pos;
        }
        if (fresh.Count() == static_cast<std::size_t>(kMaxListSize)) {
            RaiseIndexError();
        }
        fresh.AddRow({data + start, pos - start});
        // CR LF counts as one break; without this step the LF would end an empty row of its own.
        if (pos < end && data[pos] == '\r' && pos + 1 < end && data[pos + 1] == '\n') {
            ++pos;
        }
        start = pos + 1;
    }
    Replace(std::move(fresh));
}

std::string TKelStrings::GetCommaText() const {
    std::string text;
    bool first = true;
    for (const std::string_view line : Items()) {
        // The comma goes before every row but the first, so an empty first row still gets its
        // separator: two empty rows give ",".
        if (!std::exchange(first, false)) {
            text += ',';
        }
        if (line.find_first_of(" ,") != std::string::npos) {
            text += '"';
            text += line;
            text += '"';
        } else {
            text += line;
        }
    }
    return text;
}

// Cuts the text into items: a,"b c",d gives the rows a, b c and d. An empty item between two
// commas becomes an empty row, while a comma at the very end adds none.
void TKelStrings::SetCommaText(std::string_view text) {
    RowBatch fresh(text.size());
    const std::size_t size = text.size();
    std::size_t pos = 0;
    while (pos < size) {
        std::size_t start = pos;
        std::size_t end = pos;
        if (text[pos] == '"') {
            // A quoted item runs to the closing quote; the separator behind
            // the quote is skipped with it.
            start = end = pos + 1;
            while (end < size && text[end] != '"' && text[end] != '\r') {
                ++end;
            }
            // This may land past the end of the text when the quote is the last byte; the loop
            // condition then stops the scan.
            pos = end + 2;
        } else {
            while (end < size && text[end] != ',' && text[end] != '"' && text[end] != '\r') {
                ++end;
            }
            pos = end + 1;
        }
        if (fresh.Count() == static_cast<std::size_t>(kMaxListSize)) {
            RaiseIndexError();
        }
        fresh.AddRow(text.substr(start, end - start));
    }
    Replace(std::move(fresh));
}

} // namespace qorvex
