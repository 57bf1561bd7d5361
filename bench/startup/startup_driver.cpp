// Start-up of the program under Wine: `qorvex.exe FILE` with a
// 1,000,000-line file, from process creation to the editor's first paint
// after the text went in, next to the line store's load of the same file
// in this process. Prints both in seconds (the best of three), for
// bench_qorvex to put into its table, beside the start of an empty window
// program (empty_window.exe, built beside this driver): the part of any
// start that is Wine's own. Then the text kept at the last close: a copy of
// the program in a folder of its own with the same 1,000,000 lines kept
// beside it, started without a file, against the same copy started with
// nothing kept, in turns; the difference of the best of each is what the
// kept text adds to the start.
//
//   bench_startup.exe PATH-TO-qorvex.exe

#include <windows.h>

#include "Clock.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "linestore/Kelstrings.h"
#include "platform/nativepath.h"
#include "support/SampleText.h"

namespace {

constexpr std::size_t kLines = 1000000;
constexpr int kRuns = 3;
// The kept text's figure is a difference of two starts, each as noisy as
// one: more of them.
constexpr int kKeptRuns = 5;
constexpr DWORD kPatience = 120000; // ms a start may take before it counts as failed

using qorvex::bench::Now;

std::wstring WriteSample(std::size_t lines, const wchar_t* suffix) {
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    const std::wstring path = std::wstring(dir) + L"qorvex-startup-" +
                              std::to_wstring(GetCurrentProcessId()) + suffix + L".txt";
    std::ofstream out(std::filesystem::path(path), std::ios::binary);
    std::string block;
    for (std::size_t n = 0; n < lines; ++n) {
        block += qorvex::bench::SampleLine(n);
        block += "\r\n";
        if (block.size() > (1u << 20)) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
    return path;
}

double Load(const std::wstring& path) {
    const std::string name = qorvex::Cp932FromPath(path);
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        const double t0 = Now();
        {
            qorvex::TKelStrings lines;
            lines.LoadFromFile(name);
        }
        best = std::min(best, Now() - t0);
    }
    return best;
}

// One start; a negative time when the program did not paint in time. An
// empty `path` starts the program without a file.
double Start(const std::wstring& program, const std::wstring& path, int run) {
    const std::wstring event = L"qorvex-first-paint-" + std::to_wstring(GetCurrentProcessId()) +
                               L"-" + std::to_wstring(run);
    HANDLE painted = CreateEventW(nullptr, TRUE, FALSE, event.c_str());
    SetEnvironmentVariableW(L"QORVEX_FIRST_PAINT_EVENT", event.c_str());
    std::wstring command = L"\"" + program + L"\"";
    if (!path.empty())
        command += L" \"" + path + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const double t0 = Now();
    double time = -1;
    if (CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process)) {
        const HANDLE either[] = {painted, process.hProcess};
        if (WaitForMultipleObjects(2, either, FALSE, kPatience) == WAIT_OBJECT_0)
            time = Now() - t0;
        TerminateProcess(process.hProcess, 0);
        WaitForSingleObject(process.hProcess, kPatience);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(painted);
    return time;
}

// A program built beside this driver.
std::wstring Beside(const wchar_t* name) {
    std::wstring self(MAX_PATH, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
    return (std::filesystem::path(self).parent_path() / name).wstring();
}

// Keeps the shorter time; a negative one is a start that never painted.
void KeepBest(double& best, double t) {
    if (t >= 0 && (best < 0 || t < best))
        best = t;
}

// The best of kRuns starts; negative when none painted.
double BestStart(const std::wstring& program, const std::wstring& file) {
    double best = -1;
    for (int run = 0; run < kRuns; ++run)
        KeepBest(best, Start(program, file, run));
    return best;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup PATH-TO-qorvex.exe\n");
        return 2;
    }
    const std::wstring path = WriteSample(kLines, L"");
    const std::wstring one = WriteSample(1, L"-one");
    const double load = Load(path);
    std::printf("load_seconds %.6f\n", load);
    // For information: the start of an empty window (what Wine costs) and
    // of the program with a one-line file (what the window adds).
    int failed = 0;
    const std::wstring empty = Beside(L"empty_window.exe");
    for (const auto& [program, file, name] :
         {std::tuple{empty, one, "startup_empty_window_seconds"},
          std::tuple{std::wstring(argv[1]), one, "startup_one_line_seconds"},
          std::tuple{std::wstring(argv[1]), path, "startup_seconds"}}) {
        const double best = BestStart(program, file);
        if (best < 0) {
            std::fprintf(stderr, "bench_startup: the program never painted its text\n");
            ++failed;
        } else {
            std::printf("%s %.6f\n", name, best);
        }
    }
    // The kept text: the program's copy in a folder of its own, so that the
    // text lies beside its Com.ini.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path() /
                                         (L"qorvex-kept-" + std::to_wstring(GetCurrentProcessId()));
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::wstring copy = (folder / L"qorvex.exe").wstring();
    if (CopyFileW(argv[1], copy.c_str(), FALSE)) {
        // Starts with and without the text take turns, so that a machine
        // busier for a while weighs on both sides alike; the text is moved
        // aside, not copied, between them.
        const std::filesystem::path keptText = folder / L"KeptText.txt";
        const std::filesystem::path aside = folder / L"KeptText.aside";
        std::filesystem::copy_file(path, aside, std::filesystem::copy_options::overwrite_existing,
                                   ec);
        double nothing = -1;
        double kept = -1;
        for (int run = 0; !ec && run < kKeptRuns; ++run) {
            KeepBest(nothing, Start(copy, L"", 2 * run));
            std::filesystem::rename(aside, keptText, ec);
            if (ec)
                break;
            KeepBest(kept, Start(copy, L"", 2 * run + 1));
            std::filesystem::rename(keptText, aside, ec);
        }
        if (ec || nothing < 0 || kept < 0) {
            std::fprintf(stderr, "bench_startup: the kept text's start never painted\n");
            ++failed;
        } else {
            std::printf("startup_nothing_kept_seconds %.6f\n", nothing);
            std::printf("startup_kept_seconds %.6f\n", kept);
            std::printf("startup_kept_added_seconds %.6f\n", std::max(0.0, kept - nothing));
        }
    } else {
        std::fprintf(stderr, "bench_startup: the program could not be copied\n");
        ++failed;
    }
    std::filesystem::remove_all(folder, ec);
    DeleteFileW(path.c_str());
    DeleteFileW(one.c_str());
    return failed == 0 ? 0 : 1;
}
