// qorvex.exe as shipped: its resources, and a start and close of the real
// program with the settings file beside it.

#include "support/TempFolder.h"

#include "Version.h"
#include "win32/MainFormLayout.h"
#include "win32/MessageDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qorvex::test {
namespace {

// Builds the path from QORVEX_BINARY_DIR, or from the current folder when the variable is not set.
// A value of /build gives Z:/build/bin/qorvex.exe.
std::filesystem::path ProgramPath() {
    const char* value = std::getenv("QORVEX_BINARY_DIR");
    std::string dir = value ? value : ".";
    if (!dir.empty() && dir.front() == '/')
        dir = "Z:" + dir; // Wine maps the Linux root to drive Z:
    return std::filesystem::path(dir) / "bin" / "qorvex.exe";
}

// Maps the program as data for each test, so its resources can be read without running any of its
// code. The tests look resources up through module_, which stays valid until TearDown.
class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running but not TearDown, which is why TearDown
        // checks module_ for null.
        if (!std::filesystem::exists(ProgramPath()))
            GTEST_SKIP() << "qorvex.exe is not built";
        module_ = LoadLibraryExW(ProgramPath().c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_TRUE(module_);
    }
    void TearDown() override {
        if (module_)
            FreeLibrary(module_);
    }
    // Returns the raw bytes of a resource, or an empty string when there is none of that name and
    // type. The length comes from SizeofResource because resource data need not end in a zero, and
    // the copy stays usable after the module is freed.
    std::string Resource(const wchar_t* name, const wchar_t* type) const {
        HRSRC found = FindResourceW(module_, name, type);
        if (!found)
            return {};
        const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
        return std::string(data, SizeofResource(module_, found));
    }
    HMODULE module_ = nullptr;
};

TEST_F(ProgramResourcesTest, CarriesOneManifestForCommonControls6AndPerMonitorDpi) {
    std::vector<std::wstring> names;
    // The callback is a plain function pointer and cannot capture, so the address of the list
    // travels through the LONG_PTR argument.
    EnumResourceNamesW(
        module_, RT_MANIFEST,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) -> BOOL {
            // A resource name may be a small integer stored in the pointer itself. Reading that as
            // a string would access a bad address, so it is turned into digits first: id 1 becomes
            // "1".
            reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(
                IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"1"}) << "a second manifest would be ambiguous";
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
    // PerMonitorV2 is the newer dpiAwareness setting, and true/pm is the older dpiAware value,
    // read by Windows versions that do not know the newer one.
    EXPECT_NE(manifest.find("PerMonitorV2"), std::string::npos);
    EXPECT_NE(manifest.find("true/pm"), std::string::npos);
}

TEST_F(ProgramResourcesTest, CarriesItsIconAndTheEditorsDragPointers) {
    EXPECT_TRUE(FindResourceW(module_, L"MAINICON", RT_GROUP_ICON));
    EXPECT_TRUE(FindResourceW(module_, L"DRAGCUR1", RT_GROUP_CURSOR));
    EXPECT_TRUE(FindResourceW(module_, L"DRAGCUR2", RT_GROUP_CURSOR));
}

TEST_F(ProgramResourcesTest, VersionInformationNamesTheProduct) {
    DWORD ignored = 0;
    // A size of zero means that the file carries no version block at all.
    const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, size, block.data()));
    // Looks up one string in the block and gives an empty string when it is missing, so a missing
    // key shows up as a failed comparison and not as a null pointer read. The part before the key
    // selects a language and code page in hexadecimal, and strings stored under another pair are
    // not found.
    const auto value = [&](const wchar_t* key) {
        void* text = nullptr;
        UINT length = 0;
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041104B0\\") + key;
        if (!VerQueryValueW(block.data(), path.c_str(), &text, &length) || !text)
            return std::wstring();
        return std::wstring(static_cast<const wchar_t*>(text));
    };
    EXPECT_EQ(value(L"ProductName"), L"Qorvex");
    EXPECT_EQ(value(L"OriginalFilename"), L"qorvex.exe");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path yields the fixed binary part. The pointer refers into block, so block must
    // outlive its use.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // The upper word holds the major number and the lower word the minor one: 0x00010005 is
    // version 1.5.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1u);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 5u);
}

// Carries the process to look for into the EnumWindows callback and the window found back out.
struct FoundWindow {
    DWORD process;
    HWND window;
};

