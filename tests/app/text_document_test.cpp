// The editor's text as a file: saved as Shift-JIS with CR LF whatever the
// file it was opened from, never half written, and the text of no file
// kept for the next start with its caret.

#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"
#include "support/TempFolder.h"

#include "app/FileText.h"
#include "app/TextDocument.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex::test {
namespace {

using app::TextDocument;

// 中山 in Shift-JIS, UTF-8 and UTF-16 LE.
const std::string kSjis = "1R \x92\x86\x8e\x52\r\n2R";
// UTF-8 with a byte order mark and a bare LF. The literal is split after the mark because a
// following 1 would be read as part of the hex escape.
const std::string kUtf8 = "\xEF\xBB\xBF"
                          "1R \xE4\xB8\xAD\xE5\xB1\xB1\n2R";
// The length is given because the text holds zero bytes and a plain C string would end at the
// first: 2 bytes of mark plus 9 units of 2 make 20. The splits keep digits out of the escapes
// before them.
const std::string kUtf16{"\xFF\xFE"
                         "1\0R\0 \0\x2D\x4E\x71\x5C\r\0\n\0"
                         "2\0R\0",
                         20};

// A failed ASSERT leaves just this helper; the calling test runs on with nothing loaded.
void Load(TKelEdit& ed, const std::filesystem::path& file) {
    app::FileRows rows = app::ReadFileRows(file);
    ASSERT_EQ(rows.error, "");
    ed.LoadRows(std::move(rows.rows));
}

TEST(TextDocumentTest, OpenedFilesOfEveryEncodingAreSavedAsShiftJisWithCrLf) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"sjis", kSjis}, Case{"utf8", kUtf8}, Case{"utf16", kUtf16}}) {
        TempFolder dir;
        dir.Write("in.txt", c.bytes);
        HeadlessEditor e;
        e.ed.SetWordWrap(false);
        Load(e.ed, dir.Path() / "in.txt");
        app::SaveEditorText(e.ed, dir.Path() / "out.txt");
        EXPECT_EQ(dir.Read("out.txt"), kSjis) << c.name;
        // And the saved file opens to the same text.
        HeadlessEditor again;
        again.ed.SetWordWrap(false);
        Load(again.ed, dir.Path() / "out.txt");
        EXPECT_EQ(PlainText(again.ed), PlainText(e.ed)) << c.name;
    }
}

TEST(TextDocumentTest, ALineBreakAtTheEndAndAnEmptyTextAreKept) {
    TempFolder dir;
    HeadlessEditor e;
    e.ed.SetWordWrap(false);
    // All three go to the same out.txt, so saving the empty text must also clear what the save
    // before it wrote.
    for (const std::string text : {"a\r\nb\r\n", "", "\r\n"}) {
        SetText(e.ed, text);
        app::SaveEditorText(e.ed, dir.Path() / "out.txt");
        EXPECT_EQ(dir.Read("out.txt"), text);
    }
}

TEST(TextDocumentTest, ATextOfManyBlocksIsSavedAndKeptByteForByte) {
    std::string text;
    for (int i = 0; i < 100000; ++i)
        text += std::to_string(i) + "R \x92\x86\x8e\x52\r\n"; // 中山
    text += "last";
    TempFolder dir;
    HeadlessEditor e;
    e.ed.SetWordWrap(false);
    SetText(e.ed, text);
    // Guards the test itself: about 1.29 million bytes must come back as more than one piece, or
    // the joins between blocks would go untested.
    ASSERT_GT(app::EditorFilePieces(e.ed).size(), 1u) << "the text spans several blocks";
    // Compared inside EXPECT_TRUE so that a failure does not print both long strings.
    EXPECT_TRUE(app::EditorFileBytes(e.ed) == text);
    app::SaveEditorText(e.ed, dir.Path() / "out.txt");
    EXPECT_TRUE(dir.Read("out.txt") == text);
    ASSERT_TRUE(app::KeepText(e.ed, dir.Path() / "kept.txt"));
    EXPECT_TRUE(dir.Read("kept.txt") == text);
}

