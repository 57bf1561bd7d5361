#include "app/Messages.h"

#include "platform/cp932.h"

namespace qorvex::app::messages {
namespace {

std::string Sjis(const std::string& utf8) {
    return cp932::FromUtf8(utf8);
}

// 1234567 as "1,234,567".
std::string Grouped(std::int32_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > (n < 0 ? 1 : 0); at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

// ---- Status bar ----------------------------------------------------------

std::string StatusCaret(std::int32_t line, std::int32_t column) {
    return Sjis("行 " + Grouped(line) + "  列 " + Grouped(column));
}

std::string StatusLineCount(std::int32_t lines) {
    return Sjis("全 " + Grouped(lines) + " 行");
}

std::string StatusInsertMode(bool insert) {
    return Sjis(insert ? "挿入" : "上書");
}

} // namespace qorvex::app::messages
