/*
 * Runs the main window's logic without a window: each test sets up a plain view object, calls the
 * handlers a user's clicks would reach, and checks the view's fields, its log and the files on
 * disk. Settings go through a real Com.ini in a temporary folder, read by FormCreate and written
 * by FormClose and by a successful run. FormCreate therefore has to come after a test has written
 * its Com.ini and before any click. The log keeps the order of the calls, so several tests compare
 * it whole to show that nothing else happened.
 */
#include "app/MainFormLogic.h"
#include "app/Messages.h"

#include "platform/nativepath.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

namespace qorvex::test {

using namespace qorvex::app;

namespace {

// The window as a plain object: control values, an editor as a list of
// lines, and a log of the calls that have visible effects.
class FakeView : public MainFormView {
public:
    // An empty editor still has one empty line, not none.
    std::vector<std::string> lines{""};
    std::string folder;
    // Stored under the key 3F in the [Checked] section.
    bool furlong = true;
    bool pace = true;
    ScreenPoint position = kDesignedPosition;
    int width = 533;
    int height = 378;
    bool maximized = false;
    bool busy = false;
    std::vector<std::string> log;

    void EditorPaste() override { log.push_back("paste"); }
    void EditorUndo() override { log.push_back("undo"); }
    bool EditorCanUndo() override { return canUndo; }
    void ShowNote(const std::string& text) override { log.push_back("note " + text); }
    void EditorClearText() override { log.push_back("clear"); }
    void EditorHideMarks() override { log.push_back("hide marks"); }
    std::int32_t EditorLineCount() override { return static_cast<std::int32_t>(lines.size()); }
    std::string EditorGetLine(std::int32_t i) override {
        // `at` throws for a line outside the text, so a wrong index fails the test instead of
        // reading stray memory.
        return lines.at(static_cast<std::size_t>(i));
    }
    std::string FolderText() override { return folder; }
    void SetFolderText(const std::string& text) override { folder = text; }
    bool FurlongChecked() override { return furlong; }
    void SetFurlongChecked(bool c) override { furlong = c; }
    bool PaceChecked() override { return pace; }
    void SetPaceChecked(bool c) override { pace = c; }
    ScreenPoint Position() override { return position; }
    void SetLeft(int left) override { position.x = left; }
    void SetTop(int top) override { position.y = top; }
    int OuterWidth() override { return width; }
    int OuterHeight() override { return height; }
    // The view itself keeps the smallest size: a request for 100 by 50 leaves 533 by 378.
    void SetOuterSize(int w, int h) override {
        width = std::max(w, 533);
        height = std::max(h, 378);
    }
    bool Maximized() override { return maximized; }
    void SetMaximized(bool m) override { maximized = m; }
    // `busy` follows the pointer, so a test can see whether a run that failed gave the normal
    // pointer back.
    void CursorHG() override {
        busy = true;
        log.push_back("hourglass");
    }
    void CursorDef() override {
        busy = false;
        log.push_back("default pointer");
    }
    void ShowMessage(const std::string& text) override { log.push_back("message " + text); }
    void ShowError(const std::string& text) override { log.push_back("error " + text); }
    void FocusFolderEdit() override { log.push_back("focus folder"); }
    ExistingRaces AskExistingRaces(const std::string& text) override {
        log.push_back("ask " + text);
        return existingAnswer;
    }
    bool Confirm(const std::string& text) override {
        log.push_back("confirm " + text);
        return true;
    }
    // Without a `dialogChoice` the path stays as it came in, as after Cancel; with one it is
    // overwritten in place.
    void RunFolderDialog(std::string& path) override {
        log.push_back("dialog " + path);
        if (dialogChoice)
            path = *dialogChoice;
    }
    std::optional<std::string> dialogChoice;
    bool canUndo = true;
    std::vector<std::string> recent;
    void SetRecentFolders(const std::vector<std::string>& folders) override { recent = folders; }
    ExistingRaces existingAnswer = ExistingRaces::Cancel;
};

// One work area with its corner at 0,0, so a place is off every monitor once it lies past 1280 or
// wholly at negative coordinates.
class OneMonitor : public MonitorList {
public:
    std::vector<ScreenRect> WorkAreas() const override { return {{0, 0, 1280, 984}}; }
};

// `logic_` is declared last and so destroyed first, while the view and the monitor list it was
// given still exist. It is optional because Start builds it, after a test has had the chance to
// write Com.ini.
class MainFormTest : public ::testing::Test {
protected:
    std::filesystem::path Ini() const { return dir_.Path() / "Com.ini"; }
    void Start() {
        logic_.emplace(view_, monitors_);
        logic_->FormCreate(Ini());
    }
    // Matches a whole entry; LogHasStart is for messages whose later text varies.
    bool LogHas(const std::string& entry) const {
        return std::find(view_.log.begin(), view_.log.end(), entry) != view_.log.end();
    }
    // Whether an entry of the log starts with `start`.
    bool LogHasStart(const std::string& start) const {
        // `rfind` with position 0 can match at the very start and nowhere else, so it works as a
        // prefix test.
        return std::any_of(view_.log.begin(), view_.log.end(),
                           [&](const std::string& e) { return e.rfind(start, 0) == 0; });
    }

