/*
 * Builds race mark files and writes a pace mark over the first six bytes of one of their 96 lines.
 * RaceSlot gives the line and PaceMarkOf the mark that MarkFileContent takes. MarkFileContent
 * edits the string in place when it already is 96 CR LF lines, and otherwise rebuilds it through
 * MarkedFileContent. The line starts it can keep between calls fit only the string they were taken
 * from.
 */
#include "conversion/MarkFile.h"

#include "conversion/CommentFile.h"
#include "platform/cp932.h"
#include "platform/textfile.h"

#include <algorithm>
#include <vector>

namespace qorvex {

std::string NewMarkFileContent() {
    const std::string line = std::string(42, ' ') + "\r\n";
    std::string out;
    for (int i = 0; i < kMarkFileLines; ++i)
        out += line;
    return out;
}

std::optional<std::string> PaceMarkOf(std::string_view paceLine) {
    // The second byte of a double-byte character can have the value of 'H', 'M' or 'S', so the
    // byte's type is checked before its letter.
    if (paceLine.empty() ||
        cp932::ByteTypeAt(paceLine, paceLine.size() - 1) != cp932::ByteType::Single)
        return std::nullopt;
    switch (paceLine.back()) {
    case 'H':
        return std::string("07High");
    case 'M':
        return std::string("02Mid ");
    case 'S':
        return std::string("00Slow");
    default:
        return std::nullopt;
    }
}

std::optional<int> RaceSlot(int day, int race) {
    if (day < 1 || day > kMeetingDays || race < 1 || race > kRacesPerDay)
        return std::nullopt;
    // Day 2, race 3 gives 12 + 3 = 15; day 8, race 12 gives 96, the last line.
    return (day - 1) * kRacesPerDay + race;
}

std::string MarkedFileContent(std::string_view oldContent, int slot,
                              const std::optional<std::string>& mark) {
    std::vector<std::string> lines = SplitFileLines(oldContent);
    lines.resize(kMarkFileLines);
    if (mark) {
        std::string& line = lines[static_cast<std::size_t>(slot - 1)];
        line = *mark + (line.size() > 6 ? line.substr(6) : std::string());
    }
    return JoinFileLines(lines, lines.size());
}

namespace {

// Where each line of `content` starts, when the content is what a marking
// leaves: exactly 96 lines, each ended by CR LF. Splitting and joining it
// again gives the same bytes.
bool MarkedLineStarts(std::string_view content,
                      std::array<std::size_t, kMarkFileLines + 1>& starts) {
    std::size_t start = 0;
    for (int i = 0; i < kMarkFileLines; ++i) {
        const std::size_t lf = content.find('\n', start);
        // An LF at index 0 has no byte before it, so `lf == start` is tested before `content[lf -
        // 1]` is read.
        if (lf == std::string_view::npos || lf == start || content[lf - 1] != '\r')
            return false;
        starts[i] = start;
        start = lf + 1;
    }
    starts[kMarkFileLines] = start;
    return start == content.size();
}

} // namespace

void MarkFileContent(std::string& content, int slot, const std::optional<std::string>& mark,
                     MarkLineStarts* starts) {
    MarkLineStarts local;
    MarkLineStarts& lines = starts ? *starts : local;
    if (!lines.known && !MarkedLineStarts(content, lines.at)) {
        content = MarkedFileContent(content, slot, mark);
        lines.known = starts && MarkedLineStarts(content, lines.at);
        return;
    }
    lines.known = true;
    if (!mark)
        return;
    const std::size_t start = lines.at[slot - 1];
    const std::size_t length = lines.at[slot] - 2 - start; // without its CR LF
    // With a 2-byte line and a 6-byte mark, `cut` is 2 and the later starts move by 4; a line of
    // six bytes or more keeps its length.
    const std::size_t cut = std::min<std::size_t>(length, 6);
    content.replace(start, cut, *mark);
    // A line shorter than the mark grows; the lines after it move.
    for (std::size_t i = static_cast<std::size_t>(slot); i <= kMarkFileLines; ++i)
        lines.at[i] += mark->size() - cut;
}

} // namespace qorvex
