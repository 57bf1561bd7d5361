/*
 * Finds a text in rows stored as chunks of Shift-JIS bytes. The constructor folds the wanted text
 * once and notes for each byte how text bytes must be folded to compare with it; the searches then
 * work from that pattern. First and Last turn row and column limits into chunk offsets and walk
 * the chunks forward or backward, handing each to FirstInChunk together with its successor. There
 * a byte skip proposes candidates, EqualAt compares them and Boundaries rejects those that begin
 * in the middle of a character. The search methods are const and keep their scan state in locals.
 */
#include "editor/model/TextSearch.h"

#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace qorvex {

namespace {

// Plain char may be signed, so bytes from 0x80 up would compare as negative numbers without this.
constexpr unsigned char Byte(char c) {
    return static_cast<unsigned char>(c);
}

bool IsAsciiLetter(unsigned char b) {
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

char AsciiLower(unsigned char b) {
    return static_cast<char>(b >= 'A' && b <= 'Z' ? b + ('a' - 'A') : b);
}

// Full-width Latin letters: lead 0x82, trail 0x60-0x79 (upper case) and
// 0x81-0x9A (lower case).
constexpr unsigned char WideLead = 0x82;
// The trails 0x7A to 0x80 between the two ranges are not letters and must not fold.
bool IsWideLetterTrail(unsigned char b) {
    return (b >= 0x60 && b <= 0x79) || (b >= 0x81 && b <= 0x9A);
}
// The cases lie 0x21 apart: 0x60 becomes 0x81 and 0x79 becomes 0x9A.
char WideTrailLower(unsigned char b) {
    return static_cast<char>(b >= 0x60 && b <= 0x79 ? b + 0x21 : b);
}

// Which row of the chunk holds chunk offset `at`.
std::int32_t RowOf(const TKelStrings::Chunk& c, std::size_t at) {
    // Row ends are exclusive, so an offset equal to one belongs to the next row. With ends 10 and
    // 25, offset 9 gives row 0 and offset 10 gives row 1.
    const auto it = std::upper_bound(c.RowEnds.begin(), c.RowEnds.end(), at);
    return static_cast<std::int32_t>(it - c.RowEnds.begin());
}

TTextMatch PositionOf(const TKelStrings::Chunk& c, std::size_t at) {
    const std::int32_t i = RowOf(c, at);
    return {c.FirstRow + i, static_cast<std::int32_t>(at - c.RowStart(i))};
}

// Character boundaries of the chunk's rows, walked forward from the last
// one found: a row's bytes are judged from its start.
class Boundaries {
public:
    // Keeps a reference, so the chunk must outlive this object.
    explicit Boundaries(const TKelStrings::Chunk& c) : c_(c) {}
    bool At(std::size_t at) {
        const std::int32_t i = RowOf(c_, at);
        // The walk starts over for another row or an earlier offset; rising offsets within one row
        // go on from the last stop, so the row is walked once.
        if (i != row_ || pos_ > at) {
            row_ = i;
            start_ = c_.RowStart(i);
            pos_ = start_;
            text_ = c_.Bytes.substr(start_, c_.RowEnds[static_cast<std::size_t>(i)] - start_);
        }
        // An offset inside a pair is stepped over. With a pair at 4 and 5, asking for 5 moves from
        // 4 to 6, which is not 5, so the answer is no.
        while (pos_ < at)
            pos_ += cp932::PairsAt(text_, pos_ - start_) ? 2 : 1;
        return pos_ == at;
    }

private:
    const TKelStrings::Chunk& c_;
    std::int32_t row_ = -1;
    std::size_t start_ = 0;
    std::size_t pos_ = 0;
    std::string_view text_;
};

// The first place of `needle` in `hay`; glibc's memmem where there is one.
const void* FindBytes(const char* hay, std::size_t hayLen, const char* needle, std::size_t len) {
#if defined(__GLIBC__)
    return memmem(hay, hayLen, needle, len);
#else
    const std::string_view h(hay, hayLen);
    const std::size_t at = h.find(std::string_view(needle, len));
    return at == std::string_view::npos ? nullptr : hay + at;
#endif
}

} // namespace

TextSearch::TextSearch(std::string_view what, bool matchCase) {
    // The text of one line, without a lone lead byte at its end.
    what = what.substr(0, std::min(what.size(), what.find_first_of(std::string_view("\r\n\0", 3))));
    std::size_t i = 0;
    while (i < what.size()) {
        if (cp932::PairsAt(what, i)) {
            const unsigned char trail = Byte(what[i + 1]);
            // Only the trail of a wide letter folds. Its lead stays exact, so a trail is folded in
            // the text only where the lead before it has already matched.
            const bool wide = !matchCase && Byte(what[i]) == WideLead && IsWideLetterTrail(trail);
            pattern_ += what[i];
            fold_.push_back(Fold::Exact);
            pattern_ += wide ? WideTrailLower(trail) : what[i + 1];
            fold_.push_back(wide ? Fold::WideTrail : Fold::Exact);
            i += 2;
        } else if (cp932::IsLeadByte(what[i])) {
            break; // a lead byte without its trail
        } else {
            const bool letter = !matchCase && IsAsciiLetter(Byte(what[i]));
            pattern_ += letter ? AsciiLower(Byte(what[i])) : what[i];
            fold_.push_back(letter ? Fold::Ascii : Fold::Exact);
            ++i;
        }
    }
    // Lets EqualAt use one memcmp in place of the byte loop.
    exact_ = std::all_of(fold_.begin(), fold_.end(), [](Fold f) { return f == Fold::Exact; });
    // The skip looks for the longest run of bytes no case change alters.
    for (std::size_t at = 0; at < fold_.size();) {
        if (fold_[at] != Fold::Exact) {
            ++at;
            continue;
        }
        // Only a strictly longer run replaces the current one, so the first of equals stays.
        // Ignoring case, "a12b345" has runs "12" at 1 and "345" at 4, and the skip uses the
        // latter.
        std::size_t end = at;
        while (end < fold_.size() && fold_[end] == Fold::Exact)
            ++end;
        if (end - at > anchorLen_) {
            anchorAt_ = at;
            anchorLen_ = end - at;
        }
        at = end;
    }
}

bool TextSearch::EqualAt(const TKelStrings::Chunk& c, const TKelStrings::Chunk* next,
                         std::size_t at) const {
    const std::size_t m = pattern_.size();
    const std::string_view bytes = c.Bytes;
    if (exact_ && at + m <= bytes.size())
        return std::memcmp(bytes.data() + at, pattern_.data(), m) == 0;
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t p = at + i;
        unsigned char b = 0;
        // Offsets past this chunk are read from the start of `next`. Running out of both means no
        // match, so a match spans two chunks at most.
        if (p < bytes.size())
            b = Byte(bytes[p]);
        else if (next && p - bytes.size() < next->Bytes.size())
            b = Byte(next->Bytes[p - bytes.size()]);
        else
            return false;
        // Only the text byte needs folding here, as the pattern was folded when it was built.
        char folded = static_cast<char>(b);
        if (fold_[i] == Fold::Ascii)
            folded = AsciiLower(b);
        else if (fold_[i] == Fold::WideTrail)
            folded = WideTrailLower(b);
        if (folded != pattern_[i])
            return false;
    }
    return true;
}

