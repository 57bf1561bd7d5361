// URL colouring read off the drawing log: where each run starts and ends,
// how runs go on over soft rows and stop at hard breaks, "tag:" heads and
// tails, clipped painting of a drawn row part, and the cases where nothing
// may be underlined (ColorPrintF off, selected text, trail bytes).

#include "support/RenderTest.h"

#include <tuple>

namespace qorvex::test {
namespace {

// An underlined run as drawn: its row and pixel edges.
struct UrlRun {
    std::int32_t row;
    int left, right;
    friend bool operator==(const UrlRun&, const UrlRun&) = default;
};

std::ostream& operator<<(std::ostream& os, const UrlRun& r) {
    return os << "{row " << r.row << ", " << r.left << ".." << r.right << "}";
}

// The run over 1-based bytes [start, end] of a row of single-byte text.
UrlRun Ascii(std::int32_t row, int start, int end) {
    return {row, TextLeftMargin + (start - 1) * HeadlessHost::SingleWidth,
            TextLeftMargin + end * HeadlessHost::SingleWidth};
}

class UrlColorTest : public RenderTest {
protected:
    void SetUp() override {
        Open();
        ed.SetURLColor(0x0000FF);
    }

    std::vector<UrlRun> Colorize(const std::vector<std::string>& rows) {
        SetRows(rows);
        host.ClearLog();
        ed.ColorizeUrls(0, static_cast<std::int32_t>(rows.size()) - 1);
        return Underlined();
    }

    std::vector<UrlRun> Underlined() const {
        std::vector<UrlRun> runs;
        for (const Call& c : Calls(Kind::TextRect)) {
            if (!c.underline)
                continue;
            EXPECT_EQ(c.textColor, 0x0000FFu);
            EXPECT_EQ(c.bkColor, ed.Settings().FColor);
            EXPECT_EQ(c.rect.Bottom - c.rect.Top, HeadlessHost::CharHeight);
            runs.push_back({(c.rect.Top - TextTopMargin) / HeadlessHost::CharHeight, c.rect.Left,
                            c.rect.Right});
        }
        return runs;
    }
};

TEST_F(UrlColorTest, AUrlRunEndsBeforeEachSeparatorOrAtTheEndOfTheText) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<UrlRun> runs;
    };
    const Case cases[] = {
        {"blank", "go http://a.jp/x more", {Ascii(0, 4, 16)}},
        {"full-width space", "go http://a.jp/x\x81\x40more" /* 　 */, {Ascii(0, 4, 16)}},
        {"vertical bar", "go http://a.jp/x|more", {Ascii(0, 4, 16)}},
        {"tab", "go http://a.jp/x\tmore", {Ascii(0, 4, 16)}},
        {"end of the text", "go http://a.jp/x", {Ascii(0, 4, 16)}},
        {"double-byte text inside the run",
         "http://\x93\xfa/a b" /* 日 */,
         {{0, TextLeftMargin, TextLeftMargin + 7 * 6 + 12 + 2 * 6}}},
        {"upper-case schemes",
         "HTTP://A Https://b MAILTO:c Mail:d",
         {Ascii(0, 1, 8), Ascii(0, 10, 18), Ascii(0, 20, 27), Ascii(0, 29, 34)}},
        {"not a scheme", "http:/x https:x mail x ftp://y", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Colorize({Final(c.text)}), c.runs);
    }
}

TEST_F(UrlColorTest, AUrlGoesOnOverSoftRowsAndStopsAtAHardBreak) {
    EXPECT_EQ(Colorize({"ab http://exa", Hard("mple.jp/x y"), Final("z")}),
              (std::vector<UrlRun>{Ascii(0, 4, 13), Ascii(1, 1, 9)}));
    // Without a separator the hard break ends it; the next line is plain.
    EXPECT_EQ(Colorize({"http://a", Hard("bcd"), Final("efg")}),
              (std::vector<UrlRun>{Ascii(0, 1, 8), Ascii(1, 1, 3)}));
    // A scheme cut by the soft row boundary is found at its start.
    EXPECT_EQ(Colorize({"see htt", Final("p://x y")}),
              (std::vector<UrlRun>{Ascii(0, 5, 7), Ascii(1, 1, 5)}));
}

TEST_F(UrlColorTest, AnEmptyLogicalLineClearsEveryPendingRun) {
    EXPECT_EQ(Colorize({"x http://abc", Hard(""), Final("def")}),
              (std::vector<UrlRun>{Ascii(0, 3, 12)}));
    EXPECT_EQ(Colorize({"tag:abc", Hard(""), Final("x.y")}), (std::vector<UrlRun>{Ascii(0, 1, 7)}));
}

