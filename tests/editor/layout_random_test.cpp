// Random Shift-JIS texts through the whole-text layout and through in-row
// edits followed by the re-split, checked against the row invariants.

#include "editor/KelEdit.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"
#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qorvex::test {
namespace {

// Pieces the texts are made of: ASCII, blanks, tabs, half-width katakana and
// double-byte characters, some with a trail byte that is also an ASCII code.
const std::vector<std::string> kPieces = {"a",
                                          "Z",
                                          "7",
                                          " ",
                                          "\t",
                                          "\xb1" /* ｱ */,
                                          "\x82\xa0" /* あ */,
                                          "\x92\x86" /* 中 */,
                                          "\x81\x40" /* 　 */,
                                          "\x83\x5c" /* ソ */,
                                          "\x95\x5c" /* 表 */,
                                          "\x81\x60" /* ～ */};

// Joins up to maxPieces whole pieces, possibly none. Since a piece is never cut, the result starts
// and ends on a character boundary and can be inserted at another boundary without changing how
// the neighbouring bytes pair.
std::string RandomRun(std::mt19937& rng, int maxPieces) {
    std::string s;
    const int n = std::uniform_int_distribution<int>(0, maxPieces)(rng);
    for (int i = 0; i < n; ++i) {
        s += kPieces[std::uniform_int_distribution<std::size_t>(0, kPieces.size() - 1)(rng)];
    }
    return s;
}

// Breaks go between lines and not after the last one, so a text ends in a line break only when its
// last line came out empty.
std::string RandomText(std::mt19937& rng) {
    const int lines = std::uniform_int_distribution<int>(1, 8)(rng);
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        // Some lines empty, some many rows long.
        text += RandomRun(rng, std::uniform_int_distribution<int>(0, 3)(rng) == 0 ? 0 : 40);
    }
    return text;
}

// Character boundaries of a row's text, its end included.
std::vector<int> Boundaries(std::string_view content) {
    // Walks by character length, so the trail byte of a pair is never listed: "a" followed by a
    // two-byte character gives 0, 1, 3. Empty content gives just 0, so callers can subtract one
    // from the size.
    std::vector<int> result;
    std::size_t i = 0;
    while (i < content.size()) {
        result.push_back(static_cast<int>(i));
        i += cp932::CharLengthAt(content, i);
    }
    result.push_back(static_cast<int>(content.size()));
    return result;
}

// Turns a row and column into a byte offset in the plain text. Stored rows include their CR LF and
// soft rows have none, so adding up the rows above is exact: with "abcd", "ef\r\n", "xy", column 1
// of row 2 is 4 + 4 + 1 = 9. The end marker of the last row is never counted, because only rows
// above are added.
int AbsoluteOffset(const TKelEdit& ed, int col, int row) {
    int offset = col;
    for (int r = 0; r < row; ++r) {
        offset += static_cast<int>(ed.Doc().Lines.Get(r).size());
    }
    return offset;
}

struct Shape {
    int column;
    bool autoWrap;
    int clientWidth;
};

Shape RandomShape(std::mt19937& rng) {
    Shape s;
    // Two is the smallest column SetColumn stores. Values below six are wanted too, because a tab
    // at a row start needs six columns and then cannot fit.
    s.column = std::uniform_int_distribution<int>(2, 30)(rng);
    s.autoWrap = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
    // Text areas from 4 pixels (nothing fits) to 190.
    s.clientWidth = std::uniform_int_distribution<int>(14, 200)(rng);
    return s;
}

TEST(LayoutRandom, WrappingObeysTheCutRuleAndUnwrappingRestoresTheLines) {
    // The seed is fixed, so a failing round comes up again on the next run with the same standard
    // library.
    std::mt19937 rng(20261215);
    for (int round = 0; round < 400; ++round) {
        const Shape setup = RandomShape(rng);
        const std::string text = RandomText(rng);
        SCOPED_TRACE(::testing::Message()
                     << "round " << round << " column " << setup.column << " autowrap "
                     << setup.autoWrap << " width " << setup.clientWidth);
        HeadlessEditor e(setup.clientWidth, 100);
        // Column and AutoWrap are set before the text, so SetText lays it out under both limits at
        // once.
        e.ed.SetColumn(setup.column);
        e.ed.SetAutoWrap(setup.autoWrap);
        SetText(e.ed, text);
        const std::vector<std::string> unwrapped = UnwrappedRows(text);

        // For example, a tab in a text with column 4 ends here. The layout must then be given up
        // as a whole: one message, wrapping switched off, and one row for each line.
        if (!e.host.messages.empty()) {
            // Some row could not hold a character: nothing changed.
            ASSERT_EQ(e.host.messages, std::vector<std::string>{"Error:OC004"});
            ASSERT_FALSE(e.ed.Doc().FWordWrap);
            ASSERT_EQ(std::vector<std::string>(e.ed.Doc().Lines.Items().begin(),
                                               e.ed.Doc().Lines.Items().end()),
                      unwrapped);
            continue;
        }
        ASSERT_TRUE(e.ed.Doc().FWordWrap);
        ASSERT_TRUE(CheckRows(e.ed));
        ASSERT_EQ(LogicalLines(e.ed), unwrapped);
        // A copy is needed, because the mode changes below replace the rows. Wrapping again must
        // give exactly these rows.
        const std::vector<std::string> wrapped(e.ed.Doc().Lines.Items().begin(),
                                               e.ed.Doc().Lines.Items().end());

        e.ed.ChangeWrapMode(false);
        ASSERT_TRUE(CheckRows(e.ed));
        ASSERT_EQ(std::vector<std::string>(e.ed.Doc().Lines.Items().begin(),
                                           e.ed.Doc().Lines.Items().end()),
                  unwrapped);
        e.ed.ChangeWrapMode(true);
        ASSERT_EQ(std::vector<std::string>(e.ed.Doc().Lines.Items().begin(),
                                           e.ed.Doc().Lines.Items().end()),
                  wrapped);
        ASSERT_TRUE(e.host.messages.empty());
    }
}