std::optional<std::size_t> TextSearch::FirstInChunk(const TKelStrings::Chunk& c,
                                                    const TKelStrings::Chunk* next,
                                                    std::size_t from, std::size_t to) const {
    const std::size_t m = pattern_.size();
    const std::string_view bytes = c.Bytes;
    to = std::min(to, bytes.size());
    Boundaries boundary(c);
    // Matches that lie inside the chunk start before `inside`.
    const std::size_t inside = bytes.size() >= m ? bytes.size() - m + 1 : 0;
    // Splits the starts in two. With 100 bytes and a pattern of 5, starts 0 to 95 fit inside the
    // chunk and take the fast scan, while 96 to 99 are left to the loop at the end.
    const std::size_t end = std::min(to, inside);
    const char* base = bytes.data();

    // Without a byte that keeps its case, both cases of the first letter
    // are looked for; the nearer one is the next candidate.
    const char lower = pattern_.empty() ? '\0' : pattern_[0];
    // Used only when there is no exact run. Then every pattern byte is an ASCII letter in lower
    // case, since a wide letter would bring an exact lead byte.
    const char upper = static_cast<char>(IsAsciiLetter(Byte(lower)) ? lower - ('a' - 'A') : lower);
    std::size_t nextLower = from;
    std::size_t nextUpper = from;
    bool lowerFound = false;
    bool upperFound = false;

    for (std::size_t pos = from; pos < end;) {
        std::size_t candidate = 0;
        if (anchorLen_ > 0) {
            const char* hay = base + pos + anchorAt_;
            // Long enough for a run belonging to the last start, end - 1, and no longer. From 10
            // to 20 with a run of 3 this is 12 bytes.
            const std::size_t hayLen = end - pos + anchorLen_ - 1;
            const void* hit = anchorLen_ == 1
                                  ? std::memchr(hay, pattern_[anchorAt_], hayLen)
                                  : FindBytes(hay, hayLen, pattern_.data() + anchorAt_, anchorLen_);
            if (!hit)
                break;
            // The hit is where the run lies; going back by its place in the pattern gives the
            // start of the match.
            candidate = static_cast<std::size_t>(static_cast<const char*>(hit) - base) - anchorAt_;
        } else {
            const auto scan = [&](char want, std::size_t& at, bool& found) {
                // A hit still ahead is kept, so a rare case of the letter is not searched for
                // again at each step. `end` stands for no hit and also stays ahead.
                if (found && at >= pos)
                    return;
                const void* hit = std::memchr(base + pos, want, end - pos);
                found = true;
                at = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - base) : end;
            };
            scan(lower, nextLower, lowerFound);
            scan(upper, nextUpper, upperFound);
            candidate = std::min(nextLower, nextUpper);
            if (candidate >= end)
                break;
        }
        // The comparison goes first because the boundary check may have to walk the row from its
        // start.
        if (EqualAt(c, nullptr, candidate) && boundary.At(candidate))
            return candidate;
        // One byte on, not a whole pattern, so overlapping matches are found too.
        pos = candidate + 1;
    }

    // Matches that run on across a soft row end into the next chunk.
    if (next && !HasLineEnd(bytes)) {
        for (std::size_t at = std::max(from, end); at < to; ++at)
            if (EqualAt(c, next, at) && boundary.At(at))
                return at;
    }
    return std::nullopt;
}

