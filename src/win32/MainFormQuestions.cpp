// The messages and questions the logic puts to the user, and the folder
// dialog, all modal over the main window.

#include "win32/MainForm.h"

#include "app/Messages.h"
#include "win32/FolderDialog.h"
#include "win32/MessageDialog.h"
#include "win32/Text.h"

#include <string>
#include <utility>
#include <vector>

namespace qorvex::win32 {

void TForm1::ShowMessage(const std::string& cp932Text) {
    ShowMessageBox(Handle(), cp932Text);
}

// The head is the main text, while the list and tail travel in the options. No buttons are named
// here and the result is dropped, so this informs and asks nothing.
void TForm1::ShowListMessage(const app::messages::ListMessage& message) {
    MessageDialogOptions options;
    options.list = message.list;
    options.tail = message.tail;
    ShowMessageDialog(Handle(), message.head, options);
}

void TForm1::ShowError(const std::string& cp932Text) {
    ShowErrorBox(Handle(), cp932Text);
}

namespace {

// A question with its buttons; the index of the one chosen.
int AskQuestion(HWND owner, const std::string& cp932Question, std::vector<std::string> buttons,
                int defaultButton) {
    // The returned number is a position in the buttons list, so the callers' case numbers depend
    // on the order in which they list their buttons.
    MessageDialogOptions options;
    options.buttons = std::move(buttons);
    options.defaultButton = defaultButton;
    options.kind = MessageKind::Question;
    return ShowMessageDialog(owner, cp932Question, options);
}

} // namespace

// Positions 0 and 1 are the two ways of writing. Position 2, the default button, and whatever else
// the dialog may return end as Cancel, so an unexpected result writes nothing.
app::MainFormView::ExistingRaces TForm1::AskExistingRaces(const std::string& cp932Question) {
    // Return does the harmless thing.
    switch (AskQuestion(Handle(), cp932Question,
                        {app::messages::WriteAgainButton(), app::messages::OnlyNewButton(),
                         app::messages::CancelButton()},
                        2)) {
    case 0:
        return ExistingRaces::WriteAgain;
    case 1:
        return ExistingRaces::OnlyNew;
    default:
        return ExistingRaces::Cancel;
    }
}

// The default button is position 1, which shows the line rather than writing. If the button list
// is reordered, the case numbers and that default must move with it.
app::MainFormView::OddFigures TForm1::AskOddFigures(const std::string& cp932Question) {
    // Return does the harmless thing.
    switch (AskQuestion(Handle(), cp932Question,
                        {app::messages::WriteButton(), app::messages::ShowFirstLineButton(),
                         app::messages::CancelButton()},
                        1)) {
    case 0:
        return OddFigures::Write;
    case 1:
        return OddFigures::ShowFirstLine;
    default:
        return OddFigures::Cancel;
    }
}

// It fills the options itself because AskQuestion would set the Question kind. Position 0 is
// Retry, and every other result means giving up.
bool TForm1::AskRetry(const std::string& cp932Text) {
    MessageDialogOptions options;
    options.buttons = {app::messages::RetryButton(), app::messages::CancelButton()};
    options.kind = MessageKind::Error;
    return ShowMessageDialog(Handle(), cp932Text, options) == 0;
}

// OK is both position 0 and the default here, so Return agrees, unlike in the two questions above.
bool TForm1::Confirm(const std::string& cp932Question) {
    return AskQuestion(Handle(), cp932Question, {"OK", app::messages::CancelButton()}, 0) == 0;
}

// The result of ShowModal is not used, so path is the one channel through which a choice can come
// back to the caller.
void TForm1::RunFolderDialog(std::string& path) {
    TForm2 dialog(Handle(), path, dpi_);
    dialog.ShowModal();
}

} // namespace qorvex::win32
