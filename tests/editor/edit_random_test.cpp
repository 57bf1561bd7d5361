// Long random sequences of edits on Shift-JIS text with tabs and double-byte
// characters, wrapped and unwrapped: after every step the rows keep their
// invariants and equal a fresh layout; every Undo gives back the text as it
// was before the edits it took back; undoing everything restores the
// original byte for byte.

#include "platform/cp932.h"
#include "support/EditorFixture.h"
#include "support/EditorRows.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace qorvex::test {
namespace {

// Characters the random text is made of: ASCII letters, digits, blanks and
// punctuation, tabs, line breaks, half-width katakana, and double-byte
// characters including ones whose trail byte looks like ASCII.
const std::vector<std::string>& Pieces() {
    // The order matters: Step draws typed text from the first sixteen entries, which end at 中, so
    // an entry put in before that point shifts what typing can produce. The blank and the line
    // break stand twice, which doubles their share to 2 in 26.
    static const std::vector<std::string> pieces = {
        "a",
        "b",
        "Z",
        "7",
        "_",
        " ",
        " ",
        ".",
        "(",
        "@",
        "\t",
        "\r\n",
        "\r\n",
        "\xb1" /* ｱ */,
        "\xdf" /* ﾟ */,
        "\x92\x86" /* 中 */,
        "\x8a\xd4" /* 間 */,
        "\x82\xa0" /* あ */,
        "\x82\xcc" /* の */,
        "\x83\x41" /* ア */,
        "\x83\x5c" /* ソ */,
        "\x81\x40" /* 　 */,
        "\x82\x60" /* Ａ */,
        "\x82\x4f" /* ０ */,
        "\x81\x41" /* 、 */,
        "\x83\xbf" /* α */,
    };
    return pieces;
}

// One generator drives the text, the column and each operation, so with the same standard library
// a seed and a wrap setting fix the whole run and a failure can be repeated. undoStack_ runs
// alongside the editor's own history and supplies the text to expect after an Undo.
class RandomEdits {
public:
    RandomEdits(unsigned seed, bool wrap) : rng_(seed), f_(wrap, PickColumn()) {}

    void Run(int steps) {
        const std::string original = RandomText(Uniform(0, 300));
        f_.SetText(original);
        ASSERT_TRUE(CheckRows(f_.ed)) << Log();
        for (int step = 0; step < steps; ++step) {
            Step();
            // An ASSERT inside Step returns only from the function it stands in, so its failure
            // has to be picked up here. Otherwise the run would go on with an editor already known
            // to be wrong.
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_TRUE(CheckRows(f_.ed)) << Log();
            // The text counts as modified as long as there is something to undo. Once the history
            // has dropped records the flag must stay set even with an empty list, because undoing
            // can no longer lead back to the original.
            ASSERT_EQ(f_.ed.Doc().FModified,
                      !f_.ed.History().Records().empty() || f_.ed.History().Lost())
                << Log();
            ASSERT_LE(f_.ed.History().Bytes(), f_.ed.History().Limit());
        }
        ASSERT_FALSE(f_.ed.History().Lost());
        // Undo everything.
        while (!f_.ed.History().Records().empty()) {
            log_.push_back("Undo (final)");
            UndoAndCheck();
            if (::testing::Test::HasFatalFailure())
                return;
        }
        EXPECT_EQ(f_.Text(), original);
        EXPECT_FALSE(f_.ed.Doc().FModified);
    }

private:
    // Both ends are included. lo must not be above hi, so callers that pass a size minus one need
    // a list that is not empty.
    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool Chance(int percent) { return Uniform(1, 100) <= percent; }

    std::int32_t PickColumn() { return Chance(20) ? 72 : Uniform(6, 24); }

    std::string RandomText(int pieces) {
        std::string text;
        for (int i = 0; i < pieces; ++i)
            text += Pieces()[static_cast<std::size_t>(Uniform(0, int(Pieces().size()) - 1))];
        return text;
    }

    // A random position on a character boundary inside the text.
    std::pair<std::int32_t, std::int32_t> RandomPosition() {
        const std::int32_t row = Uniform(0, f_.ed.Doc().Lines.Count() - 1);
        const std::string_view text = f_.ed.Doc().Lines.Get(row);
        // A hard row ends in two bytes, CR or NUL and the byte behind it, and the position must
        // stay before them. A row with neither may be used up to its full size.
        const bool hasEnd =
            text.size() >= 2 && (text[text.size() - 2] == '\r' || text[text.size() - 2] == '\0');
        const std::size_t end = hasEnd ? text.size() - 2 : text.size();
        std::vector<std::int32_t> cols;
        // The bound is inclusive so that the place after the last character can be drawn too. For
        // 中 and CR LF the row has 4 bytes and end is 2: column 0 is kept, 1 is a trail byte and
        // skipped, 2 is kept.
        for (std::size_t i = 0; i <= end; ++i)
            if (cp932::ByteTypeAt(text, i) != cp932::ByteType::Trail)
                cols.push_back(static_cast<std::int32_t>(i));
        // Column first, then row, the reverse of the order Caret and Select take.
        return {cols[static_cast<std::size_t>(Uniform(0, int(cols.size()) - 1))], row};
    }

