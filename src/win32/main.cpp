// Program start: the application with its title "Qorvex", the main window,
// the message loop. Closing the main window ends the program.
#include "app/Messages.h"
#include "app/Settings.h"
#include "win32/Application.h"
#include "win32/FileDrop.h"
#include "win32/MainForm.h"
#include "win32/Text.h"

#include <windows.h>

#include <shellapi.h>

#include <exception>

namespace {

// Timing the start: a driver may name an event in QORVEX_FIRST_PAINT_EVENT.
// The editor draws the text as it goes in; once any paint still due is done
// too, the event is set.
void SignalFirstPaint(HWND editor) {
    wchar_t name[MAX_PATH];
    const DWORD n = GetEnvironmentVariableW(L"QORVEX_FIRST_PAINT_EVENT", name, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return;
    if (HANDLE painted = OpenEventW(EVENT_MODIFY_STATE, FALSE, name)) {
        UpdateWindow(editor);
        GdiFlush();
        SetEvent(painted);
        CloseHandle(painted);
    }
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    try {
        qorvex::win32::InitApplication(instance);
        qorvex::win32::TForm1 form(
            instance, qorvex::app::SettingsPathBeside(qorvex::win32::ExecutablePath()));
        form.Show(showCommand);
        // "qorvex.exe FILE" starts with the file's text in the editor.
        int argc = 0;
        if (LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc)) {
            if (argc >= 2) {
                qorvex::win32::OpenFileText(form.Handle(), form.CommentArea().Editor(), argv[1]);
                SignalFirstPaint(form.CommentArea().Handle());
            }
            LocalFree(argv);
        }
        return qorvex::win32::RunMessageLoop(form);
    } catch (...) {
        qorvex::win32::ShowErrorBox(nullptr,
                                    qorvex::app::messages::ErrorMessage(std::current_exception()));
        return 1;
    }
}