TEST(LayoutRandom, EditsFollowedByTheReSplitGiveAFreshLayout) {
    std::mt19937 rng(4242);
    for (int round = 0; round < 150; ++round) {
        const Shape setup = RandomShape(rng);
        HeadlessEditor e(setup.clientWidth, 100);
        e.ed.SetColumn(setup.column);
        // The model is the expected plain text. Each edit is applied to it as well, without any
        // rows involved.
        std::string model = RandomText(rng);
        SetText(e.ed, model);
        // AutoWrap has not been set yet, so a message here means the column alone is too narrow
        // for some character, and the round is skipped.
        if (!e.host.messages.empty()) {
            continue;
        }
        // AutoWrap from now on: the edits may bring characters that do not fit.
        e.ed.SetAutoWrap(setup.autoWrap);
        // Switching wrapping off and on lays out the whole text under the new AutoWrap setting.
        e.ed.ChangeWrapMode(false);
        e.ed.ChangeWrapMode(true);
        // The pixel width was too small. The column alone has already worked for this text, so the
        // round goes on without AutoWrap and the steps below still start from wrapped rows.
        if (!e.host.messages.empty()) {
            e.ed.SetAutoWrap(false);
            e.host.messages.clear();
            e.ed.ChangeWrapMode(true);
        }
        ASSERT_TRUE(CheckRows(e.ed));

        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE(::testing::Message()
                         << "round " << round << " step " << step << " column " << setup.column
                         << " autowrap " << e.ed.Doc().FAutoWrap << " width " << setup.clientWidth);
            const int row =
                std::uniform_int_distribution<int>(0, e.ed.Doc().Lines.Count() - 1)(rng);
            std::string s(e.ed.Doc().Lines.Get(row));
            // The line end is stripped first, so an edit never touches a CR LF or the end marker,
            // and the cuts keep double-byte characters whole.
            const std::vector<int> cuts = Boundaries(StripLineEnd(s));
            std::size_t a = std::uniform_int_distribution<std::size_t>(0, cuts.size() - 1)(rng);
            std::size_t b = std::uniform_int_distribution<std::size_t>(0, cuts.size() - 1)(rng);
            // Equal cuts are allowed and make the edit a pure insertion.
            if (a > b) {
                std::swap(a, b);
            }
            const int from = cuts[a];
            const int to = cuts[b];
            const std::string inserted =
                std::uniform_int_distribution<int>(0, 2)(rng) == 0 ? "" : RandomRun(rng, 6);
            // Taken before ReflowRows, which may move the cuts in the rows above and so change
            // what row and from refer to.
            const int at = AbsoluteOffset(e.ed, from, row);

            s.replace(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from),
                      inserted);
            e.ed.Doc().Lines.Put(row, s);
            model.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(to - from),
                          inserted);
            // The caret is put behind the inserted text, as typing would leave it, and the
            // re-split has to carry it along.
            e.ed.Doc().FCaret.Row = row;
            e.ed.Doc().FCaret.Col = from + static_cast<int>(inserted.size());
            const bool repaint = std::uniform_int_distribution<int>(0, 1)(rng) == 1;
            e.ed.ReflowRows(row, row, false);
            // Shown now or left for the next operation's refresh.
            if (repaint)
                e.ed.Refresh();

            ASSERT_TRUE(CheckRows(e.ed));
            ASSERT_EQ(PlainText(e.ed), model);
            // Offsets are compared because the re-split may move the caret to another row. The end
            // of a soft row and the start of the next share one offset, so either place passes.
            ASSERT_EQ(AbsoluteOffset(e.ed, e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row),
                      at + static_cast<int>(inserted.size()));
            ASSERT_EQ(e.ed.Doc().FAnchor.Row, e.ed.Doc().FCaret.Row);
        }
    }
}

} // namespace
} // namespace qorvex::test
