#include "app/Messages.h"

#include "platform/cp932.h"

namespace qorvex::app::messages {
namespace {

std::string Sjis(const std::string& utf8) {
    return cp932::FromUtf8(utf8);
}

// 1234567 as "1,234,567", appended to `out`; made on every caret move, so
// without a string of its own.
void AppendGrouped(std::string& out, std::int32_t n) {
    char digits[16];
    int count = 0;
    auto rest = static_cast<std::uint32_t>(n < 0 ? -static_cast<std::int64_t>(n) : n);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (n < 0)
        out += '-';
    for (int i = count - 1; i >= 0; --i) {
        out += digits[i];
        if (i > 0 && i % 3 == 0)
            out += ',';
    }
}

} // namespace

// ---- Files dropped on the editor or named at start, refused -------------

std::string FileNotText() {
    return Sjis("テキストファイルではないため読み込めません。");
}

std::string FileTooLarge() {
    return Sjis("ファイルが大きすぎるため読み込めません。");
}

std::string FileCannotBeRead() {
    return Sjis("ファイルを読み込めません。");
}

std::string FileHasNoShiftJisForm() {
    return Sjis("Shift-JIS で表せない文字があるため読み込めません。");
}

// ---- Folder dialog -------------------------------------------------------

std::string FolderNotRepresentable() {
    return Sjis("このフォルダの名前には Shift-JIS で表せない文字があるため、"
                "メモデータフォルダに選べません。別のフォルダを選んでください。");
}

// ---- Status bar ----------------------------------------------------------

// Made on every caret move: the words are converted once, the numbers
// are ASCII and need no conversion.
std::string StatusCaret(std::int32_t line, std::int32_t column) {
    static const std::string lineWord = Sjis("行 ");
    static const std::string columnWord = Sjis("  列 ");
    std::string text;
    text.reserve(40);
    text += lineWord;
    AppendGrouped(text, line);
    text += columnWord;
    AppendGrouped(text, column);
    return text;
}

std::string StatusLineCount(std::int32_t lines) {
    static const std::string all = Sjis("全 ");
    static const std::string linesWord = Sjis(" 行");
    std::string text = all;
    AppendGrouped(text, lines);
    text += linesWord;
    return text;
}

std::string StatusInsertMode(bool insert) {
    static const std::string insertWord = Sjis("挿入");
    static const std::string overwriteWord = Sjis("上書");
    return insert ? insertWord : overwriteWord;
}

} // namespace qorvex::app::messages
