// The drag pointers: the shipped cursor files, and the fallback of a module
// without them.

#include "win32/Cursors.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// A source file's path as this process sees it (Wine maps the Unix root
// to drive Z:).
std::wstring SourcePath(const std::string& relative) {
    const char* root = std::getenv("QORVEX_SOURCE_DIR");
    std::string path = std::string(root ? root : ".") + "/" + relative;
    if (!path.empty() && path[0] == '/')
        path = "Z:" + path;
    return std::wstring(path.begin(), path.end());
}

class CursorFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(CursorFileTest, IsMonochrome32By32WithTheHotSpotAtTheTip) {
    const std::wstring path = SourcePath(std::string("src/win32/resources/") + GetParam());
    HANDLE cursor = LoadImageW(nullptr, path.c_str(), IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE);
    ASSERT_NE(cursor, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(static_cast<HCURSOR>(cursor), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 0u);
    EXPECT_EQ(info.yHotspot, 0u);
    EXPECT_EQ(info.hbmColor, nullptr) << "monochrome: mask only";
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    EXPECT_EQ(mask.bmHeight, 64) << "AND and XOR halves of a 32-pixel cursor";
    DeleteObject(info.hbmMask);
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    DestroyCursor(static_cast<HCURSOR>(cursor));
}

INSTANTIATE_TEST_SUITE_P(DragPointers, CursorFileTest,
                         ::testing::Values("DragCur1.cur", "DragCur2.cur"));

// The program carries both pointers in its resources (its resource script
// includes cursors.rci). Checked on the built program when it is there.
TEST(DragCursorTest, ProgramCarriesBothPointers) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program(self);
    program = program.substr(0, program.find_last_of(L"\\/") + 1) + L"qorvex.exe";
    HMODULE module = LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        GTEST_SKIP() << "qorvex.exe is not built beside the tests";
    for (const wchar_t* name : {L"DragCur1", L"DragCur2"}) {
        EXPECT_NE(FindResourceW(module, name, RT_GROUP_CURSOR), nullptr)
            << "missing pointer resource";
    }
    FreeLibrary(module);
}

TEST(DragCursorTest, ModuleWithoutThePointersFallsBackToTheArrow) {
    EXPECT_FALSE(HasDragCursorResources());
    EXPECT_EQ(DragCursor(TDragCursor::Move), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_EQ(DragCursor(TDragCursor::Copy), LoadCursorW(nullptr, IDC_ARROW));
}

} // namespace
} // namespace qorvex::test