// Walks the top-level windows and returns null when none matches, which the caller takes as "not
// up yet" and tries again.
HWND MainWindowOf(DWORD process) {
    FoundWindow found{process, nullptr};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* f = reinterpret_cast<FoundWindow*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            // The process id keeps out another running copy with the same window class, and the
            // visibility check keeps out a window that is created but not yet shown. FALSE then
            // ends the walk.
            if (owner == f->process && std::wstring(cls) == L"QorvexTForm1" && IsWindowVisible(w)) {
                f->window = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

// A started qorvex.exe with its main window; closes it when asked.
class RunningProgram {
public:
    // Starts the program with the given folder as its current folder and waits for the main
    // window. Nothing is reported from here: after a failed start or a timeout Window() is null,
    // so tests assert on it first.
    RunningProgram(const std::filesystem::path& exe, const std::filesystem::path& folder,
                   const std::wstring& arguments = L"") {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // The program's path is quoted because it may contain spaces. CreateProcessW may write
        // into the command line, so it needs this modifiable string and not a constant.
        std::wstring command = L"\"" + exe.wstring() + L"\" " + arguments;
        started_ = CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                  folder.c_str(), &startup, &process_);
        // Up to 300 looks at 100 ms each give the program about 30 seconds to show its window.
        for (int i = 0; started_ && i < 300 && !window_; ++i) {
            Sleep(100);
            window_ = MainWindowOf(process_.dwProcessId);
        }
    }
    // Runs too when a failed ASSERT leaves the test early, so a program that is still up is ended
    // here.
    ~RunningProgram() {
        if (!started_)
            return;
        TerminateProcess(process_.hProcess, 1); // no-op once it has ended
        CloseHandle(process_.hThread);
        CloseHandle(process_.hProcess);
    }
    // A copy would close the same process handles a second time.
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    HWND Window() const { return window_; }

    // Closes the main window; the exit code, or -1 when it did not end.
    long Close() {
        // Posted and not sent, so the test does not block inside the other process. The wait below
        // has its own limit of 30 seconds.
        PostMessageW(window_, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(process_.hProcess, 30000) != WAIT_OBJECT_0)
            return -1;
        DWORD exitCode = 1;
        GetExitCodeProcess(process_.hProcess, &exitCode);
        return static_cast<long>(exitCode);
    }

private:
    PROCESS_INFORMATION process_{};
    bool started_ = false;
    HWND window_ = nullptr;
};

TEST(ProgramTest, StartsWithItsMainWindowAndStoresThePositionBesideItselfOnClose) {
    if (!std::filesystem::exists(ProgramPath()))
        GTEST_SKIP() << "qorvex.exe is not built";
    TempFolder dir;
    const auto exe = dir.Path() / "qorvex.exe";
    // Runs a copy in a fresh folder, so the Com.ini it writes lands there and no earlier settings
    // influence the start position.
    std::filesystem::copy_file(ProgramPath(), exe);

    RunningProgram program(exe, dir.Path());
    ASSERT_TRUE(program.Window()) << "no main window appeared";
    wchar_t caption[64] = {};
    GetWindowTextW(program.Window(), caption, 64);
    EXPECT_STREQ(caption, L"Qorvex Ver1.5");
    RECT r;
    GetWindowRect(program.Window(), &r);
    EXPECT_EQ(r.left, 193);
    EXPECT_EQ(r.top, 137);

    EXPECT_EQ(program.Close(), 0);
    // Searching backwards from position 0 can match only at the very start, so 0 means the file
    // begins with this text. Whatever follows the position entries is left open.
    EXPECT_EQ(dir.Read("Com.ini").rfind("[Position]\r\nLeft=193\r\nTop=137\r\n", 0), 0u);
}

// A path from the environment as Wine sees it.
std::filesystem::path WinePath(const char* variable) {
    // An unset variable gives an empty path. A value of /src becomes Z:\src, with backslashes
    // throughout.
    const char* value = std::getenv(variable);
    std::string path = value ? value : "";
    if (!path.empty() && path.front() == '/')
        path = "Z:" + path;
    return std::filesystem::path(path).make_preferred();
}

// A file that cannot be opened gives an empty string, so a "not empty" check covers both that the
// file exists and that it has contents.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ProgramTest, StartsWithTheTextOfTheFileNamedOnItsCommandLine) {
    if (!std::filesystem::exists(ProgramPath()))
        GTEST_SKIP() << "qorvex.exe is not built";
    TempFolder dir;
    const auto exe = dir.Path() / "qorvex.exe";
    std::filesystem::copy_file(ProgramPath(), exe);
    const auto memo = dir.Path() / "memo";
    std::filesystem::create_directory(memo);
    // Written before the start so that the program finds its memo folder in the settings.
    dir.Write("Com.ini", "[Folder]\r\nName=" + memo.string() + "\\\r\n");
    const auto sample = WinePath("QORVEX_SOURCE_DIR") / "examples" / "race-sample.txt";

    RunningProgram program(exe, dir.Path(), L"\"" + sample.wstring() + L"\"");
    ASSERT_TRUE(program.Window()) << "no main window appeared";
    // Exec over the editor's text writes the sample's memo files: the text
    // is the file's. "Complete" is answered from here.
    PostMessageW(program.Window(), WM_COMMAND, MAKEWPARAM(qorvex::win32::kExecBtnId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(program.Window(), qorvex::win32::kExecBtnId)));
    HWND box = nullptr;
    // The box belongs to another process and appears at some later moment, so it is polled for,
    // again for about 30 seconds.
    for (int i = 0; i < 300 && !box; ++i) {
        Sleep(100);
        box = FindWindowW(qorvex::win32::kMessageDialogClass, L"Qorvex");
    }
    ASSERT_TRUE(box) << "no Complete box appeared";
    // The box is modal over the main window, so it is answered before Close() asks that window to
    // end.
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(ReadFile(memo / L"MS241\u4e2d.DAT").empty()); // 中山
    EXPECT_EQ(program.Close(), 0);
}

