#pragma once
// A fresh memo folder per test, with helpers to read and write its files by
// their Shift-JIS names.

#include "conversion/ConversionRun.h"
#include "platform/nativepath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qorvex::test {

// Shift-JIS pieces of race text.
inline const std::string kNen = "\x94\x4e";                  // 年
inline const std::string kGatsu = "\x8c\x8e";                // 月
inline const std::string kNichi = "\x93\xfa";                // 日
inline const std::string kKai = "\x89\xf1";                  // 回
inline const std::string kRace = "\x82\x71";                 // Ｒ
inline const std::string kNakayama = "\x92\x86\x8e\x52";     // 中山
inline const std::string kNaka = "\x92\x86";                 // 中
inline const std::string kPace = "\x83\x79\x81\x5b\x83\x58"; // ペース

inline const std::string kKyoto = "\x8b\x9e\x93\x73";   // 京都
inline const std::string kHanshin = "\x8d\xe3\x90\x5f"; // 阪神
// The files of the worked example's meeting (2024, 1回中山).
inline const std::string kMS = "MS241\x92\x86.DAT"; // MS241中.DAT
inline const std::string kUM = "UM241\x92\x86.DAT"; // UM241中.DAT

// A race header line in the layout of the race results:
// "2024年1月06日  1回中山1日1Ｒ" by default (day-of-month and race number
// given as they stand, so one-digit numbers exercise the normalisation).
inline std::string HeaderLine(const std::string& course = kNakayama, const std::string& day = "1",
                              const std::string& race = "1", const std::string& year = "2024",
                              const std::string& meeting = "1") {
    return year + kNen + "1" + kGatsu + "06" + kNichi + "  " + meeting + kKai + course + day +
           kNichi + race + kRace;
}

// A horse line: order at bytes 1-2, horse number at 4-5, `mark` at byte 6,
// the early three-furlong figure at bytes 50-53.
inline std::string HorseLine(const std::string& order, const std::string& number,
                             const std::string& figure, char mark = ' ') {
    std::string line = order + " " + number + mark;
    line += "\x83\x54\x83\x4e\x83\x89"; // サクラ
    line.resize(49, ' ');
    return line + figure + " 37.2 482";
}

inline std::string PaceLine(const std::string& letter) {
    return kPace + " 12.2-10.9-11.6-12.3 " + letter;
}

inline std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// The horse comment record of the worked example's meeting (中山, year 24,
// meeting 1, day 1, race 01) for a horse number and figure.
inline std::string Record(const std::string& horse, const std::string& figure,
                          const std::string& race = "01", const std::string& day = "1") {
    return "06241" + day + race + horse + "1" + figure + Blanks(56);
}

inline std::string BlankMarkFile() {
    std::string out;
    for (int i = 0; i < 96; ++i)
        out += Blanks(42) + "\r\n";
    return out;
}

// `content` with line `k` (1-based, CR LF lines) starting with `mark`.
inline std::string WithMark(std::string content, int k, const std::string& mark) {
    const std::size_t at = static_cast<std::size_t>(k - 1) * 44;
    content.replace(at, mark.size(), mark);
    return content;
}

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\r\n";
    return out;
}

// A file operation hook for the life of a scope (textfile_testing).
struct HookGuard {
    explicit HookGuard(textfile_testing::Hook hook) { textfile_testing::SetHook(std::move(hook)); }
    ~HookGuard() { textfile_testing::SetHook(nullptr); }
    HookGuard(const HookGuard&) = delete;
    HookGuard& operator=(const HookGuard&) = delete;
};

class MemoFolder {
public:
    MemoFolder() {
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root_ = std::filesystem::temp_directory_path() /
                ("qorvex-conv-" + std::to_string(stamp) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
    }
    MemoFolder(const MemoFolder&) = delete;
    MemoFolder& operator=(const MemoFolder&) = delete;
    ~MemoFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

    const std::filesystem::path& Root() const { return root_; }
    // The folder as the user types it (CP932, no final separator).
    std::string Text() const { return Cp932FromPath(root_); }
    // Run options writing into this folder.
    RunOptions Options(bool horseRecords = true, bool paceMarks = true) const {
        return {CompleteFolderPath(Text()), horseRecords, paceMarks};
    }
    std::filesystem::path PathOf(const std::string& cp932Name) const {
        return root_ / NativePath(cp932Name);
    }
    bool Exists(const std::string& cp932Name) const {
        return std::filesystem::exists(PathOf(cp932Name));
    }
    std::string Read(const std::string& cp932Name) const {
        std::ifstream in(PathOf(cp932Name), std::ios::binary);
        EXPECT_TRUE(in) << "missing file";
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void Write(const std::string& cp932Name, const std::string& bytes) const {
        std::ofstream out(PathOf(cp932Name), std::ios::binary);
        out << bytes;
    }
    // Names of the files in the folder, as CP932.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(root_))
            names.push_back(Cp932FromPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path root_;
};

} // namespace qorvex::test
