// Random text drags, wrapped and unwrapped: random selections moved or
// copied to random places by the pointer. After every drop the text equals
// the same edit done on a plain byte string, the rows keep their
// invariants, and undoing everything gives back the original byte for byte.

#include "linestore/RowFormat.h"
#include "platform/cp932.h"
#include "support/EditorFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace qorvex::test {
namespace {

struct Pos {
    std::int32_t row = 0;
    std::int32_t col = 0;
    std::size_t offset = 0; // into the plain text
};

bool Before(const Pos& a, const Pos& b) {
    return std::tie(a.row, a.col) < std::tie(b.row, b.col);
}

// Every caret position of the display rows, in order, with its offset.
std::vector<Pos> Positions(const TKelEdit& ed) {
    std::vector<Pos> all;
    std::size_t rowStart = 0;
    for (std::int32_t r = 0; r < ed.Doc().Lines.Count(); ++r) {
        const std::string_view row = ed.Doc().Lines.Get(r);
        const std::string_view text = StripLineEnd(std::string_view(row));
        for (std::size_t c = 0;;) {
            all.push_back(Pos{r, static_cast<std::int32_t>(c), rowStart + c});
            if (c >= text.size())
                break;
            c += cp932::IsLeadByte(text[c]) && c + 1 < text.size() ? 2 : 1;
        }
        rowStart += row.size();
    }
    return all;
}

std::string RandomText(std::mt19937& rng) {
    static const std::vector<std::string> pieces = {
        "a",
        "Q",
        "7",
        " ",
        "\t",
        "\r\n",
        ".",
        "\xb1" /* ｱ */,
        "\x92\x86" /* 中 */,
        "\x82\xa0" /* あ */,
        "\x83\x5c" /* ソ */,
    };
    std::string text;
    const int lines = 2 + static_cast<int>(rng() % 6);
    for (int line = 0; line < lines; ++line) {
        if (line > 0)
            text += "\r\n";
        for (int n = static_cast<int>(rng() % 12); n > 0; --n) {
            const std::string& piece = pieces[rng() % pieces.size()];
            if (piece != "\r\n")
                text += piece;
        }
    }
    return text;
}

void RunDrags(bool wrap, unsigned seed) {
    std::mt19937 rng(seed);
    EditorFixture f(wrap, 16);
    // Wide and tall enough that every position is in view without scrolling.
    f.ed.HandleSize(10 + 6000, 4 + 400 * HeadlessHost::CharHeight);
    PointerDriver pointer(f.ed, f.host);
    const std::string original = RandomText(rng);
    f.SetText(original);
    f.ed.UpdateVertScrollBar(true);
    std::string model = original;

    for (int step = 0; step < 40; ++step) {
        SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
        const std::vector<Pos> all = Positions(f.ed);
        // A selection of up to 16 characters, made in either direction.
        const std::size_t i = rng() % all.size();
        const std::size_t j = std::min(all.size() - 1, i + 1 + rng() % 16);
        Pos a = all[i];
        Pos b = all[j];
        if (rng() % 2 == 0)
            std::swap(a, b);
        if (a.offset == b.offset)
            continue; // the two sides of a soft row end
        f.Select(a.row, a.col, b.row, b.col);
        const Pos start = Before(a, b) ? a : b;
        Pos end = Before(a, b) ? b : a;
        const Pos drop = all[rng() % all.size()];
        const bool copy = rng() % 2 == 0;

        pointer.Press(start.row, start.col);
        ASSERT_TRUE(pointer.Dragging());
        pointer.Move(drop.row, drop.col);
        ASSERT_EQ(f.ed.Doc().FCaret.Row, drop.row);
        ASSERT_EQ(f.ed.Doc().FCaret.Col, drop.col);
        f.host.SetCtrl(copy);
        pointer.Release();
        f.host.SetCtrl(false);

        // A drop on the selection, both ends included, changes nothing; an
        // end at the start of a row is the end of the row before it.
        if (end.col == 0 && end.row > 0) {
            end.row -= 1;
            end.col = static_cast<std::int32_t>(f.ed.Doc().Lines.Get(end.row).size());
        }
        const bool inside = !Before(drop, start) && !Before(end, drop);
        const std::size_t s = std::min(a.offset, b.offset);
        const std::size_t e = std::max(a.offset, b.offset);
        std::size_t caret = drop.offset;
        if (!inside) {
            const std::string text = model.substr(s, e - s);
            std::size_t at = drop.offset;
            if (!copy) {
                model.erase(s, e - s);
                if (at >= e)
                    at -= e - s;
            }
            model.insert(at, text);
            caret = at + text.size();
        }
        ASSERT_EQ(PlainText(f.ed), model) << (copy ? "copy" : "move");
        ASSERT_TRUE(CheckRows(f.ed));
        EXPECT_FALSE(f.ed.Doc().FSelActive);
        EXPECT_FALSE(f.ed.Input().FTextDragging);
        std::size_t caretOffset = 0;
        for (const Pos& p : Positions(f.ed))
            if (p.row == f.ed.Doc().FCaret.Row && p.col == f.ed.Doc().FCaret.Col)
                caretOffset = p.offset;
        EXPECT_EQ(caretOffset, caret);
    }

    while (!f.ed.History().Records().empty())
        f.ed.Undo();
    EXPECT_EQ(PlainText(f.ed), original);
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragRandom, MovesAndCopiesMatchAPlainByteStringAndUndoAllRestores) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RunDrags(false, seed);
        RunDrags(true, seed);
    }
}

} // namespace
} // namespace qorvex::test
