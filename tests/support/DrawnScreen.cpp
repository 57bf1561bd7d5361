// Replaying the drawing log onto scan lines, and the check that compares the
// drawn selection with the selection the editor acts on.

#include "DrawnScreen.h"

#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

namespace qorvex::test {
namespace {

// Half-open on both axes: Left and Top belong to the rectangle, Right and Bottom do not.
// Rectangles that touch therefore share no pixel, and one of zero width or height holds none.
bool Inside(const TRect& r, int x, int y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

using Pos = std::pair<std::int32_t, std::int32_t>; // (row, column)

} // namespace

// The scan line of view row i lies at scanOffset_ + i * rowHeight_, half a character below the
// row's top: 6 pixels down for a 12-pixel font. The lines_ initialiser reads width_, so width_
// must stay declared before it. The geometry is taken once here, so an editor resized later needs
// a new DrawnScreen.
DrawnScreen::DrawnScreen(const TKelEdit& ed)
    : width_(ed.View().FTextAreaWidth + 2 * TextLeftMargin),
      rowHeight_(std::max(1, ed.View().FRowHeight)),
      scanOffset_(TextTopMargin + std::max(0, ed.View().FCharHeight / 2)),
      lines_(static_cast<std::size_t>(std::max(0, ed.View().FVisibleRows)),
             std::vector<TColor>(static_cast<std::size_t>(width_), Unknown)) {}

TColor DrawnScreen::At(int viewRow, int x) const {
    // Out-of-range positions give the same answer as pixels never drawn, so callers cannot tell
    // the two apart.
    if (viewRow < 0 || viewRow >= static_cast<int>(lines_.size()) || x < 0 || x >= width_)
        return Unknown;
    return lines_[static_cast<std::size_t>(viewRow)][static_cast<std::size_t>(x)];
}

// A null clip means no restriction, whereas an empty clip list blocks every pixel. A rectangle
// that misses a row's scan line leaves that row as it was, even if it overlaps other parts of the
// row.
void DrawnScreen::Fill(const TRect& rect, TColor color, const Clip* clip) {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int y = scanOffset_ + static_cast<int>(i) * rowHeight_;
        if (y < rect.Top || y >= rect.Bottom)
            continue;
        for (int x = std::max(0, rect.Left); x < std::min(width_, rect.Right); ++x) {
            // One clip rectangle holding the pixel is enough, so the list may contain overlapping
            // rectangles.
            if (clip && std::none_of(clip->begin(), clip->end(),
                                     [&](const TRect& c) { return Inside(c, x, y); }))
                continue;
            lines_[i][static_cast<std::size_t>(x)] = color;
        }
    }
}

void DrawnScreen::Apply(const HeadlessHost::DrawCall& call, const Clip* clip) {
    using Kind = HeadlessHost::DrawCall::Kind;
    switch (call.kind) {
    // Glyph pixels are not modelled; the whole rectangle takes the background colour, which is
    // what tells selected text from unselected.
    case Kind::TextRect:
    case Kind::TextOut: // opaque text cells take the background colour
        Fill(call.rect, call.bkColor, clip);
        break;
    case Kind::FillRect:
        Fill(call.rect, call.brushColor, clip);
        break;
    case Kind::MoveTo:
    case Kind::LineTo: // marks, never the background
        break;
    }
}

// Moves pixels as a sideways window scroll does and adds the area left to repaint to `invalid`. It
// paints nothing itself; Sync does that once the whole log is replayed.
void DrawnScreen::Scroll(const HeadlessHost::ScrollCall& s, Clip& invalid) {
    if (s.dy != 0) {
        // The view never scrolls rows by moving pixels; be safe and redraw.
        invalid.push_back(s.clip);
        return;
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const int y = scanOffset_ + static_cast<int>(i) * rowHeight_;
        // Passing the rectangle's own left edge makes this a test of y alone, unless the rectangle
        // has no width.
        if (!Inside(s.scroll, s.scroll.Left, y))
            continue;
        // Source and target overlap on the same line, so the move reads from a copy. In place, a
        // move to the right would pick up pixels it had just written.
        const std::vector<TColor> before = lines_[i];
        for (int x = std::max(0, s.scroll.Left); x < std::min(width_, s.scroll.Right); ++x) {
            const int target = x + s.dx;
            if (target >= 0 && target < width_ && Inside(s.clip, target, y))
                lines_[i][static_cast<std::size_t>(target)] = before[static_cast<std::size_t>(x)];
        }
    }
    // The strip the move uncovers is invalid, as the window system has it.
    TRect strip = s.clip;
    // With a clip from 5 to 485 and dx = -6, the strip is 479 to 485; with dx = 6 it is 5 to 11. A
    // move wider than the clip is limited to the whole clip.
    if (s.dx < 0)
        strip.Left = std::max(s.clip.Left, s.clip.Right + s.dx);
    else
        strip.Right = std::min(s.clip.Right, s.clip.Left + s.dx);
    invalid.push_back(strip);
}

void DrawnScreen::PaintAll(TKelEdit& ed, HeadlessHost& host) {
    // Draws logged earlier are dropped unapplied, because the full paint that follows replaces
    // them.
    host.ClearLog();
    ed.Paint();
    for (const auto& call : host.draws)
        Apply(call, nullptr);
    host.ClearLog();
}

void DrawnScreen::Sync(TKelEdit& ed, HeadlessHost& host) {
    Clip invalid;
    std::size_t done = 0;
    for (const auto& scroll : host.scrolls) {
        // drawsBefore tells how many draws came before the scroll. With five draws and a scroll at
        // 3, draws 0 to 2 are applied, then the scroll, then draws 3 and 4. Any other order would
        // shift the wrong pixels.
        for (; done < scroll.drawsBefore && done < host.draws.size(); ++done)
            Apply(host.draws[done], nullptr);
        Scroll(scroll, invalid);
    }
    for (; done < host.draws.size(); ++done)
        Apply(host.draws[done], nullptr);
    // Copied before the log is cleared, and the clearing must come before Paint so that host.draws
    // then holds the repaint alone.
    invalid.insert(invalid.end(), host.invalidated.begin(), host.invalidated.end());
    host.ClearLog();
    // Without an invalid area no paint happens, so a pixel the editor neither redrew nor
    // invalidated keeps its stale colour for the check to find.
    if (invalid.empty())
        return;
    ed.Paint();
    // Clipping keeps the old colours outside the invalid area, even where this paint draws over
    // them.
    for (const auto& call : host.draws)
        Apply(call, &invalid);
    host.ClearLog();
}

::testing::AssertionResult CheckDrawnSelection(TKelEdit& ed, const DrawnScreen& screen) {
    // The range the editing operations take.
    const std::int32_t lastRow = ed.Doc().Lines.Count() - 1;
    // With nothing selected both ends stay equal, which makes the range empty.
    Pos lo{0, 0};
    Pos hi{0, 0};
    if (ed.Doc().FSelAll) {
        hi = {lastRow, static_cast<std::int32_t>(
                           StripLineEnd(std::string_view(ed.Doc().Lines.Get(lastRow))).size())};
    } else if (ed.Doc().FSelActive) {
        // Pairs compare by row, then by column, so a backward selection is put in order: anchor
        // (3,2) and caret (1,7) give lo (1,7) and hi (3,2).
        lo = std::min(Pos{ed.Doc().FAnchor.Row, ed.Doc().FAnchor.Col},
                      Pos{ed.Doc().FCaret.Row, ed.Doc().FCaret.Col});
        hi = std::max(Pos{ed.Doc().FAnchor.Row, ed.Doc().FAnchor.Col},
                      Pos{ed.Doc().FCaret.Row, ed.Doc().FCaret.Col});
    }
    const auto selected = [&](std::int32_t row, std::int32_t col) {
        const Pos p{row, col};
        return lo <= p && p < hi;
    };

    EditorCanvas& canvas = ed.Canvas();
    const auto xOf = [&](std::string_view row, std::size_t cols) {
        return canvas.TextWidth(ed.ExpandTabs(std::string_view(row).substr(0, cols))) -
               ed.View().FScrollX + TextLeftMargin;
    };
    const int right = TextLeftMargin + ed.View().FTextAreaWidth;
    const std::int32_t last = std::min(ed.View().FTopRow + ed.View().FVisibleRows - 1, lastRow);
    for (std::int32_t row = std::max(0, ed.View().FTopRow); row <= last; ++row) {
        const std::string_view stored = ed.Doc().Lines.Get(row);
        const std::string_view text = StripLineEnd(stored);
        const auto check = [&](std::size_t col, int x) -> ::testing::AssertionResult {
            if (x < TextLeftMargin || x >= right)
                return ::testing::AssertionSuccess(); // scrolled out sideways
            const TColor drawn = screen.At(row - ed.View().FTopRow, x);
            const bool want = selected(row, static_cast<std::int32_t>(col));
            // A pixel never drawn fails even where no selection is expected; otherwise, every
            // colour but FSelColor counts as unselected.
            if (drawn == DrawnScreen::Unknown || (drawn == ed.Settings().FSelColor) != want) {
                return ::testing::AssertionFailure()
                       << "row " << row << " column " << col << " is drawn "
                       << (drawn == DrawnScreen::Unknown      ? "not at all"
                           : drawn == ed.Settings().FSelColor ? "selected"
                                                              : "unselected")
                       << " but is " << (want ? "" : "not ") << "selected (anchor "
                       << ed.Doc().FAnchor.Row << "," << ed.Doc().FAnchor.Col << ", caret "
                       << ed.Doc().FCaret.Row << "," << ed.Doc().FCaret.Col << ", top "
                       << ed.View().FTopRow << ")";
            }
            return ::testing::AssertionSuccess();
        };
        for (std::size_t col = 0; col < text.size();) {
            const std::size_t n = cp932::CharLengthAt(text, col);
            // Samples the middle of the character, away from its neighbours' edges: a 6-pixel
            // character at the left margin is read 3 pixels in. For a tab this is the middle of
            // its expanded spaces.
            const int mid = (xOf(stored, col) + xOf(stored, col + n)) / 2;
            if (auto r = check(col, mid); !r)
                return r;
            col += n;
        }
        // Wrapped rows and the last row have no such cell. It counts as selected when the range
        // runs on into the next row, since (row, text.size()) sorts before (row + 1, 0).
        if (std::string_view(stored).substr(text.size()) == HardRowEnd) {
            // The line-break cell, 8 pixels after the text.
            if (auto r = check(text.size(), xOf(stored, text.size()) + 4); !r)
                return r;
        }
    }

    if (ed.HasSelection()) {
        // GetSelText moves anchor and caret under select-all; keep them.
        const auto saved = std::tuple{ed.Doc().FAnchor.Row, ed.Doc().FAnchor.Col,
                                      ed.Doc().FCaret.Row, ed.Doc().FCaret.Col};
        std::string got;
        ed.GetSelText(got);
        std::tie(ed.Doc().FAnchor.Row, ed.Doc().FAnchor.Col, ed.Doc().FCaret.Row,
                 ed.Doc().FCaret.Col) = saved;
        std::string want;
        // Stored rows include their line ends, so hard rows add their CR LF here and wrapped rows
        // join without a break.
        for (std::int32_t row = lo.first; row <= hi.first; ++row) {
            const std::string_view stored = ed.Doc().Lines.Get(row);
            const std::size_t from = row == lo.first ? static_cast<std::size_t>(lo.second) : 0;
            const std::size_t to =
                row == hi.first ? static_cast<std::size_t>(hi.second) : stored.size();
            // An end at column 0, or a start after the row's line break, contributes nothing from
            // that row.
            if (from < to)
                want += stored.substr(from, to - from);
        }
        if (got != want) {
            std::ostringstream msg;
            msg << "GetSelText gives " << ::testing::PrintToString(got) << " but the range "
                << lo.first << "," << lo.second << " to " << hi.first << "," << hi.second
                << " holds " << ::testing::PrintToString(want);
            return ::testing::AssertionFailure() << msg.str();
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace qorvex::test