TEST(TextDocumentTest, ASaveThatFailsHalfWayLeavesTheOldFileAsItWas) {
    TempFolder dir;
    dir.Write("race.txt", "old\r\n");
    HeadlessEditor e;
    SetText(e.ed, "new text");
    // Ctrl+S and the text kept at a close take the same way to the disk.
    const struct {
        const char* name;
        // KeepText returns a value, so a lambda fits it to this void signature.
        void (*write)(const TKelEdit&, const std::filesystem::path&);
    } writers[] = {
        {"save", app::SaveEditorText},
        {"keep",
         [](const TKelEdit& ed, const std::filesystem::path& file) { app::KeepText(ed, file); }},
    };
    for (const auto& writer : writers)
        for (const auto failing :
             {textfile_testing::FileOp::WriteTemp, textfile_testing::FileOp::Flush,
              textfile_testing::FileOp::Rename}) {
            // Throws at the one chosen step and lets the others through, so the six rounds cover
            // each of the two writers stopped at each of the three steps.
            textfile_testing::SetHook([&](textfile_testing::FileOp op, const std::string& path) {
                if (op == failing)
                    throw FileError(FileOperation::Write, path, "injected");
            });
            EXPECT_THROW(writer.write(e.ed, dir.Path() / "race.txt"), FileError);
            // Taken off before the next round, since the lambda holds a reference to this loop's
            // variable.
            textfile_testing::SetHook(nullptr);
            EXPECT_EQ(dir.Read("race.txt"), "old\r\n")
                << writer.name << " " << textfile_testing::OpName(failing);
            // Counts the folder's entries: race.txt alone makes 1, a leftover temporary would make
            // 2.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                    std::filesystem::directory_iterator()),
                      1)
                << "no temporary file is left";
        }
}

TEST(TextDocumentTest, TheMarkFollowsChangesOnlyForTextOfAFile) {
    TextDocument doc;
    EXPECT_FALSE(doc.Changed()) << "text of no file is never unsaved";
    EXPECT_FALSE(doc.Dirty());
    doc.BelongsTo("race.txt");
    EXPECT_FALSE(doc.Dirty());
    // Changed() gives true on the step from clean to dirty and false after it, so a caller hears
    // of the change once. Dirty() reads the state without altering it, and BelongsTo() makes the
    // document clean again.
    EXPECT_TRUE(doc.Changed());
    EXPECT_FALSE(doc.Changed()) << "the mark is on already";
    EXPECT_TRUE(doc.Dirty());
    doc.BelongsTo("other.txt");
    EXPECT_FALSE(doc.Dirty());
    doc.Detach();
    EXPECT_FALSE(doc.File());
}

TEST(TextDocumentTest, TheKeptTextComesBackWithItsCaretAndAnEmptyTextLeavesNothing) {
    TempFolder dir;
    const auto ini = dir.Path() / "Com.ini";
    const auto kept = app::KeptTextPath(ini);
    EXPECT_EQ(kept.parent_path(), dir.Path());
    {
        // The inner scopes end the first editor and its IniFile before the second pair starts, so
        // text and caret must travel through the two files.
        HeadlessEditor e;
        e.ed.SetWordWrap(false);
        SetText(e.ed, "2024\r\n1R \x92\x86\x8e\x52 x\r\nlast");
        // Columns count bytes: "1R " is 3 and the two characters are 2 each, which makes 7.
        e.ed.MoveCaretTo({1, 7}, true); // after 中山
        EXPECT_TRUE(app::KeepText(e.ed, kept));
        IniFile settings(ini);
        app::StoreKeptCaret(settings, e.ed.ToLogical(e.ed.Caret()));
    }
    {
        HeadlessEditor e;
        e.ed.SetWordWrap(false);
        Load(e.ed, kept);
        IniFile settings(ini);
        app::RestoreCaret(e.ed, app::KeptCaret(settings));
        EXPECT_EQ(PlainText(e.ed), "2024\r\n1R \x92\x86\x8e\x52 x\r\nlast");
        EXPECT_EQ(e.ed.Caret(), (DisplayPos{1, 7}));
        EXPECT_FALSE(e.ed.CanUndo()) << "the kept text is the start, nothing to undo";

        // Cleared, closed: the next start is empty.
        e.ed.ClearText();
        // An empty text is not kept: the call returns false and removes the file of the earlier
        // keep, which would otherwise come back at the next start.
        EXPECT_FALSE(app::KeepText(e.ed, kept));
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

TEST(TextDocumentTest, AKeptCaretBeyondTheTextOrInsideACharacterStaysInside) {
    HeadlessEditor e;
    e.ed.SetWordWrap(false);
    SetText(e.ed, "ab\r\n\x92\x86\x8e\x52"); // 中山
    const struct {
        LogicalPos kept;
        DisplayPos expected;
    } cases[] = {
        {{9, 9}, {1, 4}}, // past the last line
        {{0, 9}, {0, 2}}, // past the end of a line
        {{1, 3}, {1, 2}}, // on the trail byte of 山
    };
    // 山 fills bytes 2 and 3 of its line, so column 3 goes back to its lead byte at 2. One editor
    // serves all cases, and since each expected position differs from the one before, a call that
    // left the caret alone would be noticed.
    for (const auto& c : cases) {
        app::RestoreCaret(e.ed, c.kept);
        EXPECT_EQ(e.ed.Caret(), c.expected);
    }
}

} // namespace
} // namespace qorvex::test
