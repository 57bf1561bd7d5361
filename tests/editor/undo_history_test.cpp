// The undo history on its own, without an editor: how records form steps,
// runs that join, Undo and Redo order, and the byte budget.

#include "editor/model/UndoHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex {
namespace {

using Recorded = TUndoHistory::TRecorded;

// One typing, Backspace or Delete edit that records Text at At and leaves
// the caret at End (nothing recorded when Text is empty).
void RunEdit(TUndoHistory& h, TUndoRun run, TUndoKind kind, const std::string& text, LogicalPos at,
             LogicalPos end) {
    h.BeginRun(run, at);
    if (!text.empty())
        h.Record(kind, text, at);
    h.EndRun(run, end);
}

// The texts of the records of the newest step, as Undo hands them over.
std::vector<std::string> UndoTexts(TUndoHistory& h) {
    std::vector<std::string> texts;
    h.Undo([&](const TUndoRecord& r) { texts.push_back(r.Text); });
    return texts;
}

TEST(UndoHistory, TypingWhereTheLastOneEndedIsOneRecord) {
    TUndoHistory h;
    RunEdit(h, TUndoRun::Typing, TUndoKind::Insert, "a", {0, 1}, {0, 2});
    RunEdit(h, TUndoRun::Typing, TUndoKind::Insert, "b", {0, 2}, {0, 3});
    ASSERT_EQ(h.Records().size(), 1u);
    EXPECT_EQ(h.Records()[0].Text, "ab");
    EXPECT_EQ(h.Records()[0].At, (LogicalPos{0, 1}));
    EXPECT_EQ(h.Bytes(), 2);
}

TEST(UndoHistory, WhatEndsARun) {
    struct Case {
        const char* name;
        void (*between)(TUndoHistory&);
        LogicalPos second; // where the second Delete stands
    };
    const Case cases[] = {
        {"caret moved away", [](TUndoHistory&) {}, {0, 5}},
        {"caret move reported", [](TUndoHistory& h) { h.BreakRun(); }, {0, 1}},
        {"another kind of edit",
         [](TUndoHistory& h) {
             RunEdit(h, TUndoRun::Backspace, TUndoKind::Backspace, "q", {0, 1}, {0, 1});
         },
         {0, 1}},
        {"a grouped action",
         [](TUndoHistory& h) {
             h.BeginStep();
             h.Record(TUndoKind::Insert, "p", {0, 1});
             h.EndStep();
         },
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUndoHistory h;
        RunEdit(h, TUndoRun::Delete, TUndoKind::DeleteChar, "x", {0, 1}, {0, 1});
        c.between(h);
        RunEdit(h, TUndoRun::Delete, TUndoKind::DeleteChar, "y", c.second, c.second);
        EXPECT_EQ(UndoTexts(h), std::vector<std::string>{"y"});
    }
}

TEST(UndoHistory, ADeleteThatRemovesNothingJoinsNoStep) {
    // Typing, then a Delete that found nothing to remove (read-only, or the
    // text's end), then a real Delete: the real one is a step of its own.
    TUndoHistory h;
    RunEdit(h, TUndoRun::Typing, TUndoKind::Insert, "x", {0, 1}, {0, 2});
    RunEdit(h, TUndoRun::Delete, TUndoKind::DeleteChar, "", {0, 2}, {0, 2});
    RunEdit(h, TUndoRun::Delete, TUndoKind::DeleteChar, "b", {0, 2}, {0, 2});
    EXPECT_EQ(UndoTexts(h), std::vector<std::string>{"b"});
    EXPECT_EQ(UndoTexts(h), std::vector<std::string>{"x"});
}

TEST(UndoHistory, NestedStepsAreOneStepAndUndoComesBackNewestFirst) {
    TUndoHistory h;
    h.Record(TUndoKind::Insert, "before", {0, 0});
    h.BeginStep();
    h.Record(TUndoKind::DeleteSelection, "sel", {1, 0});
    h.BeginStep();
    h.Record(TUndoKind::Insert, "one", {1, 0});
    h.EndStep();
    h.Record(TUndoKind::Insert, "two\r\n", {2, 0});
    h.EndStep();
    EXPECT_EQ(UndoTexts(h), (std::vector<std::string>{"two\r\n", "one", "sel"}));
    EXPECT_EQ(h.UndoneBytes(), 11);

    std::vector<std::string> redone;
    ASSERT_TRUE(h.Redo([&](const TUndoRecord& r) { redone.push_back(r.Text); }));
    EXPECT_EQ(redone, (std::vector<std::string>{"sel", "one", "two\r\n"}));
    EXPECT_EQ(h.Bytes(), 17);
    EXPECT_EQ(UndoTexts(h).size(), 3u);
}

TEST(UndoHistory, ANewRecordForgetsWhatWasUndone) {
    TUndoHistory h;
    h.Record(TUndoKind::Insert, "a", {0, 0});
    UndoTexts(h);
    ASSERT_TRUE(h.CanRedo());
    h.Record(TUndoKind::Insert, "b", {0, 0});
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.UndoneBytes(), 0);
    EXPECT_FALSE(h.Redo([](const TUndoRecord&) { FAIL(); }));
}

TEST(UndoHistory, TheBudgetDropsTheOldestWholeSteps) {
    TUndoHistory h;
    const std::string big(400000, 'a');
    h.BeginStep();
    h.Record(TUndoKind::Insert, big, {0, 0});
    h.Record(TUndoKind::Insert, "b", {5, 0});
    h.EndStep();
    h.Record(TUndoKind::Insert, big, {1, 0});
    EXPECT_EQ(h.Record(TUndoKind::Insert, big, {2, 0}), Recorded::Kept);
    ASSERT_EQ(h.Records().size(), 2u);
    EXPECT_EQ(h.Bytes(), 800000);
    EXPECT_TRUE(h.Lost());

    // Undoing every step left does not bring the text back to unmodified.
    while (h.CanUndo())
        UndoTexts(h);
    EXPECT_TRUE(h.Modified());
    h.Clear();
    EXPECT_TRUE(h.Modified());
    h.Reset();
    EXPECT_FALSE(h.Modified());
}

TEST(UndoHistory, AStepTooLargeForTheBudgetKeepsNothingMore) {
    TUndoHistory h;
    h.BeginStep();
    EXPECT_EQ(h.Record(TUndoKind::Insert, std::string(TUndoHistory::DefaultLimit + 1, 'a'), {0, 0}),
              Recorded::OverBudget);
    // The rest of that step would undo half an action.
    EXPECT_EQ(h.Record(TUndoKind::Insert, "b", {0, 0}), Recorded::OverBudget);
    h.EndStep();
    EXPECT_FALSE(h.CanUndo());
    EXPECT_EQ(h.Record(TUndoKind::Insert, "c", {0, 0}), Recorded::Kept);
    EXPECT_EQ(UndoTexts(h), std::vector<std::string>{"c"});
}

} // namespace
} // namespace qorvex
