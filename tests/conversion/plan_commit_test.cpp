// A run planned first and committed once leaves the files one sequential
// run leaves; a run that stops or is cancelled leaves every file as it was;
// a failed commit leaves each file old or new; Undo Exec puts a run back.
#include "conversion/ConversionRun.h"
#include "conversion/RunBackups.h"
#include "conversion/RunCommit.h"
#include "support/MemoFolder.h"
#include "support/RaceSample.h"
#include "support/SequentialRun.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

using textfile_testing::FileOp;

// One race: header, `horses` horse lines, a pace line.
std::vector<std::string> Race(const std::string& course, int day, int race, int horses,
                              const std::string& pace = "H") {
    std::vector<std::string> lines{HeaderLine(course, std::to_string(day), std::to_string(race))};
    // Numbers below ten are padded to two columns. The four letters come from race plus horse:
    // horse 1 of race 1 gets 'A' + 2, "CCCC", and horse 1 of race 2 gets "DDDD". Course and day
    // play no part, so the same race of two courses carries the same memos.
    for (int h = 1; h <= horses; ++h)
        lines.push_back(HorseLine(h < 10 ? " " + std::to_string(h) : std::to_string(h),
                                  h < 10 ? " " + std::to_string(h) : std::to_string(h),
                                  std::string(4, static_cast<char>('A' + (race + h) % 26))));
    // The pace line comes last, so a race takes `horses` + 2 lines. The line numbers expected
    // further down are counted on that.
    lines.push_back(PaceLine(pace));
    return lines;
}

std::vector<std::string> Join(const std::vector<std::vector<std::string>>& races) {
    std::vector<std::string> out;
    for (const auto& r : races)
        out.insert(out.end(), r.begin(), r.end());
    return out;
}

// Writes only the names in the map and removes nothing, so a test that needs an exact starting
// state fills a new MemoFolder.
void Fill(const MemoFolder& folder, const FolderBytes& files) {
    for (const auto& [name, bytes] : files)
        folder.Write(name, bytes);
}

// Earlier content of odd forms: no final line break, a lone LF, records.
FolderBytes FilledFolder() {
    // Only the Nakayama files get earlier content. The files of the other courses start out
    // missing, so a run of several meetings has to replace some files and create others.
    return {{kMS, "OLD 1\r\nlf\n" + Record("01", "ZZZZ", "05", "2") + "\r\nno end"},
            {kUM, WithMark(BlankMarkFile(), 7, "00Slow")}};
}

std::string BadHorse() {
    // Still a horse line, but "1x" is no horse number, so the run must stop there with a RunError.
    return HorseLine(" 4", "1x", "QQQQ");
}

// One text with the folder it meets. `failingLine` counts from 1, so the faulty line is
// text[failingLine - 1].
struct TextCase {
    const char* name;
    FolderBytes before;
    std::vector<std::string> text;
    int failingLine; // 0: none
};

std::vector<TextCase> TextCases() {
    const auto grouped = Join({Race(kNakayama, 1, 1, 3), Race(kNakayama, 1, 2, 2),
                               Race(kKyoto, 1, 1, 2), Race(kKyoto, 2, 5, 3)});
    // Each of the three courses comes up twice with other meetings in between, so the changes for
    // one file arrive in two portions. The races take 5, 4, 3, 4, 5 and 4 lines, 25 in all.
    const auto interleaved =
        Join({Race(kNakayama, 1, 1, 3), Race(kKyoto, 1, 1, 2), Race(kHanshin, 1, 1, 1),
              Race(kNakayama, 1, 2, 2), Race(kKyoto, 1, 2, 3), Race(kHanshin, 1, 2, 2, "M")});
    // `at` is an index from 0 and the text is a copy, so the inserted line becomes line at + 1 and
    // `interleaved` stays whole for the other cases.
    auto withError = [&](std::size_t at) {
        std::vector<std::string> text = interleaved;
        text.insert(text.begin() + static_cast<long>(at), BadHorse());
        return text;
    };
    // Header of the first, the fourth and the last race.
    const std::size_t lastRace = interleaved.size() - 3;
    // None of these may be taken for a horse or pace line: there is no header, so either would
    // stop the run, and this case expects no stop. The pace line loses its first byte for that
    // reason.
    std::vector<std::string> noRaces{"", "random text", "1 not a horse", PaceLine("H").substr(1)};
    return {
        {"grouped, empty folder", {}, grouped, 0},
        {"grouped, filled folder", FilledFolder(), grouped, 0},
        {"interleaved, empty folder", {}, interleaved, 0},
        {"interleaved, filled folder", FilledFolder(), interleaved, 0},
        {"error in the first race", FilledFolder(), withError(2), 3},
        {"error in a middle race", FilledFolder(), withError(15), 16},
        {"error in the last race", FilledFolder(), withError(lastRace + 1), int(lastRace) + 2},
        {"no races", FilledFolder(), noRaces, 0},
        {"records already there", FilledFolder(), Join({grouped, grouped}), 0},
        {"pace line before its horses",
         {},
         {HeaderLine(), PaceLine("S"), HorseLine(" 1", " 2", "AB")},
         0},
    };
}

