// Underlining web and mail addresses and "tag:" references in the drawn
// rows. A run may go on over soft rows, never over a hard line break.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {
namespace {

// A display row prepared for the scan: its bytes with ASCII letters folded
// to lower case, and which bytes begin a character. Only single-byte ASCII
// letters are folded: a trail byte that happens to be a capital letter
// stays as it is, so it can never pass for part of a scheme.
struct ScanRow {
    std::string lower;        // the whole stored row, terminator included
    std::vector<bool> single; // per byte of the text: a single-byte character
    std::vector<bool> lead;   // per byte of the text: the lead of a double-byte one
    std::int32_t length = 0;  // bytes of text, without the terminator
    bool term = false;        // ends the logical line

    explicit ScanRow(std::string_view row) : lower(row) {
        term = HasLineEnd(row);
        length = static_cast<std::int32_t>(row.size()) - (term ? 2 : 0);
        single.assign(static_cast<std::size_t>(length), false);
        lead.assign(static_cast<std::size_t>(length), false);
        // Types judged within the text alone: a lead byte with no trail
        // inside the row counts as a single byte.
        const std::string_view text = row.substr(0, static_cast<std::size_t>(length));
        for (std::int32_t i = 0; i < length;) {
            const auto at = static_cast<std::size_t>(i);
            if (cp932::PairsAt(text, at)) {
                lead[at] = true;
                i += 2;
                continue;
            }
            single[at] = true;
            if (lower[at] >= 'A' && lower[at] <= 'Z')
                lower[at] = static_cast<char>(lower[at] - 'A' + 'a');
            ++i;
        }
    }

    // By 1-based position: the byte's type and its case-folded value.
    bool IsSingle(std::int32_t pos) const {
        return pos >= 1 && pos <= length && single[static_cast<std::size_t>(pos - 1)];
    }
    bool IsLead(std::int32_t pos) const {
        return pos >= 1 && pos <= length && lead[static_cast<std::size_t>(pos - 1)];
    }
    char FoldedByte(std::int32_t pos) const { return lower[static_cast<std::size_t>(pos - 1)]; }
};

bool IsUrlSeparator(const ScanRow& row, std::int32_t pos) {
    if (row.IsLead(pos))
        return row.FoldedByte(pos) == '\x81' &&
               row.FoldedByte(pos + 1) == '\x40'; // full-width space
    const char c = row.FoldedByte(pos);
    return c == ' ' || c == '|' || c == '\t';
}

bool IsTagStopper(char c) {
    return c == '\t' || c == ' ' || c == ',' || c == ':';
}

// Whether `word` stands at `pos` of the row followed by the next row, so a
// scheme cut by a soft row boundary is still found at its start.
bool StartsWith(const ScanRow& cur, const std::string& next, std::int32_t pos,
                std::string_view word) {
    std::size_t at = static_cast<std::size_t>(pos - 1);
    for (const char c : word) {
        const char have = at < cur.lower.size()                 ? cur.lower[at]
                          : at - cur.lower.size() < next.size() ? next[at - cur.lower.size()]
                                                                : '\0';
        if (have != c)
            return false;
        ++at;
    }
    return true;
}

// Moves `pos` to the first separator at or after it, character by character.
void ScanToSeparator(const ScanRow& row, std::int32_t& pos) {
    while (pos <= row.length && !IsUrlSeparator(row, pos))
        pos += row.IsLead(pos) ? 2 : 1;
}

// Moves `pos` over single-byte characters that do not stop a tag's tail.
void ScanTagTail(const ScanRow& row, std::int32_t& pos) {
    while (pos <= row.length && row.IsSingle(pos) && !IsTagStopper(row.FoldedByte(pos)))
        ++pos;
}

// The position of the first "." at or after `pos`, or 0.
std::int32_t FindDot(const ScanRow& row, std::int32_t pos) {
    for (; pos <= row.length; ++pos) {
        if (row.IsSingle(pos) && row.FoldedByte(pos) == '.')
            return pos;
    }
    return 0;
}

} // namespace

