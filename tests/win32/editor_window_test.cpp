// The editor in a real child window: binding, styles, font metrics from the
// real font, message forwarding, failures kept inside the window procedure.

#include "support/EditorWindowTest.h"

#include "app/Messages.h"

#include <imm.h>

#include <stdexcept>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Checks the editor's link to the live window around it: class and styles, geometry, font metrics,
// caret, scroll bars, timer, pointer and input method. Some tests change the editor and read the
// result back from Windows; others send a message and look at the editor or its events. Two
// concern lifetime and failure: an exception from a handler is kept until the message is done and
// then reported, and the window's object survives the destruction of its parent. Work that goes
// through the message queue shows up after the queue has been pumped.
TEST_F(EditorWindowTest, WindowIsAChildOfItsOwnClassBoundToTheEditor) {
    EXPECT_EQ(GetParent(Handle()), parent_);
    EXPECT_EQ(GetDlgCtrlID(Handle()), 101);
    EXPECT_TRUE(GetClassLongPtrW(Handle(), GCL_STYLE) & CS_OWNDC);
    EXPECT_EQ(win32::BoundWindow::ObjectOf(Handle()), editor_.get());
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE));
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VSCROLL) << "the vertical bar is on by default";
    EXPECT_FALSE(style & WS_HSCROLL) << "the horizontal bar is off by default";
}

// The text area is the client area less the margins, 10 on the left and 4 at the top. The client
// rectangle is read again after the resize because scroll bars take their share of the window's
// size.
TEST_F(EditorWindowTest, GeometryFollowsTheClientArea) {
    RECT client{};
    GetClientRect(Handle(), &client);
    EXPECT_EQ(Edit().View().FTextAreaWidth, client.right - 10);
    EXPECT_EQ(Edit().View().FTextAreaHeight, client.bottom - 4);

    MoveWindow(Handle(), 8, 8, 300, 200, TRUE);
    GetClientRect(Handle(), &client);
    EXPECT_EQ(Edit().View().FTextAreaWidth, client.right - 10);
    // Whole rows are counted: with a client height of 200 and rows of 16, 196 / 16 gives 12 and
    // the partial row is left out.
    EXPECT_EQ(Edit().View().FVisibleRows, (client.bottom - 4) / Edit().View().FRowHeight);
}

TEST_F(EditorWindowTest, MetricsAreThoseOfTheFontInTheWindowsOwnDc) {
    // CS_OWNDC: any GetDC hands out the DC the canvas set up.
    HDC dc = GetDC(Handle());
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(dc, &tm));
    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    ReleaseDC(Handle(), dc);

    // A negative lfHeight asks for the character height without internal leading, while tmHeight
    // is the full cell. The cell can therefore be taller than 12 but not smaller.
    EXPECT_EQ(Edit().View().FCharHeight, tm.tmHeight);
    EXPECT_GE(Edit().View().FCharHeight, 12);
    EXPECT_EQ(font.lfHeight, -12) << "12 pixels, as the form asks";
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(Edit().View().FWideSpaceWidth, Edit().Canvas().TextWidth("\x81\x40" /* 　 */));
}

// Caret and mouse positions are worked out from the widths of row prefixes, so a string must
// measure the same as its characters one by one. The two-byte 中 has to be measured as one
// character, wider than the half-width one.
TEST_F(EditorWindowTest, TextWidthOfBytesIsTheSumOfItsCharacters) {
    EditorCanvas& canvas = Edit().Canvas();
    const std::string a = "a";
    const std::string naka = "\x92\x86"; /* 中 */
    const std::string kana = "\xB1";     /* ｱ (half-width) */
    const int sum = canvas.TextWidth(a) + canvas.TextWidth(naka) + canvas.TextWidth(kana);
    EXPECT_EQ(canvas.TextWidth(a + naka + kana), sum);
    EXPECT_GT(canvas.TextWidth(naka), canvas.TextWidth(kana));
}

TEST_F(EditorWindowTest, BytesWithoutACharacterAreMeasuredNotThrown) {
    EditorCanvas& canvas = Edit().Canvas();
    EXPECT_NO_THROW(canvas.TextWidth("ab\x82"));   // lead byte without its trail
    EXPECT_NO_THROW(canvas.TextWidth("\x85\x40")); // unassigned double-byte code
    // The stray lead byte still takes up width, so a caret before it and one after it stand at
    // different places.
    EXPECT_GT(canvas.TextWidth("ab\x82"), canvas.TextWidth("ab"));
}

