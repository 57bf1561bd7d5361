// The recent memo folders: newest first, a folder named again (in either
// case) moves to the front, ten at most, and they survive in Com.ini.

#include "support/TempFolder.h"

#include "app/RecentFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using app::WithRecentFolder;
using Folders = std::vector<std::string>;

TEST(RecentFoldersTest, NewestFirstWithoutRepeatsAndTenAtMost) {
    EXPECT_EQ(WithRecentFolder({}, "C:\\a\\"), Folders{"C:\\a\\"});
    EXPECT_EQ(WithRecentFolder({"C:\\a\\", "C:\\b\\"}, "C:\\b\\"), (Folders{"C:\\b\\", "C:\\a\\"}));
    EXPECT_EQ(WithRecentFolder({"C:\\Memo\\", "D:\\x\\"}, "c:\\memo\\"),
              (Folders{"c:\\memo\\", "D:\\x\\"}))
        << "Windows names a folder in either case";
    // Two katakana whose trail bytes are the codes of 'A' and 'a': two folders.
    EXPECT_EQ(WithRecentFolder({"C:\\\x83\x41\\"}, "C:\\\x83\x61\\").size(), 2u);
    Folders ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("C:\\" + std::to_string(i) + "\\");
    const Folders eleven = WithRecentFolder(ten, "C:\\new\\");
    ASSERT_EQ(eleven.size(), 10u);
    EXPECT_EQ(eleven.front(), "C:\\new\\");
    EXPECT_EQ(eleven.back(), "C:\\8\\");
}

TEST(RecentFoldersTest, TheyAreKeptInComIni) {
    TempFolder dir;
    IniFile ini(dir.Path() / "Com.ini");
    EXPECT_TRUE(app::ReadRecentFolders(ini).empty());
    const Folders folders{"C:\\\x83\x81\x83\x82\\" /* メモ */, "D:\\b\\"};
    app::StoreRecentFolders(ini, folders);
    EXPECT_EQ(dir.Read("Com.ini"),
              "[RecentFolders]\r\nFolder1=C:\\\x83\x81\x83\x82\\\r\nFolder2=D:\\b\\\r\n");
    EXPECT_EQ(app::ReadRecentFolders(ini), folders);
    // A file edited by hand: gaps and repeats are skipped.
    dir.Write("Com.ini", "[RecentFolders]\r\nFolder1=C:\\a\\\r\nFolder3=c:\\A\\\r\n"
                         "Folder4=E:\\e\\\r\n");
    EXPECT_EQ(app::ReadRecentFolders(ini), (Folders{"C:\\a\\", "E:\\e\\"}));
}

} // namespace
} // namespace qorvex::test
