// Program start: the application with its title "Qorvex", the main window,
// the message loop. Closing the main window ends the program.
#include "app/FileText.h"
#include "app/Messages.h"
#include "app/Settings.h"
#include "app/TextDocument.h"
#include "win32/Application.h"
#include "win32/MainForm.h"
#include "win32/Text.h"

#include <windows.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// "qorvex.exe FILE": the file whose text the editor starts with, from the
// arguments the C runtime has split already (shell32's splitter would load
// that library, and more, before the file's reading can start).
std::optional<std::filesystem::path> FileArgument() {
    if (__argc >= 2 && __wargv && __wargv[1])
        return std::filesystem::path(__wargv[1]);
    return std::nullopt;
}

// Timing the start: a driver may name an event in QORVEX_FIRST_PAINT_EVENT.
// Once the text is in and any paint still due is done, the event is set.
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
        // The file is read on a thread of its own while the window is built
        // and shown; the editor takes its rows once both are done. The
        // window's libraries load only once the thread runs: a thread
        // cannot start while another one holds the loader.
        const std::filesystem::path settings =
            qorvex::app::SettingsPathBeside(qorvex::win32::ExecutablePath());
        // Without a file named, the text kept at the last close comes back.
        std::optional<std::filesystem::path> file = FileArgument();
        const bool kept = !file;
        if (kept) {
            std::error_code ec;
            const std::filesystem::path keptText = qorvex::app::KeptTextPath(settings);
            if (std::filesystem::exists(keptText, ec))
                file = keptText;
        }
        std::future<qorvex::app::FileRows> read;
        if (file) {
            std::promise<void> running;
            std::future<void> started = running.get_future();
            read = std::async(std::launch::async,
                              [file = *file, running = std::move(running)]() mutable {
                                  running.set_value();
                                  return qorvex::app::ReadFileRows(file);
                              });
            started.wait();
        }
        qorvex::win32::InitApplication();
        // Only what the first paint shows is made before it.
        qorvex::win32::TForm1 form(instance, settings, {}, true);
        form.Show(showCommand);
        if (read.valid()) {
            qorvex::app::FileRows rows = read.get();
            if (kept)
                form.RestoreKeptText(std::move(rows));
            else
                form.OpenedAtStart(*file, std::move(rows));
        }
        // With a text or without: the start is over once the window shows it.
        SignalFirstPaint(form.CommentArea().Handle());
        form.FinishCreation();
        return qorvex::win32::RunMessageLoop(form);
    } catch (...) {
        qorvex::win32::ShowErrorBox(nullptr,
                                    qorvex::app::messages::ErrorMessage(std::current_exception()));
        return 1;
    }
}
