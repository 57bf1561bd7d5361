// The main window's construction failing part-way: whatever step throws,
// every handle made before it is gone afterwards, nothing of the half-made
// window posts the program's end, and a window made afterwards works.

#include "support/MainWindowTest.h"

#include "app/Messages.h"
#include "win32/Text.h"

#include <stdexcept>
#include <string_view>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// The handles last seen by the step callback. Null means the form had not made that object when
// the step threw, so its check is skipped.
struct Handles {
    HWND window = nullptr;
    HWND editor = nullptr;
    HWND folderEdit = nullptr;
    HMENU menu = nullptr;
    HACCEL accelerators = nullptr;
    HBRUSH brush = nullptr;
    HFONT formFont = nullptr;
    HFONT fixedFont = nullptr;
};

TEST_F(MainWindowTest, ConstructionFailingAtAnyStepLeavesNoHandleBehind) {
    for (const char* failAt :
         {"window", "brush", "controls", "tooltips", "menu", "fonts", "FormCreate"}) {
        SCOPED_TRACE(failAt);
        Handles seen;
        // Copies the handles before it may throw, so seen holds the state at the failing step. For
        // "controls" it runs three times: after window, brush and controls.
        const auto afterStep = [&](TForm1& form, const char* step) {
            seen.window = form.Handle();
            seen.editor = form.Control(kCommentAreaId);
            seen.folderEdit = form.Control(kFolderEditId);
            seen.menu = form.EditMenu();
            seen.accelerators = form.Accelerators();
            seen.brush = form.EditBrush();
            seen.formFont = form.FormFont();
            seen.fixedFont = form.FixedFont();
            if (std::string_view(step) == failAt)
                throw std::runtime_error("injected");
        };
        EXPECT_THROW(TForm1(GetModuleHandleW(nullptr), IniPath(), afterStep), std::runtime_error);

        ASSERT_NE(seen.window, nullptr);
        EXPECT_FALSE(IsWindow(seen.window));
        for (HWND child : {seen.editor, seen.folderEdit}) {
            if (child) {
                EXPECT_FALSE(IsWindow(child));
            }
        }
        if (seen.menu) {
            EXPECT_FALSE(IsMenu(seen.menu));
        }
        if (seen.accelerators) {
            // Without a buffer the call returns the number of entries, so 0 means that the table
            // is gone.
            EXPECT_EQ(CopyAcceleratorTableW(seen.accelerators, nullptr, 0), 0);
        }
        for (HGDIOBJ object :
             {static_cast<HGDIOBJ>(seen.brush), static_cast<HGDIOBJ>(seen.formFont),
              static_cast<HGDIOBJ>(seen.fixedFont)}) {
            if (object) {
                // GetObjectType returns 0 for a handle that is not a GDI object.
                EXPECT_EQ(GetObjectType(object), 0u);
            }
        }
        // A half-made window does not end the program.
        MSG msg;
        // PM_REMOVE takes out a quit message if one is found, so that one failed round does not
        // fail the next as well.
        EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    }
    // The steps named here are all the construction has.
    std::vector<std::string> steps;
    Open();
    Close();
    form_ = std::make_unique<TForm1>(GetModuleHandleW(nullptr), IniPath(),
                                     [&](TForm1&, const char* step) { steps.push_back(step); });
    // The order is compared too. A step that is added or renamed has to be changed both here and
    // in the list of failing steps above.
    EXPECT_EQ(steps, (std::vector<std::string>{"window", "brush", "controls", "tooltips", "menu",
                                               "fonts", "FormCreate"}));
    form_->Show(SW_SHOWNORMAL);
    Pump();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, AnErrorInAHandlerIsShownAfterTheHandlerReturns) {
    Open();
    std::vector<std::string> boxes;
    const ErrorBoxHook previous =
        SetErrorBoxHook([&](HWND, const std::string& text) { boxes.push_back(text); });
    // An int is not a std::exception and has no what() text, so the general message is expected.
    ReportErrorLater(form_->Handle(), std::make_exception_ptr(42));
    EXPECT_TRUE(boxes.empty()) << "not from inside the handler";
    // Waits at most 50 rounds of 10 ms, about half a second, and pumps in each so that the delayed
    // report can arrive.
    for (int i = 0; i < 50 && boxes.empty(); ++i) {
        Sleep(10);
        Pump();
    }
    // The hook refers to the local boxes, so it has to be replaced before the test returns.
    SetErrorBoxHook(previous);
    EXPECT_EQ(boxes, std::vector<std::string>{app::messages::UnexpectedError()});
}

} // namespace
} // namespace qorvex::test