std::optional<TTextMatch> TextSearch::First(const TKelStrings& rows, std::int32_t row,
                                            std::int32_t col, std::int32_t untilRow,
                                            std::int32_t untilCol) const {
    const std::int32_t count = rows.Count();
    if (Empty() || row < 0 || row >= count)
        return std::nullopt;
    TKelStrings::Chunk c = rows.ChunkOfRow(row);
    std::size_t from = c.RowStart(row - c.FirstRow) + static_cast<std::size_t>(std::max(0, col));
    for (;;) {
        const std::int32_t after = c.FirstRow + c.RowCount();
        const bool endsHere = untilRow < after;
        std::size_t to = c.Bytes.size();
        if (endsHere) {
            if (untilRow < c.FirstRow)
                return std::nullopt;
            // The limit applies to where a match starts; its bytes may run past it.
            to =
                c.RowStart(untilRow - c.FirstRow) + static_cast<std::size_t>(std::max(0, untilCol));
        }
        std::optional<TKelStrings::Chunk> next;
        // Fetched before the scan, since a match may run on into it, and then reused as the next
        // chunk to search.
        if (after < count)
            next = rows.ChunkOfRow(after);
        if (const auto at = FirstInChunk(c, next ? &*next : nullptr, from, to))
            return PositionOf(c, *at);
        if (endsHere || !next)
            return std::nullopt;
        c = *next;
        from = 0;
    }
}

std::optional<TTextMatch> TextSearch::Last(const TKelStrings& rows, std::int32_t fromRow,
                                           std::int32_t fromCol, std::int32_t row,
                                           std::int32_t col) const {
    const std::int32_t count = rows.Count();
    if (Empty() || count == 0)
        return std::nullopt;
    // A row past the end is taken as the end of the last row.
    if (row >= count) {
        row = count - 1;
        col = static_cast<std::int32_t>(rows.Get(row).size());
    }
    if (row < 0)
        return std::nullopt;
    TKelStrings::Chunk c = rows.ChunkOfRow(row);
    std::size_t to = c.RowStart(row - c.FirstRow) + static_cast<std::size_t>(std::max(0, col));
    for (;;) {
        const bool startsHere = fromRow >= c.FirstRow;
        std::size_t from = 0;
        if (startsHere) {
            if (fromRow >= c.FirstRow + c.RowCount())
                return std::nullopt;
            from =
                c.RowStart(fromRow - c.FirstRow) + static_cast<std::size_t>(std::max(0, fromCol));
        }
        const std::int32_t after = c.FirstRow + c.RowCount();
        std::optional<TKelStrings::Chunk> next;
        if (after < count)
            next = rows.ChunkOfRow(after);
        std::optional<std::size_t> last;
        // Characters can only be judged from the row's start, so the last match is found by going
        // forward through them all. For "aa" in "aaaa" the hits are 0, 1 and 2, and 2 is kept.
        for (std::size_t p = from; p < to;) {
            const auto at = FirstInChunk(c, next ? &*next : nullptr, p, to);
            if (!at)
                break;
            last = at;
            p = *at + 1;
        }
        if (last)
            return PositionOf(c, *last);
        if (startsHere || c.FirstRow == 0)
            return std::nullopt;
        // The row before this chunk's first lies in the preceding chunk, which is searched up to
        // its end.
        c = rows.ChunkOfRow(c.FirstRow - 1);
        to = c.Bytes.size();
    }
}

bool TextSearch::Matches(std::string_view text) const {
    // Equal lengths are required, or a longer text that merely begins with the pattern would pass.
    if (Empty() || text.size() != pattern_.size())
        return false;
    // No row ends are needed, because EqualAt looks at the bytes alone.
    const TKelStrings::Chunk whole{text, 0, {}};
    return EqualAt(whole, nullptr, 0);
}

} // namespace qorvex
