/*
 * Checks how start settings pass through Com.ini and when a stored window position is still
 * usable. The settings tests write raw ini bytes into a temporary folder, read them back as
 * optional values, and compare the file's exact bytes after storing. The placement tests touch no
 * file: they hand a stored point, a window size and the monitor rectangles to ReachablePosition
 * and compare the point it returns.
 */
#include "app/Settings.h"
#include "app/WindowPlacement.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {

using namespace qorvex::app;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    StartSettings Read(const std::string& content) {
        dir_.Write("Com.ini", content);
        return ReadStartSettings(IniFile(dir_.Path() / "Com.ini"));
    }
    TempFolder dir_;
};

TEST_F(SettingsTest, AMissingFileLeavesEveryDesignValue) {
    // Nothing has written Com.ini here, as each test gets its own fixture and folder. Absence
    // shows as an empty optional, so a caller can tell it from a stored value.
    const StartSettings s = ReadStartSettings(IniFile(dir_.Path() / "Com.ini"));
    EXPECT_FALSE(s.folder);
    EXPECT_FALSE(s.left);
    EXPECT_FALSE(s.top);
    EXPECT_FALSE(s.furlong);
    EXPECT_FALSE(s.pace);
}

TEST_F(SettingsTest, AFullFileGivesEveryValue) {
    // "\x83\x81\x83\x82" is メモ.
    const StartSettings s = Read("[Folder]\r\nName=C:\\\x83\x81\x83\x82\\\r\n"
                                 "[Position]\r\nLeft=-20\r\nTop=300\r\n"
                                 "[Checked]\r\n3F=0\r\nPace=0\r\n");
    EXPECT_EQ(s.folder, "C:\\\x83\x81\x83\x82\\");
    EXPECT_EQ(s.left, -20);
    EXPECT_EQ(s.top, 300);
    // Compared with false instead of EXPECT_FALSE, because an empty optional would pass that; this
    // line must fail if 3F=0 was not read.
    EXPECT_EQ(s.furlong, false);
    EXPECT_EQ(s.pace, false);
}

TEST_F(SettingsTest, APresentSectionWithAMissingKeyGivesTheTableDefault) {
    const StartSettings s = Read("[Checked]\r\n3F=0\r\n[Position]\r\nLeft=abc\r\n");
    EXPECT_EQ(s.furlong, false);
    EXPECT_EQ(s.pace, true);
    // Left=abc is no number and Top is missing; both become 100 because [Position] is present.
    EXPECT_EQ(s.left, 100);
    EXPECT_EQ(s.top, 100);
    EXPECT_FALSE(s.folder);
}

TEST_F(SettingsTest, AnEmptySectionCountsAsMissing) {
    const StartSettings s = Read("[Folder]\r\n[Checked]\r\n");
    EXPECT_FALSE(s.folder);
    EXPECT_FALSE(s.furlong);
}

TEST_F(SettingsTest, StoresInTheFileFormOtherInstallationsHold) {
    IniFile ini(dir_.Path() / "Com.ini");
    StorePosition(ini, 193, 137);
    StoreRunSettings(ini, "C:\\memo\\", false, true);
    // A second store replaces Left and Top where they stand, so [Position] stays first and is not
    // repeated.
    StorePosition(ini, 250, 90);
    EXPECT_EQ(dir_.Read("Com.ini"), "[Position]\r\nLeft=250\r\nTop=90\r\n"
                                    "[Folder]\r\nName=C:\\memo\\\r\n"
                                    "[Checked]\r\n3F=0\r\nPace=1\r\n");
}

TEST(SettingsPathTest, LiesBesideTheExecutable) {
    const std::filesystem::path exe = std::filesystem::path("dir") / "sub" / "qorvex.exe";
    EXPECT_EQ(SettingsPathBeside(exe), std::filesystem::path("dir") / "sub" / "Com.ini");
}

// ---- the stored position against the attached monitors ----

struct PlacementCase {
    const char* name;
    ScreenPoint stored;
    std::vector<ScreenRect> monitors;
    ScreenPoint expected;
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, KeepsAReachablePositionAndReplacesALostOne) {
    const auto& c = GetParam();
    // The main window's outer size with a caption and a fixed border.
    EXPECT_EQ(ReachablePosition(c.stored, 533, 378, c.monitors), c.expected) << c.name;
}

// Edges, not sizes: left, top, right, bottom. The second monitor of kTwo runs from 1280 to 3200.
const std::vector<ScreenRect> kOne{{0, 0, 1280, 984}};
const std::vector<ScreenRect> kTwo{{0, 0, 1280, 984}, {1280, 0, 3200, 1040}};
const std::vector<ScreenRect> kLeftSecond{{0, 0, 1280, 984}, {-1920, 0, 0, 1040}};

// At left 1200 the window still shows 80 columns before the edge at 1280 and is kept; at 1250 it
// shows 30 and is replaced. At top 980 just 4 rows remain above 984. With no monitor to test
// against, the stored point is returned unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        PlacementCase{"on the screen", {250, 90}, kOne, {250, 90}},
        PlacementCase{"on the second monitor", {2000, 500}, kTwo, {2000, 500}},
        PlacementCase{"second monitor detached", {2000, 500}, kOne, {193, 137}},
        PlacementCase{"on a monitor left of the first", {-1500, 200}, kLeftSecond, {-1500, 200}},
        PlacementCase{
            "partly off the right edge, caption grabbable", {1200, 100}, kOne, {1200, 100}},
        PlacementCase{"only a sliver of caption left", {1250, 100}, kOne, {193, 137}},
        PlacementCase{"caption above the top edge", {100, -30}, kOne, {193, 137}},
        PlacementCase{"caption below the work area", {100, 980}, kOne, {193, 137}},
        PlacementCase{"closed while minimised", {-32000, -32000}, kOne, {193, 137}},
        PlacementCase{"no monitor known", {5000, 5000}, {}, {5000, 5000}}));

TEST(PlacementExtremesTest, HugeStoredValuesDoNotOverflow) {
    // 2147483600 + 533 is 486 past the largest 32-bit int, so position plus width must not be
    // formed in that type.
    EXPECT_EQ(ReachablePosition({2147483600, 2147483600}, 533, 378, kOne), kDesignedPosition);
    EXPECT_EQ(ReachablePosition({-2147483647, 0}, 533, 378, kOne), kDesignedPosition);
}

} // namespace
} // namespace qorvex::test
