// The conversion over arbitrary race text into a memo folder whose files of
// two meetings are filled beforehand, with one file operation failing (as an
// error the run reports, or as a process dying there and every later one
// failing): no earlier line is lost, the race mark file keeps 96 lines, no
// temporary file is left after a reported error, and the next run clears
// what a dead one left behind.
#include "FuzzCheck.h"
#include "conversion/ConversionRun.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

using namespace qorvex;
using fuzz::Check;
using textfile_testing::FileOp;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qorvex-fuzz-memo-" + std::to_string(::getpid()));
    return dir;
}

// The meetings of examples/race-sample.txt: 中山 and 京都 of 2024's first.
const std::string kMeetings[] = {"241\x92\x86.DAT", "241\x8b\x9e.DAT"};
const std::string kOldComments = "OLD 1\r\nOLD 2 \x81\r\nOLD 3\r\n";

std::string OldMarks() {
    std::string out;
    for (int i = 0; i < 96; ++i) {
        std::string line = "      line " + std::to_string(i + 1);
        line.resize(42, '.');
        out += line + "\r\n";
    }
    return out;
}

std::string Read(const std::string& name) {
    std::ifstream in(Folder() / NativePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Prepare() {
    std::error_code ec;
    std::filesystem::remove_all(Folder(), ec);
    std::filesystem::create_directories(Folder());
    for (const std::string& m : kMeetings) {
        std::ofstream(Folder() / NativePath("MS" + m), std::ios::binary) << kOldComments;
        std::ofstream(Folder() / NativePath("UM" + m), std::ios::binary) << OldMarks();
    }
}

void ExpectNothingLost(const char* when) {
    const std::string old = OldMarks();
    for (const std::string& m : kMeetings) {
        const std::string comments = Read("MS" + m);
        const std::size_t at = comments.find(kOldComments);
        Check(at != std::string::npos && (at == 0 || comments[at - 1] == '\n'),
              std::string(when) + ": earlier horse comment lines lost");
        const std::vector<std::string> lines = SplitFileLines(Read("UM" + m));
        Check(lines.size() == 96, std::string(when) + ": the race mark file lost its 96 lines");
        for (std::size_t i = 0; i < 96; ++i)
            Check(lines[i].size() >= 6 && lines[i].substr(6) == old.substr(i * 44 + 6, 36),
                  std::string(when) + ": a race mark line changed behind its mark");
    }
}

bool TemporaryLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        if (entry.path().filename().string().ends_with(".qorvex-tmp"))
            return true;
    return false;
}

struct Outcome {
    bool failed;
    int races;
};

Outcome Run(const std::vector<std::string>& lines, int failAt, bool dies, bool furlong, bool pace) {
    int seen = 0;
    textfile_testing::SetHook([&](FileOp op, const std::string& path) {
        ++seen;
        if (seen == failAt || (dies && failAt > 0 && seen > failAt))
            throw FileError(FileOperation::Write, path,
                            std::string("injected failure of ") + textfile_testing::OpName(op));
    });
    ConversionRun run;
    bool failed = false;
    int races = 0;
    try {
        races = run.Exec({CompleteFolderPath(Cp932FromPath(Folder())), furlong, pace},
                         VectorLineSource(lines))
                    .races;
    } catch (const std::runtime_error&) {
        // RunError while planning, CommitError while writing.
        failed = true;
    }
    textfile_testing::SetHook(nullptr);
    return {failed, races};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const int failAt = data[0] % 64;
    const bool dies = data[1] & 1;
    const bool furlong = !(data[1] & 2);
    const bool pace = !(data[1] & 4);
    std::vector<std::string> lines;
    for (const std::string& line :
         SplitFileLines(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2)))
        lines.push_back(line);

    Prepare();
    const bool failed = Run(lines, failAt, dies, furlong, pace).failed;
    ExpectNothingLost("after the run");
    if (failed && !dies)
        Check(!TemporaryLeft(), "a temporary file left after a reported error");
    // The next run, without failures, clears what a dead run left behind.
    if (dies) {
        const Outcome next = Run(lines, 0, false, furlong, pace);
        ExpectNothingLost("after the next run");
        if (next.races > 0)
            Check(!TemporaryLeft(), "a stale temporary file survived the next run");
    }
    return 0;
}