TEST(PlanAndCommit, LeavesWhatOneSequentialRunLeaves) {
    for (const TextCase& c : TextCases()) {
        MemoFolder folder;
        Fill(folder, c.before);
        FolderBytes expected = c.before;
        // SequentialRun is the reference: it changes `expected` in place and returns the line it
        // stopped at, or nothing when it got through.
        const std::optional<int> stop = SequentialRun(expected, c.text);
        // Checks the table against the reference before the run is judged; no stop counts as 0,
        // the table's value for no error.
        ASSERT_EQ(stop.value_or(0), c.failingLine) << c.name;
        ConversionRun run;
        if (!stop) {
            run.Exec(folder.Options(), VectorLineSource(c.text));
            EXPECT_EQ(FolderFiles(folder), expected) << c.name;
            continue;
        }
        try {
            run.Exec(folder.Options(), VectorLineSource(c.text));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.LineNumber(), c.failingLine) << c.name;
            EXPECT_EQ(e.LineText(), c.text[static_cast<std::size_t>(c.failingLine - 1)]) << c.name;
        }
        // Compared with c.before and not with `expected`, which was handed to SequentialRun to be
        // changed. A stopped run must not keep even the races ahead of the bad line.
        EXPECT_EQ(FolderFiles(folder), c.before) << c.name << ": nothing written";
        // Fixed, the text gives what one run of the fixed text gives.
        std::vector<std::string> fixed = c.text;
        // The line is replaced, not removed, so the text keeps its length. The same `run` object
        // is used again below, which also shows that an earlier error leaves nothing behind in it.
        fixed[static_cast<std::size_t>(c.failingLine - 1)] = HorseLine(" 4", "14", "QQQQ");
        FolderBytes expectedFixed = c.before;
        ASSERT_FALSE(SequentialRun(expectedFixed, fixed)) << c.name;
        run.Exec(folder.Options(), VectorLineSource(fixed));
        EXPECT_EQ(FolderFiles(folder), expectedFixed) << c.name << ", fixed";
    }
}

TEST(PlanAndCommit, OptionsOffMatchTheSequentialRunToo) {
    // Records off, marks off, then both off. The first element is spelled as std::pair because the
    // bare braces after it give the list no type.
    for (const auto& [records, marks] : {std::pair{false, true}, {true, false}, {false, false}}) {
        MemoFolder folder;
        Fill(folder, FilledFolder());
        const auto text = Join({Race(kNakayama, 1, 1, 3), Race(kKyoto, 1, 1, 2)});
        FolderBytes expected = FilledFolder();
        ASSERT_FALSE(SequentialRun(expected, text, records, marks));
        ConversionRun run;
        run.Exec(folder.Options(records, marks), VectorLineSource(text));
        EXPECT_EQ(FolderFiles(folder), expected) << records << marks;
    }
}

TEST(PlanAndCommit, InterleavedMeetingsReadAndReplaceEachFileOnce) {
    MemoFolder folder;
    Fill(folder, FilledFolder());
    std::vector<std::vector<std::string>> races;
    for (int r = 1; r <= 12; ++r)
        for (const std::string& course : {kNakayama, kKyoto, kHanshin})
            races.push_back(Race(course, 1, r, 2));
    // Counted by operation and path together, so a second read or rename of one file shows as a
    // count of 2 and cannot hide in a total.
    std::map<std::pair<FileOp, std::string>, int> ops;
    HookGuard guard([&](FileOp op, const std::string& path) { ++ops[{op, path}]; });
    ConversionRun run;
    const RunOutcome outcome = run.Exec(folder.Options(), VectorLineSource(Join(races)));
    int renames = 0, syncs = 0;
    for (const auto& [key, count] : ops) {
        EXPECT_EQ(count, 1) << textfile_testing::OpName(key.first) << " " << key.second;
        renames += key.first == FileOp::Rename ? count : 0;
        syncs += key.first == FileOp::SyncFolder ? count : 0;
    }
    // Three meetings with a comment file and a mark file each make 6 renames, while the folder is
    // synced once for the whole commit. The 36 races have 2 horses each, hence 72 records below.
    EXPECT_EQ(renames, 6);
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(outcome.meetings, 3);
    EXPECT_EQ(outcome.races, 36);
    EXPECT_EQ(outcome.records, 72);
    EXPECT_EQ(outcome.marks, 36);
}