    void RememberBefore(std::size_t records, const std::string& text) {
        if (f_.ed.History().Records().size() > records)
            undoStack_.push_back({records, text});
    }

    // After an Undo the text is the one before the newest edit whose records
    // are all gone (a step taken back halfway is checked once it is whole).
    void UndoAndCheck() {
        // Example with snapshots at counts 0, 1 and 3 and five records: an Undo down to 2 drops
        // the snapshot at 3 and compares nothing, since 1 is not 2. The next Undo, down to 1,
        // compares the text with the snapshot at 1.
        const std::size_t before = f_.ed.History().Records().size();
        f_.ed.Undo();
        const std::size_t now = f_.ed.History().Records().size();
        // Each Undo must take back at least one record; the loop at the end of Run relies on this
        // to finish.
        ASSERT_LT(now, before) << Log();
        ASSERT_TRUE(CheckRows(f_.ed)) << Log();
        while (!undoStack_.empty() && undoStack_.back().records > now)
            undoStack_.pop_back();
        if (!undoStack_.empty() && undoStack_.back().records == now) {
            ASSERT_EQ(f_.Text(), undoStack_.back().text) << Log();
            // Used up: the next edit starts from this same count and pushes its own text.
            undoStack_.pop_back();
        }
    }

    void Step() {
        const std::size_t records = f_.ed.History().Records().size();
        const std::string text = f_.Text();
        // Thousandths: below 20 means 2 in 100, and 855 to 999 leaves 14.5 in 100 for Undo. The
        // bounds rise from branch to branch, so moving one also changes the share of its
        // neighbour.
        const int op = Uniform(0, 999);
        if (op < 20) {
            const bool byWord = Chance(50);
            log_.push_back(byWord ? "MoveRight by word" : "MoveRight");
            f_.ed.MoveRight(byWord);
        } else if (op < 35) {
            const int direction = Chance(50) ? 1 : -1;
            log_.push_back("MoveUpDown " + std::to_string(direction));
            f_.ed.MoveUpDown(direction);
        } else if (op < 40) {
            log_.push_back("MoveLineEnd");
            f_.ed.MoveLineEnd();
        } else if (op < 80) {
            auto [col, row] = RandomPosition();
            log_.push_back("Caret " + std::to_string(row) + "," + std::to_string(col));
            f_.Caret(row, col);
        } else if (op < 140) {
            auto [acol, arow] = RandomPosition();
            auto [col, row] = RandomPosition();
            log_.push_back("Select " + std::to_string(arow) + "," + std::to_string(acol) + " " +
                           std::to_string(row) + "," + std::to_string(col));
            f_.Select(arow, acol, row, col);
        } else if (op < 300) {
            std::string s = Pieces()[static_cast<std::size_t>(Uniform(0, 15))];
            // Line breaks and tabs have branches of their own below; the random text that may
            // replace s can still contain them.
            if (s == "\r\n" || s == "\t")
                s = "x";
            if (Chance(30))
                s = RandomText(Uniform(1, 3)); // an IME commit
            log_.push_back("InputText " + Escape(s) +
                           (f_.ed.Doc().FInsertMode ? "" : " (overwrite)"));
            f_.ed.InputText(s);
        } else if (op < 330) {
            log_.push_back("Toggle insert mode");
            f_.PressInsert();
        } else if (op < 360) {
            log_.push_back("InsertTab");
            f_.ed.InsertTab();
        } else if (op < 430) {
            log_.push_back("InsertLineBreak");
            f_.ed.InsertLineBreak();
        } else if (op < 500) {
            log_.push_back("DeleteChar");
            f_.ed.DeleteChar();
        } else if (op < 570) {
            log_.push_back("BackspaceChar");
            f_.ed.BackspaceChar();
        } else if (op < 610) {
            log_.push_back("DeleteWordRight");
            f_.ed.DeleteWordRight();
        } else if (op < 650) {
            log_.push_back("DeleteWordLeft");
            f_.ed.DeleteWordLeft();
        } else if (op < 720) {
            std::string clip = RandomText(Uniform(1, 30));
            if (Chance(20))
                clip += Chance(50) ? "\n" : "\r"; // lone breaks from other programs
            f_.host.clipboard = clip;
            log_.push_back("Paste " + Escape(clip));
            f_.ed.PasteFromClipboard();
        } else if (op < 740) {
            log_.push_back("MainWindowPaste");
            f_.MainWindowPaste(RandomText(Uniform(1, 10)));
        } else if (op < 770) {
            log_.push_back("CutToClipboard");
            f_.ed.CutToClipboard();
        } else if (op < 790) {
            auto [col, row] = RandomPosition();
            const std::string s = RandomText(Uniform(0, 6));
            log_.push_back("InsertString " + Escape(s) + " at " + std::to_string(row) + "," +
                           std::to_string(col));
            f_.ed.InsertString(s, {row, col});
        } else if (op < 800) {
            log_.push_back("SelectAll+Delete");
            f_.ed.SelectAll();
            f_.ed.DeleteChar();
        } else if (op < 830) {
            const bool byWord = Chance(50);
            log_.push_back(byWord ? "MoveLeft by word" : "MoveLeft");
            f_.ed.MoveLeft(byWord);
        } else if (op < 850) {
            const std::int32_t column = PickColumn();
            log_.push_back("SetColumn " + std::to_string(column));
            f_.ed.SetColumn(column);
        } else if (op < 855) {
            log_.push_back(f_.ed.Doc().FWordWrap ? "SetWordWrap false" : "SetWordWrap true");
            f_.ed.SetWordWrap(!f_.ed.Doc().FWordWrap);
        } else {
            log_.push_back("Undo");
            if (!f_.ed.History().Records().empty())
                UndoAndCheck();
            return;
        }
        RememberBefore(records, text);
        // Keep the text small enough for thousands of full checks.
        if (f_.Text().size() > 3000) {
            // This is a second edit within the step, so it needs a snapshot of its own with the
            // count and text reached by now. With only the first one, an Undo of the deletion
            // alone would have nothing to be compared with.
            const std::size_t records2 = f_.ed.History().Records().size();
            const std::string text2 = f_.Text();
            log_.push_back("SelectAll+Delete (size)");
            f_.ed.SelectAll();
            f_.ed.DeleteChar();
            RememberBefore(records2, text2);
        }
    }

