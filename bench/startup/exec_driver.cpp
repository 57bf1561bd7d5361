// Exec in the window under Wine against the batch command, in one process
// on the same 1,000,000-line race text: the conversion qorvex-convert runs,
// into an empty folder, and a click on the main window's Exec with the text
// in its editor, into another empty folder, until the "Complete" box shows
// (closed at once). Prints both in seconds for bench_qorvex's table.

#include <windows.h>

#include "Clock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/ConvertCommand.h"
#include "support/RaceText.h"
#include "win32/Application.h"
#include "win32/FileDrop.h"
#include "win32/MainForm.h"
#include "win32/MainFormLayout.h"
#include "win32/MessageDialog.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLines = 1000000;
constexpr double kPatience = 600; // seconds an Exec may take before it counts as failed

using qorvex::bench::Now;

// The benchmarks' race text, then memo lines the run passes over.
void WriteText(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    std::size_t n = 0;
    for (const std::string& line : qorvex::bench::RaceText(true)) {
        out << line << "\r\n";
        ++n;
    }
    for (; n < kLines; ++n)
        out << "memo " << n << "\r\n";
}

// When the first message box of this thread showed; it is closed with OK.
double boxShown = -1;
std::wstring boxText;

BOOL CALLBACK CloseBox(HWND window, LPARAM) {
    wchar_t cls[32] = {};
    GetClassNameW(window, cls, 32);
    if (boxShown >= 0 || std::wstring(cls) != qorvex::win32::kMessageDialogClass ||
        !IsWindowVisible(window))
        return TRUE;
    boxShown = Now();
    wchar_t text[1024] = {};
    GetDlgItemTextW(window, qorvex::win32::kMessageTextId, text, 1024);
    boxText = text;
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &CloseBox, 0);
}

std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

double Batch(const fs::path& text, const fs::path& folder) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream err;
    const double t0 = Now();
    const int status =
        qorvex::RunConvertCommand({"--folder", Utf8(folder), Utf8(text)}, in, out, err);
    const double time = Now() - t0;
    if (status != 0) {
        std::fprintf(stderr, "bench_exec: the batch command failed: %s\n", err.str().c_str());
        return -1;
    }
    return time;
}

// A negative time when no "Complete" box showed.
double Exec(const fs::path& text, const fs::path& folder, const fs::path& ini) {
    using namespace qorvex::win32;
    InitApplication();
    TForm1 form(GetModuleHandleW(nullptr), ini);
    form.Show(SW_SHOWNORMAL);
    OpenFileText(form.Handle(), form.CommentArea().Editor(), text);
    SetWindowTextW(form.Control(kFolderEditId), folder.wstring().c_str());
    PumpPendingMessages(form);
    const UINT_PTR timer = SetTimer(nullptr, 0, 1, &Tick);
    const double t0 = Now();
    SendMessageW(form.Control(kExecBtnId), BM_CLICK, 0, 0);
    while (boxShown < 0 && Now() - t0 < kPatience) {
        PumpPendingMessages(form);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    KillTimer(nullptr, timer);
    PumpPendingMessages(form);
    SendMessageW(form.Handle(), WM_CLOSE, 0, 0);
    for (int i = 0; i < 100 && !PumpPendingMessages(form); ++i) {
    }
    if (boxShown < 0 || boxText.rfind(L"Complete", 0) != 0) {
        std::fprintf(stderr, "bench_exec: Exec did not complete\n");
        return -1;
    }
    return boxShown - t0;
}

} // namespace

int wmain() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const fs::path dir =
        fs::path(temp) / (L"qorvex-exec-" + std::to_wstring(GetCurrentProcessId()));
    fs::create_directories(dir / "batch");
    fs::create_directories(dir / "window");
    const fs::path text = dir / "race.txt";
    WriteText(text);
    const double batch = Batch(text, dir / "batch");
    const double exec = Exec(text, dir / "window", dir / "Com.ini");
    std::error_code ignored;
    fs::remove_all(dir, ignored);
    if (batch < 0 || exec < 0)
        return 1;
    std::printf("batch_seconds %.6f\nexec_seconds %.6f\n", batch, exec);
    return 0;
}