// The client edge takes space from inside the window without a resize being asked for, so the text
// area must be measured anew or it would keep the old width.
TEST_F(EditorWindowTest, BorderChangeRestylesTheSameWindow) {
    const HWND before = Handle();
    Edit().SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(Handle(), before);
    EXPECT_TRUE(GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    RECT client{};
    GetClientRect(Handle(), &client);
    EXPECT_EQ(Edit().View().FTextAreaWidth, client.right - 10) << "geometry measured again";
}

// The Tab bit is expected before this test sets anything, and must go once WantTabs is off.
TEST_F(EditorWindowTest, DialogCodeClaimsArrowsCharsAndTabsOnlyWithWantTabs) {
    const auto code = static_cast<UINT>(Send(WM_GETDLGCODE));
    EXPECT_EQ(code & (DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB),
              static_cast<UINT>(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB));
    EXPECT_FALSE(code & DLGC_WANTALLKEYS);
    Edit().SetWantTabs(false);
    EXPECT_FALSE(Send(WM_GETDLGCODE) & DLGC_WANTTAB);
}

// An exception must not leave the window procedure, since the frames above it belong to Windows.
// It is held back and reported from a later message, which is why the list of errors is still
// empty right after the send.
TEST_F(EditorWindowTest, FailureInAHandlerIsShownAndTheProgramGoesOn) {
    int presses = 0;
    Edit().OnKeyPress = [&](TKelEdit&, char&) {
        ++presses;
        throw std::runtime_error("broken handler");
    };
    EXPECT_NO_THROW(Send(WM_CHAR, 'a'));
    // The box comes once the message is done, not from inside the handler.
    EXPECT_TRUE(errors_.empty());
    // Waits up to about half a second in steps of 10 ms, and stops at the first report.
    for (int i = 0; i < 50 && errors_.empty(); ++i) {
        Sleep(10);
        PumpMessages();
    }
    ASSERT_EQ(errors_.size(), 1u);
    // The library's words follow the program's own as a detail.
    EXPECT_EQ(errors_[0], app::messages::UnexpectedError() + "\n(broken handler)");

    Edit().OnKeyPress = nullptr;
    EXPECT_NO_THROW(Send(WM_CHAR, 'b'));
    // Gives a second report time to arrive; without the wait the count below would pass before a
    // late one could show.
    Sleep(20);
    PumpMessages();
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(IsWindow(Handle()));
    EXPECT_EQ(presses, 1);
}

// The key messages carry no Shift or Ctrl, so the shift state has to come from the thread's
// keyboard state at the time of each message. The in-key-down flag must be clear again once the
// handlers have returned.
TEST_F(EditorWindowTest, KeyEventsComeWithTheKeyboardsModifiers) {
    std::vector<std::pair<std::uint16_t, TShiftState>> downs;
    Edit().OnKeyDown = [&](TKelEdit&, std::uint16_t& key, TShiftState shift) {
        downs.emplace_back(key, shift);
    };
    SetKeys({{VK_SHIFT, true}});
    Send(WM_KEYDOWN, VK_HOME);
    SetKeys({{VK_SHIFT, false}, {VK_CONTROL, true}});
    Send(WM_KEYDOWN, VK_END);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_EQ(downs[0], std::make_pair(std::uint16_t{VK_HOME}, TShiftState{ssShift}));
    EXPECT_EQ(downs[1], std::make_pair(std::uint16_t{VK_END}, TShiftState{ssCtrl}));
    EXPECT_FALSE(Edit().Input().FInKeyDown);
}

// The caret is already on the first row, so no press can move it. Steps upwards count negative,
// giving -7 after seven presses, and the key release sets the count back to zero.
TEST_F(EditorWindowTest, KeyReleaseEndsTheEdgeRepeat) {
    // Up held at the top edge: every repeat counts one more step there.
    for (int i = 0; i < 7; ++i)
        Send(WM_KEYDOWN, VK_UP);
    ASSERT_EQ(Edit().Input().FRepeatCount, -7);
    Send(WM_KEYUP, VK_UP);
    EXPECT_EQ(Edit().Input().FRepeatCount, 0);
}

TEST_F(EditorWindowTest, CaretIsTheSystemCaret) {
    EditorHost& host = Edit().Host();
    host.CreateCaret(2, Edit().View().FCharHeight);
    // The host passes client coordinates on unchanged; adding the margins is the caller's
    // business.
    host.SetCaretPos(15, 8);
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 15);
    EXPECT_EQ(p.y, 8);
    // A message queue has a single caret, so it is given back before the test ends.
    host.DestroyCaret();
}