TEST(PlanAndCommit, OutcomeCountsTheLinesAndEachFile) {
    MemoFolder folder;
    const auto text = Join({Race(kNakayama, 1, 1, 3),
                            {"note", HorseLine(" 9", " 9", "X", '/')},
                            Race(kNakayama, 1, 2, 2, "X")});
    ConversionRun run;
    const RunOutcome o = run.Exec(folder.Options(), VectorLineSource(text));
    EXPECT_EQ(o.races, 2);
    // 3 + 1 + 2: the "/" horse counts as a horse line and as skipped, but gives no record, which
    // leaves 5 records for the comment file.
    EXPECT_EQ(o.horseLines, 6);
    EXPECT_EQ(o.paceLines, 2);
    EXPECT_EQ(o.ignoredLines, 1);
    EXPECT_EQ(o.skippedHorses, 1);
    ASSERT_EQ(o.files.size(), 2u);
    EXPECT_EQ(o.files[0].name, kMS);
    EXPECT_EQ(o.files[0].records, 5);
    EXPECT_TRUE(o.files[0].created);
    EXPECT_EQ(o.files[1].name, kUM);
    EXPECT_EQ(o.files[1].marks, 1); // "X" sets no mark
}

TEST(PlanAndCommit, RacesAlreadyThereAreNamedAndCanBeLeftOut) {
    MemoFolder folder;
    const auto first = Join({Race(kNakayama, 1, 1, 3), Race(kNakayama, 1, 2, 2)});
    ConversionRun run;
    run.Exec(folder.Options(), VectorLineSource(first));
    const FolderBytes afterFirst = FolderFiles(folder);

    // The second race again, and a new third one.
    const auto second = Join({Race(kNakayama, 1, 3, 2), Race(kNakayama, 1, 2, 2, "S")});
    const RunPlan plan = run.Plan(folder.Options(), VectorLineSource(second));
    ASSERT_EQ(plan.existing.size(), 1u);
    EXPECT_EQ(plan.existing[0].line, 5);
    EXPECT_EQ(plan.existing[0].header, second[4]);
    EXPECT_EQ(plan.existing[0].file, kMS);
    EXPECT_EQ(plan.outcome.files[0].racesPresent, 1);
    EXPECT_EQ(FolderFiles(folder), afterFirst) << "a plan writes nothing";

    // Only the new race: planned again without reading a file.
    RunOptions onlyNew = folder.Options();
    onlyNew.skipExistingRaces = true;
    int reads = 0;
    RunPlan skipping;
    {
        HookGuard guard([&](FileOp op, const std::string&) { reads += op == FileOp::Read; });
        // The earlier plan is handed in so that its file contents serve again; the hook proves
        // that no read happens.
        skipping = run.Plan(onlyNew, VectorLineSource(second), nullptr, &plan);
    }
    EXPECT_EQ(reads, 0);
    EXPECT_TRUE(skipping.existing.empty());
    EXPECT_EQ(skipping.outcome.skippedRaces, 1);
    EXPECT_EQ(skipping.outcome.records, 2);
    CommitPlan(skipping);
    // As one run of the new race alone.
    FolderBytes expected = afterFirst;
    // The skipped race has pace "S" where the first run had "H". Equality with a run of race 3
    // alone shows that its mark is left out too, not just its records.
    ASSERT_FALSE(SequentialRun(expected, Race(kNakayama, 1, 3, 2)));
    EXPECT_EQ(FolderFiles(folder), expected);
}

