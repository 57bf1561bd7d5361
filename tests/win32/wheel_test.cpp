// The wheel in the real window moves the view only; what the user types
// next goes where the caret was, and the view comes back to it.

#include "support/MainWindowTest.h"

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

TEST_F(MainWindowTest, FiveWheelNotchesThenTypingPutsTheCharacterWhereTheCaretWas) {
    Open();
    std::wstring lines;
    for (int i = 0; i < 100; ++i)
        lines += L"line " + std::to_wstring(i) + L"\r\n";
    PutClipboardText(lines);
    Click(kPasteBtnId);
    form_->CommentArea().Editor().MoveCaretTo({0, 0}, true);
    for (int notch = 0; notch < 5; ++notch)
        SendMessageW(Ctl(kCommentAreaId), WM_MOUSEWHEEL,
                     MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), MAKELPARAM(100, 100));
    EXPECT_GT(form_->CommentArea().Editor().View().FTopRow, 0);
    EXPECT_EQ(form_->CommentArea().Editor().Caret(), (DisplayPos{0, 0}))
        << "the wheel leaves the caret";
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'x', 1);
    Pump();
    EXPECT_EQ(EditorText().substr(0, 8), "xline 0\r");
    EXPECT_EQ(form_->CommentArea().Editor().View().FTopRow, 0) << "typing brought the view back";
}

} // namespace
} // namespace qorvex::test