TEST_F(UrlColorTest, ColouringStartsAtTheFirstRowOfTheLogicalLine) {
    SetRows({"x http://ab", "cdef", Final("gh ij")});
    host.ClearLog();
    ed.ColorizeUrls(2, 2);
    // The run found above the asked rows is painted at its own rows too.
    EXPECT_EQ(Underlined(), (std::vector<UrlRun>{Ascii(0, 3, 11), Ascii(1, 1, 4), Ascii(2, 1, 2)}));
}

TEST_F(UrlColorTest, TagRunsHaveAHeadUpToTheDotAndATailUpToAStopper) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<UrlRun> runs;
    };
    const Case cases[] = {
        {"comma ends the tail", {Final("a tag:foo.bar,baz")}, {Ascii(0, 3, 13)}},
        {"colon, blank and tab end it too",
         {Final("tag:a.b:c tag:d.e f tag:g.h\ti")},
         {Ascii(0, 1, 7), Ascii(0, 11, 17), Ascii(0, 21, 27)}},
        {"no dot: to the end of the row", {Hard("x tag:abc def"), Final("g.h")}, {Ascii(0, 3, 13)}},
        {"head over a soft row, then dot and tail",
         {"tag:abc", Hard("def.gh ij"), Final("")},
         {Ascii(0, 1, 7), Ascii(1, 1, 4), Ascii(1, 5, 6)}},
        {"tail over a soft row", {"tag:a.bc", Final("de,f")}, {Ascii(0, 1, 8), Ascii(1, 1, 2)}},
        {"a double-byte character ends the tail",
         {Final("tag:a.b\x82\xa0" /* あ */ "c")},
         {Ascii(0, 1, 7)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Colorize(c.rows), c.runs);
    }
}

TEST_F(UrlColorTest, ARunThatLeavesItsRowEndsTheSearchInThatRow) {
    // The URL ends exactly at the soft row's end; the "tag:" beginning the
    // next row belongs to the URL, not to a run of the row above.
    EXPECT_EQ(Colorize({"x http://ab", Final("tag:c.d e")}),
              (std::vector<UrlRun>{Ascii(0, 3, 11), Ascii(1, 1, 7)}));
}

TEST_F(UrlColorTest, TrailBytesNeverStartAScheme) {
    // "ド" is 0x83 0x68: its trail byte has the code of "h".
    EXPECT_EQ(Colorize({Final("\x83\x68ttp://x y")}), std::vector<UrlRun>{});
    // ... also as the last byte of a soft row before "ttp://".
    EXPECT_EQ(Colorize({"ab\x83\x68", Final("ttp://x y")}), std::vector<UrlRun>{});
    // "ォ" is 0x83 0x48 and "サ" 0x83 0x54: a trail byte that looks like a
    // capital letter is not folded into a small one.
    EXPECT_EQ(Colorize({Final("\x83\x48TTP://x \x83\x54" /* ォ, サ */ "AG:a.b")}),
              std::vector<UrlRun>{});
    // The scheme right after a double-byte character is found.
    EXPECT_EQ(Colorize({Final("\x83\x68http://x y")}), (std::vector<UrlRun>{{0, 22, 70}}));
}

TEST_F(UrlColorTest, NothingIsUnderlinedWithColorPrintFOff) {
    ed.SetColorPrintF(false);
    EXPECT_EQ(Colorize({Final("http://a tag:b.c")}), std::vector<UrlRun>{});
}

TEST_F(UrlColorTest, ADrawnRowPartIsColouredOnlyWithinItsRectangle) {
    const std::string row = Hard("go http://abc.de xyz");
    SetRows({row, Final("")});
    host.ClearLog();
    ed.DrawRowPart(0, 5, 10, false, row);
    EXPECT_EQ(Underlined(), (std::vector<UrlRun>{{0, TextLeftMargin + 30, TextLeftMargin + 60}}));
    // Outside the run: nothing.
    host.ClearLog();
    ed.DrawRowPart(0, 17, 20, false, row);
    EXPECT_EQ(Underlined(), std::vector<UrlRun>{});
}

TEST_F(UrlColorTest, SelectedTextIsNeverColoured) {
    const std::string row = Hard("go http://abc.de xyz");
    SetRows({row, Final("")});
    host.ClearLog();
    ed.DrawRowPart(0, 0, 20, true, row);
    EXPECT_EQ(Underlined(), std::vector<UrlRun>{});
}

TEST_F(UrlColorTest, TheRunIsTheRowsOwnTextClippedAndTheStyleIsRegularAfterwards) {
    SetRows({Final("go\thttp://a b")});
    host.ClearLog();
    ed.ColorizeUrls(0, 0);
    const auto calls = Calls(Kind::TextRect);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, ed.ExpandTabs("go\thttp://a b"));
    EXPECT_EQ(calls[0].x, TextLeftMargin);
    EXPECT_EQ(calls[0].y, TextTopMargin);
    EXPECT_FALSE(host.Underline());
}

} // namespace
} // namespace qorvex::test