    static std::string Escape(std::string_view s) {
        std::ostringstream out;
        out << '"';
        // unsigned char keeps bytes from 0x80 up positive: 0x83 is written as \x83, where a signed
        // char would come out as ffffff83. The backslash is written as a code too, so a trail byte
        // 0x5C cannot be taken for the start of an escape.
        for (unsigned char c : s) {
            if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
                out << c;
            else
                out << "\\x" << std::hex << int(c) << std::dec;
        }
        out << '"';
        return out.str();
    }

    std::string Log() const {
        std::ostringstream out;
        out << "after " << log_.size() << " steps (wrap " << f_.ed.Doc().FWordWrap << ", column "
            << f_.ed.Doc().FColumn << "); last steps:\n";
        // The test before the subtraction keeps the unsigned size from wrapping below zero: 20
        // entries start at 8, 5 entries at 0.
        const std::size_t from = log_.size() > 12 ? log_.size() - 12 : 0;
        for (std::size_t i = from; i < log_.size(); ++i)
            out << "  " << log_[i] << "\n";
        out << "rows:\n";
        for (const std::string_view row : f_.ed.Doc().Lines.Items())
            out << "  " << Escape(row) << "\n";
        out << "caret " << f_.ed.Doc().FCaret.Row << "," << f_.ed.Doc().FCaret.Col << " anchor "
            << f_.ed.Doc().FAnchor.Row << "," << f_.ed.Doc().FAnchor.Col;
        return out.str();
    }

    struct Before {
        std::size_t records;
        std::string text;
    };

    // Must stay declared before f_: members are built in this order, and the fixture's column is
    // drawn from rng_ in the constructor.
    std::mt19937 rng_;
    EditorFixture f_;
    std::vector<std::string> log_;
    // Counts rise from the bottom to the top, so UndoAndCheck needs to look only at the back.
    std::vector<Before> undoStack_;
};

class EditRandom : public ::testing::TestWithParam<std::tuple<unsigned, bool>> {};

TEST_P(EditRandom, RowsStayValidAndUndoRestoresTheText) {
    const auto [seed, wrap] = GetParam();
    RandomEdits(seed, wrap).Run(1500);
}

// Range leaves out its end, so seeds 1 to 8 run with and without wrapping, 16 tests in all with
// names such as Wrapped3.
INSTANTIATE_TEST_SUITE_P(Seeds, EditRandom,
                         ::testing::Combine(::testing::Range(1u, 9u), ::testing::Bool()),
                         [](const auto& info) {
                             return (std::get<1>(info.param) ? "Wrapped" : "Unwrapped") +
                                    std::to_string(std::get<0>(info.param));
                         });

} // namespace
} // namespace qorvex::test