TEST_F(EditorWindowTest, ScrollBarRangeAndPositionReachTheRealBar) {
    EditorHost& host = Edit().Host();
    host.SetScrollRange(TScrollBarKind::Vert, 0, 83, false);
    host.SetScrollPos(TScrollBarKind::Vert, 40, true);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    // The range is read back as it was set, 0 to 83, with no page size taken off the maximum.
    ASSERT_TRUE(GetScrollInfo(Handle(), SB_VERT, &info));
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 83);
    EXPECT_EQ(info.nPos, 40);
}

TEST_F(EditorWindowTest, TimerTicksReachTheEditor) {
    int ticks = 0;
    Edit().Host().StartTimer(40, [&] { ++ticks; });
    // Waits for the first tick; the bound only keeps a broken timer from
    // hanging the test.
    const DWORD start = GetTickCount();
    // The unsigned difference stays right even when the tick counter wraps round to zero. Each
    // wait ends at a message or after 100 ms, and the tick is delivered when the messages are
    // pumped.
    while (ticks == 0 && GetTickCount() - start < 10000) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        PumpMessages();
    }
    EXPECT_GT(ticks, 0);
}

// A paint handler that did not validate would leave the update region in place, and Windows would
// go on sending WM_PAINT.
TEST_F(EditorWindowTest, PaintRequestIsAnswered) {
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(Handle(), &dirty, FALSE)) << "WM_PAINT validated the window";
}

TEST_F(EditorWindowTest, PointerOverTheTextIsTheIBeamUntilChanged) {
    EXPECT_TRUE(Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(HTCLIENT, 0)));
    // System cursors are shared, so loading the same one again returns the same handle and the two
    // can be compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    editor_->SetPointer(LoadCursorW(nullptr, IDC_WAIT));
    Send(WM_SETCURSOR, reinterpret_cast<WPARAM>(Handle()), MAKELPARAM(HTCLIENT, 0));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_WAIT));
}

TEST_F(EditorWindowTest, ImeCompositionFollowsTheCaretInTheEditorsFont) {
    HIMC context = ImmGetContext(Handle());
    if (!context)
        GTEST_SKIP() << "no input method context on this system";
    // The context was fetched just to see whether one exists; it is fetched again after the caret
    // has been placed.
    ImmReleaseContext(Handle(), context);

    Edit().View().FCaretX = 30;
    Edit().Doc().FCaret.Row = 2;
    Edit().PlaceCaret();
    context = ImmGetContext(Handle());
    COMPOSITIONFORM form{};
    LOGFONTW font{};
    const bool gotForm = ImmGetCompositionWindow(context, &form);
    const bool gotFont = ImmGetCompositionFontW(context, &font);
    // The results are kept in variables and the context is released first, because a failing
    // ASSERT returns from the test at once.
    ImmReleaseContext(Handle(), context);

    ASSERT_TRUE(gotForm);
    EXPECT_EQ(form.dwStyle, static_cast<DWORD>(CFS_POINT));
    EXPECT_EQ(form.ptCurrentPos.x, 30 + 10);
    // The composition starts where the caret is drawn, margins included: with rows of 16, row 2
    // gives 2 * 16 + 4 = 36.
    EXPECT_EQ(form.ptCurrentPos.y, 2 * Edit().View().FRowHeight + 4);
    ASSERT_TRUE(gotFont);
    EXPECT_EQ(font.lfHeight, 12) << "the canvas font's height value with its sign inverted";
    EXPECT_EQ(Cp932(font.lfFaceName), kGothicFace);
}

// Uses its own parent instead of the fixture's, as it destroys it. Windows destroys the child
// together with the parent; the object must then forget its handle, so that its destructor does
// not act on a window that is gone.
TEST(EditorWindowLifetimeTest, DestroyingTheParentFirstLeavesNothingDangling) {
    HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                  nullptr, GetModuleHandleW(nullptr), nullptr);
    auto editor = std::make_unique<EditorWindow>(parent, 1, 0, 0, 100, 50);
    DestroyWindow(parent);
    EXPECT_EQ(editor->Handle(), nullptr);
    EXPECT_NO_THROW(editor.reset());
}

} // namespace
} // namespace qorvex::test