    TempFolder dir_;
    FakeView view_;
    OneMonitor monitors_;
    std::optional<MainFormLogic> logic_;
};

TEST_F(MainFormTest, FirstStartKeepsTheDesignAndClosingStoresWhatTheWindowHolds) {
    Start();
    EXPECT_EQ(view_.folder, "");
    EXPECT_EQ(view_.position, kDesignedPosition);
    EXPECT_TRUE(view_.furlong);
    EXPECT_TRUE(view_.pace);
    EXPECT_TRUE(LogHas("hide marks"));
    EXPECT_FALSE(std::filesystem::exists(Ini()));

    // Moved, enlarged and maximised, an option and the folder changed,
    // and no run: all of it is kept.
    view_.position = {300, 200};
    view_.width = 800;
    view_.height = 600;
    view_.maximized = true;
    view_.pace = false;
    view_.folder = "C:\\memo\\";
    logic_->FormClose();
    // Closing gives the settings up; a later run then has nowhere to store them, which
    // AfterCloseARunStoresNothing relies on.
    EXPECT_EQ(logic_->Settings(), nullptr);
    // The whole file is compared, so section order, key order and CR LF all count. No
    // [RecentFolders] appears because no run was made.
    EXPECT_EQ(dir_.Read("Com.ini"),
              "[Position]\r\nLeft=300\r\nTop=200\r\nWidth=800\r\nHeight=600\r\nMaximized=1\r\n"
              "[Folder]\r\nName=C:\\memo\\\r\n[Checked]\r\n3F=1\r\nPace=0\r\n");

    // A fresh view holds the defaults again, so the values below can have come from the file
    // alone.
    FakeView next;
    MainFormLogic again(next, monitors_);
    again.FormCreate(Ini());
    EXPECT_EQ(next.position, (ScreenPoint{300, 200}));
    EXPECT_EQ(next.width, 800);
    EXPECT_EQ(next.height, 600);
    EXPECT_TRUE(next.maximized);
    EXPECT_FALSE(next.pace);
    EXPECT_EQ(next.folder, "C:\\memo\\");
}

TEST_F(MainFormTest, StoredSizesOfNoUseKeepTheDesignedSize) {
    struct Case {
        const char* position;
        int width, height;
        ScreenPoint at;
    };
    const Case cases[] = {
        // No size: the designed one; not maximised.
        {"Left=10\r\nTop=20\r\n", 533, 378, {10, 20}},
        // Below the smallest size: the smallest.
        {"Left=10\r\nTop=20\r\nWidth=100\r\nHeight=50\r\n", 533, 378, {10, 20}},
        // Not a number, or only one of the two: no size.
        {"Left=10\r\nTop=20\r\nWidth=abc\r\nHeight=600\r\n", 533, 378, {10, 20}},
        // A size that puts the caption off every monitor: the designed place.
        {"Left=-5000\r\nTop=20\r\nWidth=4000\r\nHeight=600\r\n", 4000, 600, kDesignedPosition},
    };
    // In the last case the window spans -5000 to -1000, left of the monitor. Its place falls back
    // to the designed one but its size of 4000 by 600 is kept: the two are judged apart.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        dir_.Write("Com.ini", std::string("[Position]\r\n") + c.position);
        FakeView view;
        MainFormLogic logic(view, monitors_);
        logic.FormCreate(Ini());
        EXPECT_EQ(view.width, c.width);
        EXPECT_EQ(view.height, c.height);
        EXPECT_EQ(view.position, c.at);
        EXPECT_FALSE(view.maximized);
    }
}

// Left and Top are read one by one: `abc` gives 100 for Left while Top=250 still counts. That
// differs from Width and Height, where one bad number drops both. The absent Pace key leaves its
// box checked.
TEST_F(MainFormTest, AppliesStoredValues) {
    // "\x83\x81\x83\x82" is メモ.
    dir_.Write("Com.ini", "[Folder]\r\nName=D:\\\x83\x81\x83\x82\\\r\n[Position]\r\nLeft=abc\r\n"
                          "Top=250\r\n[Checked]\r\n3F=0\r\n");
    Start();
    EXPECT_EQ(view_.folder, "D:\\\x83\x81\x83\x82\\");
    EXPECT_EQ(view_.position, (ScreenPoint{100, 250}));
    EXPECT_FALSE(view_.furlong);
    EXPECT_TRUE(view_.pace);
}

// Left=3000 lies past the right edge at 1280. The whole position falls back, although Top=200
// would be on the monitor.
TEST_F(MainFormTest, APositionOffEveryMonitorGivesTheDesignedPlace) {
    dir_.Write("Com.ini", "[Position]\r\nLeft=3000\r\nTop=200\r\n");
    Start();
    EXPECT_EQ(view_.position, kDesignedPosition);
}

TEST_F(MainFormTest, TheMenuItemsClickTheButtonsAndUndoSaysWhenThereIsNothing) {
    Start();
    // Starting logs "hide marks"; clearing the log lets the comparison below be exact.
    view_.log.clear();
    logic_->PasteBtnClick();
    logic_->Paste1Click();
    logic_->UndoBtnClick();
    logic_->Undo1Click();
    logic_->ClearBtnClick();
    // With nothing to undo the editor's undo must not be called; a note takes its place in the
    // log.
    view_.canUndo = false;
    logic_->Undo1Click();
    EXPECT_EQ(view_.log, (std::vector<std::string>{"paste", "paste", "undo", "undo", "clear",
                                                   "note " + messages::NothingToUndoInEditor()}));
}

TEST_F(MainFormTest, BrowseTakesTheDialogsChoiceOnlyWhenItChanged) {
    Start();
    view_.folder = "C:\\memo\\";
    // No choice is set, so the dialog leaves the path alone and the folder field stays as it was.
    logic_->FolderOpenBtnClick();
    EXPECT_EQ(view_.folder, "C:\\memo\\");
    EXPECT_EQ(logic_->FolderDialogPath(), "C:\\memo\\");
    view_.dialogChoice = "E:\\data\\";
    logic_->FolderOpenBtnClick();
    EXPECT_EQ(view_.folder, "E:\\data\\");
}

TEST_F(MainFormTest, ExecWithAnEmptyFolderAsksForItThere) {
    Start();
    view_.folder = "";
    view_.lines = {"2024\x94\x4e" /* 年 */, ""};
    view_.log.clear();
    logic_->ExecBtnClick();
    // No hourglass is logged, so the folder is checked before the run starts.
    EXPECT_EQ(view_.log,
              (std::vector<std::string>{"message " + messages::AskForFolder(), "focus folder"}));
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

// The sample text as editor lines, read in binary so that the CR LF pairs and Shift-JIS bytes
// arrive unchanged. It is looked up below QORVEX_SOURCE_DIR, or below the current folder when that
// is not set. A file that cannot be opened gives a single empty line.
std::vector<std::string> SampleLines() {
    const char* source = std::getenv("QORVEX_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(source ? source : ".") / "examples" / "race-sample.txt",
                     std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each turn resumes two bytes on, past the CR LF just found. "a\r\nb\r\n" gives "a" and "b"
    // here, and the line after the loop adds the final "".
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

TEST_F(MainFormTest, ExecWritesTheMemoFilesCompletesTheFolderAndStoresTheSettings) {
    Start();
    const auto memo = dir_.Path() / "memo";
    std::filesystem::create_directories(memo);
    view_.lines = SampleLines();
    // Stops the test here if the sample file was not found, before the later checks fail in a
    // puzzling way.
    ASSERT_GT(view_.lines.size(), 10u);
    view_.folder = Cp932FromPath(memo);
    view_.pace = false;
    view_.log.clear();

    logic_->ExecBtnClick();

    // Exactly three entries: the pointer is back to normal before the message is shown, and a
    // first run into an empty folder asks nothing.
    ASSERT_EQ(view_.log.size(), 3u);
    EXPECT_EQ(view_.log[0], "hourglass");
    EXPECT_EQ(view_.log[1], "default pointer");
    // "Complete", then a line per memo file.
    EXPECT_EQ(view_.log[2].rfind("message Complete\nMS241\x92\x86.DAT", 0), 0u) << view_.log[2];
    // The folder was given without its closing separator; the run adds it, and the completed form
    // goes to the field, the settings and the recent folders alike.
    const std::string completed = Cp932FromPath(memo) + kNativeSeparator;
    EXPECT_EQ(view_.folder, completed);
    // "\x92\x86" is 中 (Nakayama).
    EXPECT_TRUE(std::filesystem::exists(memo / NativePath("MS241\x92\x86.DAT")));
    EXPECT_TRUE(std::filesystem::exists(memo / NativePath("UM241\x92\x86.DAT")));
    // There is no [Position] section: a run stores the folder and options, while the window's
    // place is written at closing.
    EXPECT_EQ(dir_.Read("Com.ini"), "[Folder]\r\nName=" + completed +
                                        "\r\n[Checked]\r\n3F=1\r\nPace=0\r\n"
                                        "[RecentFolders]\r\nFolder1=" +
                                        completed + "\r\n");
    EXPECT_EQ(view_.recent, std::vector<std::string>{completed});
}

// The folder does not exist, so the run fails after the hourglass is set. Nothing may be stored,
// since the settings would otherwise keep a folder that does not work.
TEST_F(MainFormTest, AFailedRunShowsTheErrorStoresNothingAndTheWindowGoesOn) {
    Start();
    view_.lines = SampleLines();
    view_.folder = Cp932FromPath(dir_.Path() / "no such folder");
    view_.log.clear();

    logic_->ExecBtnClick();

    ASSERT_FALSE(view_.log.empty());
    EXPECT_EQ(view_.log.front(), "hourglass");
    // A folder message, then the folder field to mend it in.
    ASSERT_GE(view_.log.size(), 2u);
    // The error comes just before the focus change, so it is the last entry but one.
    EXPECT_EQ(view_.log[view_.log.size() - 2].rfind("error ", 0), 0u) << view_.log.back();
    EXPECT_EQ(view_.log.back(), "focus folder");
    EXPECT_FALSE(LogHasStart("message Complete"));
    EXPECT_FALSE(view_.busy);
    EXPECT_FALSE(std::filesystem::exists(Ini()));

    // The next run, into a folder that exists, works.
    std::filesystem::create_directories(dir_.Path() / "no such folder");
    view_.log.clear();
    // The same logic object is used again, which shows that the failed run left no state behind
    // that blocks the next.
    logic_->ExecBtnClick();
    EXPECT_TRUE(LogHasStart("message Complete"));
    EXPECT_TRUE(std::filesystem::exists(Ini()));
}

TEST_F(MainFormTest, AfterCloseARunStoresNothing) {
    Start();
    logic_->FormClose();
    // Closing has just written Com.ini; it is removed so that finding it again could only mean the
    // run stored something.
    std::filesystem::remove(Ini());
    view_.lines = SampleLines();
    view_.folder = Cp932FromPath(dir_.Path());
    logic_->ExecBtnClick();
    EXPECT_TRUE(LogHasStart("message Complete"));
    EXPECT_FALSE(std::filesystem::exists(Ini()));
}

// Starts each test with the sample text loaded and an empty memo folder chosen, so that a click on
// Exec succeeds unless the test changes something.
class ExecTest : public MainFormTest {
protected:
    void SetUp() override {
        Start();
        memo = dir_.Path() / "memo";
        std::filesystem::create_directories(memo);
        view_.lines = SampleLines();
        view_.folder = Cp932FromPath(memo);
    }
    // File names mapped to their bytes. Comparing two of these maps shows an added or removed file
    // as well as changed contents.
    std::map<std::filesystem::path, std::string> Files() const {
        std::map<std::filesystem::path, std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(memo)) {
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().filename()] = {std::istreambuf_iterator<char>(in), {}};
        }
        return files;
    }
    std::filesystem::path memo;
};

TEST_F(ExecTest, ATextWithoutRacesSaysSoAndWritesNothing) {
    view_.lines = {"no race here", ""};
    logic_->ExecBtnClick();
    // Compares the first 20 bytes of the message; what follows them is not checked.
    EXPECT_TRUE(LogHasStart("message " + messages::NoRaces({}).substr(0, 20)));
    EXPECT_FALSE(LogHasStart("message Complete"));
    EXPECT_TRUE(Files().empty());
}

TEST_F(ExecTest, AnErrorNamesItsLineInJapaneseAndWritesNothing) {
    // A horse line whose horse number is no number, after a first race.
    view_.lines.insert(view_.lines.begin() + 3, " 3 1x  bad");
    logic_->ExecBtnClick();
    EXPECT_TRUE(LogHasStart("error 4 \x8Ds\x96\xDA")) << view_.log.back(); // 4 行目
    EXPECT_NE(view_.log.back().find(" 3 1x  bad"), std::string::npos);
    // The error stops the run before any file is made, so races above the bad line are not written
    // either.
    EXPECT_TRUE(Files().empty());
}

TEST_F(ExecTest, RacesAlreadyWrittenAreAskedAbout) {
    logic_->ExecBtnClick();
    const auto once = Files();
    struct Case {
        MainFormView::ExistingRaces answer;
        bool grows;
    };
    // WriteAgain comes last because it changes the files; the two answers before it must leave
    // them as the first run did.
    for (const Case c : {Case{MainFormView::ExistingRaces::Cancel, false},
                         Case{MainFormView::ExistingRaces::OnlyNew, false},
                         Case{MainFormView::ExistingRaces::WriteAgain, true}}) {
        view_.existingAnswer = c.answer;
        view_.log.clear();
        logic_->ExecBtnClick();
        EXPECT_TRUE(LogHasStart("ask ")) << static_cast<int>(c.answer);
        EXPECT_EQ(Files() != once, c.grows) << static_cast<int>(c.answer);
        // OnlyNew finds no new race here and changes no file, yet the run still ends with
        // "Complete". Cancel ends without it.
        EXPECT_EQ(LogHasStart("message Complete"), c.answer != MainFormView::ExistingRaces::Cancel);
    }
}

// The run is the first in this folder, so undoing it means removing its files, not restoring older
// contents.
TEST_F(ExecTest, UndoExecPutsTheFilesBackOnce) {
    logic_->ExecBtnClick();
    ASSERT_FALSE(Files().empty());
    view_.log.clear();
    logic_->UndoExecClick();
    EXPECT_TRUE(LogHasStart("confirm "));
    EXPECT_TRUE(Files().empty()) << "the run made both files";
    view_.log.clear();
    logic_->UndoExecClick();
    // The log is compared whole: the second undo says there is nothing to undo without asking for
    // confirmation first.
    EXPECT_EQ(view_.log, std::vector<std::string>{"message " + messages::NothingToUndo()});
}

} // namespace
} // namespace qorvex::test