// The text up to the first line break, whichever form it takes.
std::string FirstLine(const std::string& text) {
    // Without a line break the search gives npos, and substr then returns the whole text.
    return text.substr(0, text.find_first_of("\r\n"));
}

// Runs a command line through the shell with its output in `out`.
int RunCommand(const std::wstring& line, const std::filesystem::path& out) {
    // The shell strips the first and last quote of such a line, so an extra outer pair keeps the
    // inner ones, around the program and the output file, intact.
    const std::wstring command = L"\"" + line + L" >\"" + out.wstring() + L"\"\"";
    return _wsystem(command.c_str());
}

// The download archive, unpacked by tools/check-dist into an empty folder
// named by QORVEX_DIST_DIR: it runs from there with nothing else installed.
TEST(ShippedArchiveTest, RunsFromTheFolderItWasUnpackedInto) {
    if (!std::getenv("QORVEX_DIST_DIR"))
        GTEST_SKIP() << "QORVEX_DIST_DIR names no unpacked archive";
    const std::filesystem::path folder = WinePath("QORVEX_DIST_DIR");
    std::vector<std::wstring> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().wstring());
    // The directory iterator promises no order, so the names are sorted before the comparison. The
    // listing is taken before the program runs, because the run adds Com.ini to the folder.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::wstring>{L"qorvex-convert.exe", L"qorvex.exe", L"readme.txt"}));

    {
        // The inner block ends the program and closes its handles before the settings file is
        // looked for.
        RunningProgram program(folder / "qorvex.exe", folder);
        ASSERT_TRUE(program.Window()) << "no main window appeared";
        wchar_t caption[64] = {};
        GetWindowTextW(program.Window(), caption, 64);
        EXPECT_STREQ(caption, L"Qorvex Ver" QORVEX_VERSION_SHORT);
        EXPECT_EQ(program.Close(), 0);
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "Com.ini"))
        << "settings belong beside the program";

    TempFolder scratch;
    const std::wstring convert = L"\"" + (folder / "qorvex-convert.exe").wstring() + L"\"";
    EXPECT_EQ(RunCommand(convert + L" --version", scratch.Path() / "version.txt"), 0);
    EXPECT_EQ(FirstLine(scratch.Read("version.txt")), "qorvex-convert " QORVEX_VERSION);

    const std::filesystem::path sample =
        WinePath("QORVEX_SOURCE_DIR") / "examples" / "race-sample.txt";
    const std::filesystem::path memo = scratch.Path() / "memo";
    std::filesystem::create_directory(memo);
    // Each path is quoted on its own, so spaces in the folder or the sample path do not split the
    // arguments.
    EXPECT_EQ(
        RunCommand(convert + L" --folder \"" + memo.wstring() + L"\" \"" + sample.wstring() + L"\"",
                   scratch.Path() / "run.txt"),
        0);
    EXPECT_EQ(FirstLine(scratch.Read("run.txt")), "Complete");
    EXPECT_FALSE(ReadFile(memo / L"MS241\u4e2d.DAT").empty()); // 中山
    EXPECT_FALSE(ReadFile(memo / L"UM241\u4e2d.DAT").empty());
}

} // namespace
} // namespace qorvex::test
