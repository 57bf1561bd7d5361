// Insertion: the caret insertion, typing in insert and overwrite mode, the
// Tab key, range replacement and text arriving from outside.

#include "editor/model/EditSupport.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string_view>

namespace qorvex::test {
namespace {

void ExpectRecord(const TUndoRecord& rec, TUndoKind kind, const std::string& text, int col,
                  int row) {
    EXPECT_EQ(rec.Kind, kind);
    // An insertion keeps only its length: its text is the editor's.
    EXPECT_EQ(rec.Text, kind == TUndoKind::Insert ? "" : text);
    EXPECT_EQ(rec.Length, static_cast<std::int32_t>(text.size()));
    EXPECT_EQ(rec.At.Offset, col);
    EXPECT_EQ(rec.At.Line, row);
}

TEST(Insert, MainWindowPasteRecordsTheTextWithItsLineBreak) {
    EditorFixture f;
    f.MainWindowPaste("abc");
    EXPECT_EQ(f.RowList(), (Rows{"abc\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    // The line break goes on where the pasted text ends: one record.
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "abc\r\n", 0, 0);
    EXPECT_TRUE(f.ed.Doc().FModified);
    EXPECT_EQ(f.modifyEvents, (std::vector<bool>{true}));
}

TEST(Insert, MultiRowTextSplitsTheCaretRow) {
    EditorFixture f;
    f.SetText("abcd\r\n");
    f.Caret(0, 2);
    f.ed.InsertAtCaret("x\r\ny");
    EXPECT_EQ(f.RowList(), (Rows{"abx\r\n", "ycd\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 1}));
    // The caret insertion records nothing: its callers do.
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Insert, TypingInsertsAndRecordsEachCharacter) {
    EditorFixture f;
    f.SetText("ac");
    f.Caret(0, 1);
    f.ed.InputText("b");
    EXPECT_EQ(f.RowList(), (Rows{Final("abc")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 2);
    EXPECT_EQ(f.ed.Doc().FPrefCol, 2);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 2);
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "b", 1, 0);
}

struct OverwriteCase {
    const char* name;
    std::string row; // content of the only logical line, followed by CR LF
    int col;
    std::string typed;
    std::string expected;     // the line afterwards
    std::string overwritten;  // kind 5 text, empty when nothing was overwritten
    std::string recordedText; // kind 0 text
};

void PrintTo(const OverwriteCase& c, std::ostream* os) {
    *os << c.name;
}

class Overwrite : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(Overwrite, ReplacesTheBytesAfterTheCaret) {
    const OverwriteCase& c = GetParam();
    EditorFixture f;
    f.SetText(c.row + "\r\n");
    f.PressInsert();
    f.Caret(0, c.col);
    f.ed.InputText(c.typed);
    EXPECT_EQ(f.RowList(), (Rows{c.expected + "\r\n", Final("")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Col, c.col + static_cast<int>(c.typed.size()));
    // The overwritten bytes, then a blank kept for half a character, then
    // the typed text, all at the caret.
    std::int32_t inserted = 0;
    for (const TUndoRecord& r : f.ed.History().Records())
        if (r.Kind == TUndoKind::Insert) {
            EXPECT_EQ(r.At.Offset, c.col);
            inserted += r.Length;
        }
    EXPECT_EQ(inserted, static_cast<std::int32_t>(c.recordedText.size()));
    if (c.overwritten.empty()) {
        ASSERT_EQ(f.ed.History().Records().size(), 1u);
    } else {
        ExpectRecord(f.ed.History().Records().back(), TUndoKind::Overwrite, c.overwritten, c.col,
                     0);
    }

    // One Undo takes the keystroke back whole, caret before the old text.
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{c.row + "\r\n", Final("")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Col, c.col);
    EXPECT_TRUE(f.ed.History().Records().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Overwrite,
    ::testing::Values(OverwriteCase{"SingleOverSingle", "abc", 0, "X", "Xbc", "a", "X"},
                      // Half of a double-byte character would remain: it goes whole and a
                      // blank keeps the columns after it in place.
                      OverwriteCase{"SingleOverDoubleLeavesABlank", "\x92\x86" /* 中 */ "b", 0, "X",
                                    "X b", "\x92\x86" /* 中 */, "X "},
                      OverwriteCase{"DoubleOverSingles", "abc", 0, "\x82\xa0" /* あ */,
                                    "\x82\xa0" /* あ */ "c", "ab", "\x82\xa0" /* あ */},
                      OverwriteCase{"DoubleOverSingleAndDouble", "a\x92\x86" /* a中 */ "z", 0,
                                    "\x82\xa0" /* あ */, "\x82\xa0" /* あ */ " z",
                                    "a\x92\x86" /* a中 */, "\x82\xa0" /* あ */ " "},
                      OverwriteCase{"AtTheLineEndItInserts", "abc", 3, "X", "abcX", "", "X"},
                      OverwriteCase{"NearTheLineEndOverwritesWhatIsLeft", "abc", 2,
                                    "\x82\xa0" /* あ */, "ab\x82\xa0" /* abあ */, "c",
                                    "\x82\xa0" /* あ */}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Insert, OverwriteAtTheEndOfTheTextInserts) {
    EditorFixture f;
    f.SetText("ab");
    f.PressInsert();
    f.Caret(0, 2);
    f.ed.InputText("c");
    EXPECT_EQ(f.RowList(), (Rows{Final("abc")}));
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::Insert);
}

TEST(Insert, TypingOverASelectionReplacesItAndOneUndoRestoresIt) {
    EditorFixture f;
    f.SetText("hello world");
    f.Select(0, 5, 0, 0); // "hello", caret at its start
    f.ed.InputText("J");
    EXPECT_EQ(f.RowList(), (Rows{Final("J world")}));
    ASSERT_EQ(f.ed.History().Records().size(), 2u);
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "J", 0, 0);
    ExpectRecord(f.ed.History().Records()[1], TUndoKind::DeleteSelection, "hello", 0, 0);
    EXPECT_FALSE(f.ed.Doc().FSelActive);

    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{Final("hello world")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 5); // after the restored text
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Insert, TabInsertsOneTabByteWhateverWantTabsSays) {
    EditorFixture f;
    f.ed.SetWantTabs(false);
    f.SetText("ab");
    f.Caret(0, 1);
    f.ed.InsertTab();
    EXPECT_EQ(f.RowList(), (Rows{Final("a\tb")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 2);
    // The caret's x counts the tab expanded to the next stop of 6 columns.
    EXPECT_EQ(f.ed.View().FCaretX, 6 * HeadlessHost::SingleWidth);
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "\t", 1, 0);
}

TEST(Insert, InsertStringWithoutEndInsertsAtTheGivenPosition) {
    EditorFixture f;
    f.SetText("one\r\ntwo\r\n");
    f.Caret(0, 0);
    f.ed.InsertString("X", {1, 1});
    EXPECT_EQ(f.RowList(), (Rows{"one\r\n", "tXwo\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 2}));
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "X", 1, 1);
}

TEST(Insert, InsertStringReplacesARangeInOneUndoStep) {
    EditorFixture f;
    f.SetText("abcdef\r\nghi\r\n");
    f.ed.InsertString("XY\r\nZ", {0, 1}, {1, 2}); // "bcdef\r\ngh" -> "XY\r\nZ"
    EXPECT_EQ(f.RowList(), (Rows{"aXY\r\n", "Zi\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 1}));
    ASSERT_EQ(f.ed.History().Records().size(), 2u);
    ExpectRecord(f.ed.History().Records()[0], TUndoKind::Insert, "XY\r\nZ", 1, 0);
    ExpectRecord(f.ed.History().Records()[1], TUndoKind::DeleteSelection, "bcdef\r\ngh", 1, 0);

    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abcdef\r\nghi\r\n");
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 2}));
}

TEST(Insert, InsertStringEndPastTheTextStopsAtItsEnd) {
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped" : "unwrapped");
        EditorFixture f(wrap, 10);
        f.SetText("abc\r\ndef");
        f.ed.InsertString("X", {0, 1}, {7, 500});
        EXPECT_EQ(f.Text(), "aX");
        EXPECT_EQ(f.ed.Doc().Lines.Count(), 1);
    }
}

TEST(Insert, ReadOnlyBlocksInsertStringAndTab) {
    EditorFixture f;
    f.SetText("ab");
    f.ed.SetReadOnly(true);
    f.ed.InsertString("X", {0, 0});
    f.ed.InsertTab();
    EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Insert, EmptyTextChangesAndRecordsNothing) {
    EditorFixture f;
    f.SetText("ab");
    f.ed.InputText("");
    f.ed.InsertString("", {0, 0});
    f.ed.InsertAtCaret("");
    EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_FALSE(f.ed.Doc().FModified);
    EXPECT_TRUE(f.modifyEvents.empty());
}

struct NormalizeCase {
    const char* name;
    std::string in;
    std::string out;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) {
    *os << c.name;
}

class Normalize : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalize, KeepsRowsFreeOfStrayBreaksAndNul) {
    EXPECT_EQ(NormalizeIncomingText(GetParam().in), GetParam().out);
    // Already clean text stays as it is.
    EXPECT_EQ(NormalizeIncomingText(GetParam().out), GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Normalize,
    ::testing::Values(NormalizeCase{"CrLfStays", "a\r\nb", "a\r\nb"},
                      NormalizeCase{"LoneLf", "a\nb\n", "a\r\nb\r\n"},
                      NormalizeCase{"LoneCr", "a\rb\r", "a\r\nb\r\n"},
                      NormalizeCase{"CrCrLf", "a\r\r\nb", "a\r\n\r\nb"},
                      NormalizeCase{"LfCr", "a\n\rb", "a\r\n\r\nb"},
                      NormalizeCase{"NulDropped", std::string("a\0b\0", 4), "ab"},
                      NormalizeCase{"DoubleByteKept", "\x92\x86\x82\xa0" /* 中あ */,
                                    "\x92\x86\x82\xa0" /* 中あ */},
                      // A trail byte that looks like LF belongs to nothing:
                      // the lead byte before it cannot take it.
                      NormalizeCase{"LeadBeforeLf", "a\x92\nb", "a?\r\nb"},
                      NormalizeCase{"LeadAtTheEnd", "ab\x92", "ab?"},
                      NormalizeCase{"HalfWidthKanaKept", "\xb1\xdf", "\xb1\xdf"}),
    [](const auto& info) { return std::string(info.param.name); });

// Clean text is judged many bytes at a time; the answer must be the one a
// walk through the characters gives, wherever a piece boundary falls.
bool CleanByWalking(std::string_view text, bool leads) {
    const auto trail = [](unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const bool last = i + 1 == text.size();
        if (leads && ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) {
            if (last || !trail(static_cast<unsigned char>(text[i + 1])))
                return false;
            ++i;
        } else if (b == '\r') {
            if (last || text[i + 1] != '\n')
                return false;
            ++i;
        } else if (b == '\n' || b == '\0') {
            return false;
        }
    }
    return true;
}

TEST(Insert, CleanTextIsJudgedAsAWalkThroughItsCharactersWould) {
    // Bytes that matter: lead-range bytes, bytes no character ends with,
    // plain ones, and line breaks and NUL (0x82 0xA0 is "あ").
    const std::string_view noBreaks("a \x81\x82\x92\xe0\xfc\x40\x7f\xfd\xa0\xb1");
    const std::string all = std::string(noBreaks) + std::string("\r\n\0", 3);
    std::mt19937 random(24);
    for (int round = 0; round < 6000; ++round) {
        // Stray bytes of every kind, stray lead bytes alone, or mostly clean
        // text; up to a few 64-byte pieces long.
        std::string text;
        const std::size_t size = random() % 300;
        while (text.size() < size) {
            switch (round % 3) {
            case 0:
                text += all[random() % all.size()];
                break;
            case 1:
                text += noBreaks[random() % noBreaks.size()];
                break;
            default:
                text += std::array<const char*, 4>{"\r\n", "\x82\xa0", "a", " "}[random() % 4];
            }
        }
        for (const bool leads : {true, false}) {
            const bool fast = leads ? IsCleanIncomingText(text) : HasCleanLineBreaks(text);
            ASSERT_EQ(fast, CleanByWalking(text, leads)) << "round " << round;
        }
        EXPECT_TRUE(CleanByWalking(NormalizeIncomingText(text), true)) << "round " << round;
    }
    // Each kind of stray byte, and its clean form, at every place around
    // the first piece boundaries, after a run of lead-range bytes.
    for (const std::string_view stray : {"\x81 ", "\x81\x81\x81 ", "\r", "\r ", " \n", "\x92"}) {
        for (std::size_t at = 0; at < 140; ++at) {
            for (const std::string_view tail : {"", "ab"}) {
                const std::string text =
                    std::string(at, 'a') + std::string(stray) + std::string(tail);
                for (const bool leads : {true, false}) {
                    const bool fast = leads ? IsCleanIncomingText(text) : HasCleanLineBreaks(text);
                    ASSERT_EQ(fast, CleanByWalking(text, leads)) << stray << " at " << at;
                }
            }
        }
    }
}

TEST(Insert, PastedStrayBreaksAndNulNeverReachTheRows) {
    EditorFixture f;
    f.SetText("<>");
    f.Caret(0, 1);
    f.host.clipboard = std::string("1\n2\r3\0"
                                   "4",
                                   7);
    f.ed.PasteFromClipboard();
    // The headless clipboard ends its text at the NUL, like CF_TEXT.
    EXPECT_EQ(f.RowList(), (Rows{"<1\r\n", "2\r\n", Final("3>")}));
    EXPECT_EQ(f.ed.History().Records()[0].Length, 7); // "1\r\n2\r\n3"
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{2, 1}));
}

TEST(Insert, CommittedTextWithLineBreaksBecomesRows) {
    EditorFixture f;
    f.SetText("ab");
    f.PressInsert();
    f.Caret(0, 1);
    f.ed.InputText("x\ny");
    EXPECT_EQ(f.RowList(), (Rows{"ax\r\n", Final("yb")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 1}));
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
}

// Column 10: "abcdefghij" fills a soft row, "klmno" follows on the final row.
TEST(InsertWrapped, BreakAtTheEndOfASoftRowPutsTheCaretOnTheNextRow) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijklmno");
    ASSERT_EQ(f.RowList(), (Rows{"abcdefghij", Final("klmno")}));
    f.Caret(0, 10); // after End on the soft row
    f.ed.InsertAtCaret("X\r\n");
    EXPECT_EQ(f.Text(), "abcdefghijX\r\nklmno");
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghij", "X\r\n", Final("klmno")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{2, 0}));
}

TEST(InsertWrapped, TypingAtARowStartMayPullTheCharacterUpIntoTheRowBefore) {
    // Column 10: nine letters and a kanji make "abcdefghi" soft and put the
    // kanji on the next row; a letter typed before the kanji fits the row above.
    EditorFixture f(true, 10);
    f.SetText("abcdefghi\x92\x86" /* 中 */);
    ASSERT_EQ(f.RowList(), (Rows{"abcdefghi", Final("\x92\x86" /* 中 */)}));
    f.Caret(1, 0);
    f.ed.InputText("z");
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghiz", Final("\x92\x86" /* 中 */)}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
}

TEST(InsertWrapped, LongPasteIsCutIntoRowsAndTheCaretFollowsIt) {
    EditorFixture f(true, 10);
    f.SetText("<>");
    f.Caret(0, 1);
    f.host.clipboard = "0123456789abcdefghij\r\nxy";
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.RowList(), (Rows{"<012345678", "9abcdefghi", "j\r\n", Final("xy>")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{3, 2}));
}

// Whole CR LF lines between the first and the last part go in a block at a
// time; the rows must be those a byte-by-byte cut gives, NUL rows included.
TEST(Insert, TextCutIntoRowsEndsEachRowAfterCrOrNulAndTheByteBehind) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string middle;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"CrLfLinesOnly", "a\r\nbb\r\nccc\r\n", {"La\r\n", "bb\r\n", "ccc\r\n", "R\r\n"}},
        {"UnendedTail", "a\r\nb\r\nc", {"La\r\n", "b\r\n", "cR\r\n"}},
        {"NulEndsARow", "a\r\nb\0xc\r\nd"s, {"La\r\n", "b\0x"s, "c\r\n", "dR\r\n"}},
        {"LoneLfStaysInItsRow", "a\r\nb\nc\r\nd\r\n", {"La\r\n", "b\nc\r\n", "d\r\n", "R\r\n"}},
        {"CrBeforeAnotherByte", "a\r\nb\rxc\r\n", {"La\r\n", "b\rx", "c\r\n", "R\r\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TKelStrings lines;
        lines.InsertRows(0, CutIntoRows({"L", c.middle, "R\r\n"}));
        std::vector<std::string> got;
        for (std::int32_t i = 0; i < lines.Count(); ++i)
            got.emplace_back(lines.Get(i));
        EXPECT_EQ(got, c.rows);
    }
}

} // namespace
} // namespace qorvex::test
