// qorvex.exe as shipped: its resources, and a start and close of the real
// program with the settings file beside it.

#include "app/TempFolder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path ProgramPath() {
    const char* value = std::getenv("QORVEX_BINARY_DIR");
    std::string dir = value ? value : ".";
    if (!dir.empty() && dir.front() == '/')
        dir = "Z:" + dir; // Wine maps the Linux root to drive Z:
    return std::filesystem::path(dir) / "bin" / "qorvex.exe";
}

class ProgramResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    EnumResourceNamesW(
        module_, RT_MANIFEST,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) -> BOOL {
            reinterpret_cast<std::vector<std::wstring>*>(out)->push_back(
                IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<UINT_PTR>(name)) : name);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&names));
    EXPECT_EQ(names, std::vector<std::wstring>{L"1"}) << "a second manifest would be ambiguous";
    const std::string manifest = Resource(MAKEINTRESOURCEW(1), RT_MANIFEST);
    EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
    EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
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
    const DWORD size = GetFileVersionInfoSizeW(ProgramPath().c_str(), &ignored);
    ASSERT_GT(size, 0u);
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(ProgramPath().c_str(), 0, size, block.data()));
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
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1u);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 5u);
}

struct FoundWindow {
    DWORD process;
    HWND window;
};

HWND MainWindowOf(DWORD process) {
    FoundWindow found{process, nullptr};
    EnumWindows(
        [](HWND w, LPARAM data) -> BOOL {
            auto* f = reinterpret_cast<FoundWindow*>(data);
            DWORD owner = 0;
            GetWindowThreadProcessId(w, &owner);
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            if (owner == f->process && std::wstring(cls) == L"QorvexTForm1" && IsWindowVisible(w)) {
                f->window = w;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.window;
}

TEST(ProgramTest, StartsWithItsMainWindowAndStoresThePositionBesideItselfOnClose) {
    if (!std::filesystem::exists(ProgramPath()))
        GTEST_SKIP() << "qorvex.exe is not built";
    qorvex::testing_app::TempFolder dir;
    const auto exe = dir.Path() / "qorvex.exe";
    std::filesystem::copy_file(ProgramPath(), exe);

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring command = L"\"" + exe.wstring() + L"\"";
    ASSERT_TRUE(CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               dir.Path().c_str(), &startup, &process));
    HWND window = nullptr;
    for (int i = 0; i < 300 && !window; ++i) {
        Sleep(100);
        window = MainWindowOf(process.dwProcessId);
    }
    ASSERT_TRUE(window) << "no main window appeared";
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    EXPECT_STREQ(caption, L"Qorvex Ver1.5");
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 193);
    EXPECT_EQ(r.top, 137);

    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(dir.Read("Com.ini"), "[Position]\r\nLeft=193\r\nTop=137\r\n");
}

} // namespace
