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
bool MarkedLineStarts(std::string_view content, std::size_t (&starts)[kMarkFileLines + 1]) {
    std::size_t start = 0;
    for (int i = 0; i < kMarkFileLines; ++i) {
        const std::size_t lf = content.find('\n', start);
        if (lf == std::string_view::npos || lf == start || content[lf - 1] != '\r')
            return false;
        starts[i] = start;
        start = lf + 1;
    }
    starts[kMarkFileLines] = start;
    return start == content.size();
}

} // namespace

void MarkFileContent(std::string& content, int slot, const std::optional<std::string>& mark) {
    std::size_t starts[kMarkFileLines + 1];
    if (!MarkedLineStarts(content, starts)) {
        content = MarkedFileContent(content, slot, mark);
        return;
    }
    if (!mark)
        return;
    const std::size_t start = starts[slot - 1];
    const std::size_t length = starts[slot] - 2 - start; // without its CR LF
    content.replace(start, std::min<std::size_t>(length, 6), *mark);
}

} // namespace qorvex