TEST(PlanAndCommit, CancelLeavesTheFolderByteIdentical) {
    class Cancelling : public LineSource {
    public:
        Cancelling(std::vector<std::string> lines, RunProgress& progress, int at)
            : lines_(std::move(lines)), progress_(progress), at_(at) {}
        int Count() const override { return static_cast<int>(lines_.size()); }
        std::string Line(int i) const override {
            // The flag is set from inside the planner's own read of line `at`, so the moment of
            // cancelling is the same in every run and needs no second thread.
            if (i == at_)
                progress_.cancel = true;
            return lines_[static_cast<std::size_t>(i)];
        }

    private:
        std::vector<std::string> lines_;
        RunProgress& progress_;
        int at_;
    };
    std::vector<std::vector<std::string>> races;
    for (int r = 1; r <= 12; ++r)
        for (int d = 1; d <= 8; ++d)
            races.push_back(Race(d % 2 ? kNakayama : kKyoto, d, r, 16));
    const auto text = Join(races);
    // 96 races of 18 lines make 1728, which leaves 727 lines after index 1000 for the planner to
    // notice the flag.
    ASSERT_GT(text.size(), 1500u);
    for (const int at : {0, 1000}) {
        MemoFolder folder;
        Fill(folder, FilledFolder());
        // A new object for each pass, since the source sets `cancel` and nothing in this test
        // clears it.
        RunProgress progress;
        ConversionRun run;
        EXPECT_THROW(run.Plan(folder.Options(), Cancelling(text, progress, at), &progress),
                     RunCancelled);
        EXPECT_EQ(FolderFiles(folder), FilledFolder()) << at;
        // The planner need not stop at the very line that set the flag, but it must stop before
        // the text is through.
        EXPECT_LT(progress.linesDone.load(), progress.linesTotal.load());
    }
}

TEST(PlanAndCommit, AMissingFolderStopsThePlanBeforeAnyLine) {
    MemoFolder folder;
    ConversionRun run;
    try {
        run.Plan({CompleteFolderPath(folder.Text() + kNativeSeparator + "absent")},
                 VectorLineSource({"x", HeaderLine()}));
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.Kind(), RunErrorKind::Folder);
        // 0 means that the error belongs to no line; real lines count from 1.
        EXPECT_EQ(e.LineNumber(), 0);
        // rfind with position 0 can match only at the start, so this is a test for the prefix.
        EXPECT_EQ(std::string(e.what()).rfind("cannot open the memo folder", 0), 0u) << e.what();
    }
}

// --- failures while committing -----------------------------------------------

class CommitFailure : public ::testing::Test {
protected:
    void SetUp() override {
        Fill(folder, FilledFolder());
        before = FolderFiles(folder);
        after = before;
        // `after` is what a complete run must leave. With `before` it gives the only two states a
        // file may be in once a commit has failed.
        ASSERT_FALSE(SequentialRun(after, text));
    }

    // Each call makes a new object over the same folder, so whatever a later one knows about
    // earlier runs must come from disk.
    RunBackups Backups() const { return RunBackups(backupRoot.Root() / "ExecBackup"); }

    MemoFolder folder;
    // A folder of its own, so that backups never show up when the memo folder's files are
    // compared.
    MemoFolder backupRoot;
    // Two meetings: four files, two of them new.
    const std::vector<std::string> text = Join({Race(kNakayama, 1, 1, 2), Race(kKyoto, 1, 1, 2)});
    FolderBytes before;
    FolderBytes after;
};

