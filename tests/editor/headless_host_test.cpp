// The headless host's own rules, which every pixel expectation relies on.

#include "support/HeadlessHost.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

TEST(HeadlessHost, WidthsFollowTheCharacterBytes) {
    EXPECT_EQ(HeadlessHost::Width(""), 0);
    EXPECT_EQ(HeadlessHost::Width("abc"), 18);
    EXPECT_EQ(HeadlessHost::Width("\x82\xa0" /* あ */), 12);
    EXPECT_EQ(HeadlessHost::Width("\xb1" /* ｱ */), 6);
    // A trail byte in the ASCII range belongs to its character.
    EXPECT_EQ(HeadlessHost::Width("\x83\x5c" /* ソ */ "a"), 18);
    // A lead byte without its trail counts as one byte.
    EXPECT_EQ(HeadlessHost::Width("a\x82"), 12);
}

TEST(HeadlessHost, CaretIsCreatedHiddenAndCountsHides) {
    HeadlessHost host;
    host.ShowCaret();
    EXPECT_FALSE(host.CaretVisible());
    host.CreateCaret(2, 12);
    EXPECT_FALSE(host.CaretVisible());
    host.ShowCaret();
    EXPECT_TRUE(host.CaretVisible());
    host.HideCaret();
    host.HideCaret();
    host.ShowCaret();
    EXPECT_FALSE(host.CaretVisible());
    host.ShowCaret();
    EXPECT_TRUE(host.CaretVisible());
    host.DestroyCaret();
    EXPECT_FALSE(host.CaretVisible());
}

TEST(HeadlessHost, ClipboardSwitchesMakeReadingAndWritingFail) {
    HeadlessHost host;
    EXPECT_FALSE(host.ClipboardHasText());
    EXPECT_EQ(host.WriteClipboardText("abc"), TClipboardResult::Ok);
    EXPECT_EQ(host.ReadClipboardText(), "abc");
    host.clipboardWriteResult = TClipboardResult::BlockFailed;
    EXPECT_EQ(host.WriteClipboardText("xyz"), TClipboardResult::BlockFailed);
    EXPECT_EQ(host.clipboard, "abc");
    host.clipboardReadFails = true;
    EXPECT_FALSE(host.ClipboardHasText());
    EXPECT_EQ(host.ReadClipboardText(), std::nullopt);
}

TEST(HeadlessHost, TimerTicksOnlyWhileRunning) {
    HeadlessHost host;
    int ticks = 0;
    host.StartTimer(40, [&] { ++ticks; });
    host.FireTimer();
    host.FireTimer();
    host.StopTimer();
    host.FireTimer();
    EXPECT_EQ(ticks, 2);
}

} // namespace
} // namespace qorvex::test
