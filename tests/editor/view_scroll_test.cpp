// The scroll bar and the wheel move the view only: the caret and the
// selection stay where they are in the text, and the next typed character
// or caret key brings the view back to the caret. The caret keys and
// auto-scroll while dragging still carry the caret.

#include "support/EditorFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

struct ViewScrollFixture : EditorFixture {
    ViewScrollFixture() {
        ed.HandleSetFocus();
        SetText(NumberedLines(200));
        ed.UpdateVertScrollBar(true);
    }
    bool CaretInView() const {
        return ed.Doc().FCaret.Row >= ed.View().FTopRow &&
               ed.Doc().FCaret.Row < ed.View().FTopRow + ed.View().FVisibleRows;
    }
};

TEST(ViewScroll, TheWheelAndTheBarLeaveTheCaretWhereItWas) {
    const struct {
        const char* name;
        void (*scroll)(TKelEdit&);
        std::int32_t top;
    } cases[] = {
        {"five wheel notches", [](TKelEdit& e) { e.HandleMouseWheel(-5 * 120); }, 15},
        {"line down on the bar", [](TKelEdit& e) { e.ScrollView(sb::LineDown, 0); }, 1},
        {"page down on the bar",
         [](TKelEdit& e) {
             for (int i = 0; i < 3; ++i)
                 e.ScrollView(sb::PageDown, 0);
         },
         60},
        {"the thumb dragged", [](TKelEdit& e) { e.ScrollView(sb::ThumbTrack, 120); }, 120},
        {"to the bottom", [](TKelEdit& e) { e.ScrollView(sb::Bottom, 0); }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewScrollFixture f;
        f.Caret(0, 4);
        c.scroll(f.ed);
        EXPECT_EQ(f.ed.View().FTopRow, c.top < 0 ? f.ed.View().FMaxTopRow : c.top);
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 4})) << "the caret stays in the text";
        EXPECT_FALSE(f.CaretInView());
        EXPECT_LT(f.host.caretPos.Y, 0) << "the system caret went with its row";

        // A typed character goes where the caret was, and the view comes back.
        f.ed.HandleChar('X');
        EXPECT_EQ(f.ed.Doc().Lines.Get(0).substr(0, 6), "lineX ");
        EXPECT_TRUE(f.CaretInView());
    }
}

TEST(ViewScroll, TheCaretOnTheLastRowDoesNotHoldTheViewBack) {
    ViewScrollFixture f;
    f.ed.MoveCaretTo({199, 0}, true);
    f.ed.ScrollView(sb::Top, 0);
    ASSERT_EQ(f.ed.View().FTopRow, 0);
    EXPECT_EQ(f.ed.ScrollView(sb::LineDown, 0), 1);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 199);
}

TEST(ViewScroll, ASelectionSurvivesAndACaretKeyBringsTheViewBack) {
    ViewScrollFixture f;
    f.Select(2, 0, 3, 2);
    const TSelection before = f.ed.Selection();
    f.ed.HandleMouseWheel(-10 * 120);
    f.ed.ScrollView(sb::PageDown, 0);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Selection(), before);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{3, 2}));
    // Shift+Down extends the selection from where the caret was.
    f.host.SetShift(true);
    f.ed.HandleKeyDown(vk::Down);
    f.host.SetShift(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{4, 2}));
    EXPECT_EQ(f.ed.Anchor(), (DisplayPos{2, 0}));
    EXPECT_TRUE(f.CaretInView());
}

TEST(ViewScroll, PageDownStillCarriesTheCaret) {
    ViewScrollFixture f;
    f.Caret(0, 0);
    f.ed.HandleKeyDown(vk::Next);
    EXPECT_GT(f.ed.View().FTopRow, 0);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, f.ed.View().FTopRow);
}

TEST(ViewScroll, AutoScrollWhileDraggingASelectionStillMovesTheCaret) {
    ViewScrollFixture f;
    PointerDriver pointer{f.ed, f.host};
    pointer.Press(5, 0);
    // Below the text area: the timer scrolls and extends the selection.
    f.ed.MouseMove(ssLeft, 50, f.ed.View().FTextAreaHeight + 40);
    for (int i = 0; i < 30; ++i)
        f.host.FireTimer();
    pointer.Release();
    EXPECT_GT(f.ed.View().FTopRow, 0);
    EXPECT_TRUE(f.CaretInView());
    EXPECT_GT(f.ed.Doc().FCaret.Row, 20);
    EXPECT_EQ(f.ed.Anchor(), (DisplayPos{5, 0}));
}

} // namespace
} // namespace qorvex::test
