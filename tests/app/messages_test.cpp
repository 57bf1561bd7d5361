// The multi-line messages break their lines with real line breaks: the
// Shift-JIS texts are written as escapes, where a stray "\x5Cn" would show
// the user a yen sign and an "n" instead.
#include "app/Messages.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex::app {
namespace {

// True when `text` holds a backslash (0x5C) that is a byte of its own, not
// the trail byte of a double-byte character.
bool HasLoneBackslash(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            ++i; // a lead byte: its trail may be 0x5C
            continue;
        }
        if (byte == 0x5C)
            return true;
    }
    return false;
}

TEST(Messages, SummariesBreakTheirLinesWithLineBreaks) {
    RunOutcome run;
    run.races = 2;
    run.records = 5;
    run.marks = 2;
    run.skippedRaces = 1;
    run.files.push_back({"MS241\x92\x86.DAT" /* MS241中.DAT */, 5, 0, 1, true});
    run.files.push_back({"UM241\x92\x86.DAT" /* UM241中.DAT */, 0, 2, 0, false});
    UndoOutcome undo;
    undo.found = true;
    undo.restored = {"MS241\x92\x86.DAT"};
    undo.removed = {"UM241\x92\x86.DAT"};
    undo.leftAlone = {"MS242\x92\x86.DAT"};

    for (const std::string& text : {messages::RunSummary(run), messages::UndoSummary(undo)}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HasLoneBackslash(text));
        EXPECT_NE(text.find('\n'), std::string::npos);
    }
    EXPECT_EQ(messages::RunSummary(run).rfind("Complete\n", 0), 0u);
}

} // namespace
} // namespace qorvex::app