void TKelEdit::ColorizeUrls(std::int32_t From, std::int32_t To, const TRect* Clip) {
    if (!FSettings.FColorPrintF)
        return;
    Canvas().SetBkColor(FSettings.FColor);
    const std::int32_t count = FDoc.Lines.Count();
    From = std::max<std::int32_t>(0, From);
    To = std::min(To, count - 1);
    if (From > To)
        return;
    // Start at the first row of the logical line that holds From.
    const std::int32_t first = LogicalLineStart(FDoc, From);

    bool inUrl = false;
    bool inTagHead = false;
    bool inTagTail = false;
    for (std::int32_t row = first; row <= To; ++row) {
        const std::string_view stored = FDoc.Lines.Get(row);
        const ScanRow cur(stored);
        const std::string next = row + 1 < count ? ScanRow(FDoc.Lines.Get(row + 1)).lower : "";
        const std::int32_t len = cur.length;
        const auto paint = [&](std::int32_t start, std::int32_t end) {
            if (start <= end)
                PaintUrlRun(start, end, row, Clip);
        };
        if (stored == HardRowEnd) {
            // An empty logical line ends every pending run.
            inUrl = inTagHead = inTagTail = false;
            continue;
        }
        std::int32_t pos = 1;
        if (inUrl) {
            ScanToSeparator(cur, pos);
            paint(1, pos - 1);
            if (pos > len && !cur.term)
                continue;
            inUrl = false;
        } else if (inTagHead) {
            const std::int32_t dot = FindDot(cur, 1);
            if (dot == 0) {
                if (cur.term)
                    inTagHead = false;
                paint(1, len);
                continue;
            }
            inTagHead = false;
            inTagTail = true;
            pos = dot + 1;
            paint(1, dot);
        }
        if (inTagTail) {
            const std::int32_t start = pos;
            ScanTagTail(cur, pos);
            paint(start, pos - 1);
            inTagTail = pos > len && !cur.term;
            if (inTagTail)
                continue;
        }
        while (pos <= len) {
            // A scheme counts only where a character starts: a trail byte
            // can have the code of "h", "t" or "m".
            if (!cur.IsSingle(pos)) {
                ++pos;
                continue;
            }
            if (StartsWith(cur, next, pos, "http://") || StartsWith(cur, next, pos, "https:/") ||
                StartsWith(cur, next, pos, "mailto:") || StartsWith(cur, next, pos, "mail:")) {
                const std::int32_t start = pos;
                pos += 5;
                ScanToSeparator(cur, pos);
                paint(start, pos - 1);
                inUrl = pos > len && !cur.term;
                // The run may have left the row; nothing more to find here.
                if (pos > len)
                    break;
            }
            if (cur.IsSingle(pos) && StartsWith(cur, next, pos, "tag:")) {
                const std::int32_t start = pos;
                pos += 4;
                const std::int32_t dot = FindDot(cur, pos);
                if (dot == 0) {
                    inTagHead = !cur.term;
                    paint(start, len);
                    break;
                }
                pos = dot + 1;
                ScanTagTail(cur, pos);
                paint(start, pos - 1);
                inTagTail = pos > len && !cur.term;
                if (pos > len)
                    break;
            }
            ++pos;
        }
    }
}

void TKelEdit::PaintUrlRun(std::int32_t Start, std::int32_t End, std::int32_t Row,
                           const TRect* Clip) {
    EditorCanvas& canvas = Canvas();
    const std::string_view stored = FDoc.Lines.Get(Row);
    const std::string_view text = StripLineEnd(stored);
    const auto prefix = [&](std::int32_t bytes) {
        return ExpandTabs(text.substr(0, static_cast<std::size_t>(std::clamp<std::int32_t>(
                                             bytes, 0, static_cast<std::int32_t>(text.size())))));
    };
    const int xs = canvas.TextWidth(prefix(Start - 1)) - FView.FScrollX + TextLeftMargin;
    const int xe = canvas.TextWidth(prefix(End)) - FView.FScrollX + TextLeftMargin;
    const int y = (Row - FView.FTopRow) * FView.FRowHeight + TextTopMargin;
    // Never into the left margin when the view is scrolled sideways.
    TRect run{std::max(xs, TextLeftMargin), y, xe, y + FView.FRowHeight};
    if (Clip) {
        if (y != Clip->Top)
            return;
        run.Left = std::max(Clip->Left, run.Left);
        run.Right = std::min(Clip->Right, xe);
    }
    if (run.Right <= run.Left || run.Right < xs || xe < run.Left)
        return;
    canvas.SetUnderline(true);
    canvas.SetTextColor(FSettings.FURLColor);
    canvas.SetBkColor(FSettings.FColor);
    canvas.TextRectOut(run, TextLeftMargin - FView.FScrollX, y, ExpandTabs(text));
    canvas.SetUnderline(false);
}

} // namespace qorvex