TEST_F(CommitFailure, EachFileIsOldOrNewAndTheReplacedOnesAreNamed) {
    ConversionRun run;
    const RunPlan plan = run.Plan(folder.Options(), VectorLineSource(text));
    int total = 0;
    {
        // The plan is made before the hook is set, here and in the loop, so its reads are not
        // counted and n numbers the operations of the commit alone.
        HookGuard guard([&](FileOp, const std::string&) { ++total; });
        RunBackups backups = Backups();
        CommitPlan(plan, &backups);
    }
    ASSERT_GT(total, 8);
    for (int n = 1; n <= total; ++n) {
        MemoFolder fresh;
        Fill(fresh, before);
        const RunPlan p = run.Plan(fresh.Options(), VectorLineSource(text));
        int seen = 0;
        std::vector<std::string> replaced;
        bool failed = false;
        {
            HookGuard guard([&](FileOp op, const std::string& path) {
                // Only operation n fails. Later ones go through, so the commit is able to clean up
                // after itself.
                if (++seen == n)
                    throw FileError(FileOperation::Write, path,
                                    std::string("injected failure of ") +
                                        textfile_testing::OpName(op));
            });
            RunBackups backups = Backups();
            try {
                CommitPlan(p, &backups);
            } catch (const CommitError& e) {
                failed = true;
                replaced = e.Replaced();
            }
        }
        const std::string context = "operation " + std::to_string(n);
        EXPECT_TRUE(failed) << context;
        const FolderBytes now = FolderFiles(fresh);
        std::vector<std::string> isNew;
        // A file counts as new only if it holds the finished bytes and these differ from the old
        // ones. Otherwise it must be absent, if the run would have created it, or hold its old
        // bytes; a mixture fails.
        for (const auto& [name, bytes] : after) {
            const auto it = now.find(name);
            const auto old = before.find(name);
            if (it != now.end() && bytes == it->second &&
                (old == before.end() || old->second != bytes))
                isNew.push_back(name);
            else if (old == before.end())
                EXPECT_EQ(it, now.end()) << context << ": " << name;
            else
                EXPECT_EQ(it->second, old->second) << context << ": " << name;
        }
        // Replaced files are already part of before.size(), so they are taken off again. With all
        // four files new that is 2 + 4 - 2 = 4; with one old file replaced, 2 + 1 - 1 = 2.
        EXPECT_EQ(now.size(), before.size() + isNew.size() -
                                  std::count_if(isNew.begin(), isNew.end(),
                                                [&](const auto& n) { return before.contains(n); }))
            << context << ": no temporary file left";
        std::sort(replaced.begin(), replaced.end());
        EXPECT_EQ(replaced, isNew) << context;
    }
}

// --- Undo Exec --------------------------------------------------------------

TEST_F(CommitFailure, UndoPutsTheRunBackEvenAfterARestart) {
    ConversionRun run;
    {
        RunBackups backups = Backups();
        CommitPlan(run.Plan(folder.Options(), VectorLineSource(text)), &backups);
    }
    EXPECT_EQ(FolderFiles(folder), after);
    // The object that took the backup is gone by now, as after a restart of the program.
    RunBackups later = Backups();
    ASSERT_TRUE(later.CanUndo());
    const UndoOutcome undo = later.UndoLast();
    EXPECT_TRUE(undo.found);
    // The two Nakayama files existed before and get their old bytes back; the two Kyoto files were
    // created by the run and are deleted.
    EXPECT_EQ(undo.restored.size(), 2u);
    EXPECT_EQ(undo.removed.size(), 2u);
    EXPECT_TRUE(undo.leftAlone.empty());
    EXPECT_EQ(FolderFiles(folder), before);
    EXPECT_FALSE(later.CanUndo());
    EXPECT_FALSE(later.UndoLast().found);
}

TEST_F(CommitFailure, UndoLeavesAFileChangedSinceAndTouchesNoOther) {
    ConversionRun run;
    RunBackups backups = Backups();
    CommitPlan(run.Plan(folder.Options(), VectorLineSource(text)), &backups);
    const std::string changed = "changed by another program\r\n";
    folder.Write(kMS, changed);
    folder.Write("other.DAT", "not ours");
    const UndoOutcome undo = backups.UndoLast();
    EXPECT_EQ(undo.leftAlone, std::vector<std::string>{kMS});
    // The changed file does not hold up the rest: the other mark file goes back and the created
    // files disappear, so `before` plus the two outside changes is left.
    FolderBytes expected = before;
    expected[kMS] = changed;
    expected["other.DAT"] = "not ours";
    EXPECT_EQ(FolderFiles(folder), expected);
}

TEST_F(CommitFailure, UndoGoesBackOneRunAtATimeAndKeepsTenRuns) {
    ConversionRun run;
    RunBackups backups = Backups();
    // states[i] is the folder after i runs, with states[0] the start, which makes 13 entries after
    // the loop.
    std::vector<FolderBytes> states{FolderFiles(folder)};
    for (int i = 0; i < 12; ++i) {
        CommitPlan(run.Plan(folder.Options(), VectorLineSource(text)), &backups);
        states.push_back(FolderFiles(folder));
    }
    // Ten undos, from i = 12 back to i = 3, end at states[2]. The backups of the first two runs
    // have been dropped, so there is nothing left to undo.
    for (int i = 12; i > 2; --i) {
        ASSERT_TRUE(backups.UndoLast().found) << i;
        EXPECT_EQ(FolderFiles(folder), states[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_FALSE(backups.CanUndo());
}

} // namespace
} // namespace qorvex::test
