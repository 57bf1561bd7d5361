#pragma once
// Searching the stored rows for a Shift-JIS text. A match starts and ends on
// character boundaries (a single-byte text never matches a trail byte);
// without MatchCase, ASCII letters and full-width Latin letters match either
// case. The rows are scanned a block at a time with a memmem/memchr skip on
// bytes that no case change alters, so a search costs about what a plain
// byte search of the same text does. A soft row end (word wrap) lies inside
// the text, so a match may run across it; a line break never matches.

#include "linestore/Kelstrings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// A match: where it starts, as a display position, and its length in bytes.
struct TTextMatch {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    friend bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

class TextSearch {
public:
    // A lone lead byte at the end of `what` is left out. An empty text
    // never matches.
    TextSearch(std::string_view what, bool matchCase);

    std::int32_t Length() const { return static_cast<std::int32_t>(pattern_.size()); }
    bool Empty() const { return pattern_.empty(); }

    // The first match starting at or after (row, col) and before
    // (untilRow, untilCol); untilRow past the last row means the end.
    std::optional<TTextMatch> First(const TKelStrings& rows, std::int32_t row, std::int32_t col,
                                    std::int32_t untilRow, std::int32_t untilCol) const;
    // The last match starting at or after (fromRow, fromCol) and before
    // (row, col).
    std::optional<TTextMatch> Last(const TKelStrings& rows, std::int32_t fromRow,
                                   std::int32_t fromCol, std::int32_t row, std::int32_t col) const;

    // Whether `text` as a whole is a match (case as asked).
    bool Matches(std::string_view text) const;

private:
    enum class Fold : std::uint8_t { Exact, Ascii, WideTrail };

    // The first match in the chunk starting in [from, to) (chunk offsets);
    // `next` is the chunk after it, for matches that run on into it.
    std::optional<std::size_t> FirstInChunk(const TKelStrings::Chunk& c,
                                            const TKelStrings::Chunk* next, std::size_t from,
                                            std::size_t to) const;
    // The bytes at chunk offset `at` (going on into `next`) equal the
    // text, case as asked.
    bool EqualAt(const TKelStrings::Chunk& c, const TKelStrings::Chunk* next, std::size_t at) const;

    std::string pattern_;      // folded to lower case where Fold says so
    std::vector<Fold> fold_;   // per byte of pattern_
    bool exact_ = true;        // no byte folds: plain comparison
    std::size_t anchorAt_ = 0; // the skip scans for pattern_[anchorAt_, +anchorLen_)
    std::size_t anchorLen_ = 0;
};

} // namespace qorvex
