#include "app/FileText.h"

#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textbytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qorvex::app {

namespace {

// "テキストファイルではないため読み込めません。"
constexpr char kNotText[] = "\x83"
                            "e\x83L\x83X\x83g\x83t\x83@\x83"
                            "C\x83\x8B\x82\xC5\x82\xCD\x82\xC8\x82\xA2\x82\xBD"
                            "\x82\xDF\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
                            "B";
// "ファイルが大きすぎるため読み込めません。"
constexpr char kTooLarge[] =
    "\x83t\x83@\x83"
    "C\x83\x8B\x82\xAA\x91\xE5\x82\xAB\x82\xB7\x82\xAC\x82\xE9\x82\xBD\x82\xDF"
    "\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";
// "ファイルを読み込めません。"
constexpr char kCannotRead[] = "\x83t\x83@\x83"
                               "C\x83\x8B\x82\xF0\x93\xC7\x82\xDD\x8D\x9E\x82"
                               "\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
                               "B";
// "Shift-JIS で表せない文字があるため読み込めません。"
constexpr char kNoShiftJisForm[] =
    "Shift-JIS \x82\xC5\x95\x5C\x82\xB9\x82\xC8\x82\xA2\x95\xB6\x8E\x9A\x82\xAA\x82\xA0\x82\xE9"
    "\x82\xBD\x82\xDF\x93\xC7\x82\xDD\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1\x81"
    "B";

FileText Refused(const char* reason, const std::filesystem::path& file) {
    return {{}, std::string(reason) + "\n" + Cp932NameOf(file)};
}

} // namespace

FileText ReadTextFiles(const std::vector<std::filesystem::path>& files,
                       const FileTextLimits& limits) {
    FileText result;
    std::uintmax_t breaks = 0;
    for (const std::filesystem::path& file : files) {
        std::error_code ec;
        const std::uintmax_t size = std::filesystem::file_size(file, ec);
        if (ec)
            return Refused(kCannotRead, file);
        // Checked before reading, so a huge file is never loaded.
        if (size > limits.bytes || result.text.size() + size > limits.bytes)
            return Refused(kTooLarge, file);
        // One read into a buffer of the file's size; a file that changed
        // size meanwhile is read to its end all the same.
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Refused(kCannotRead, file);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad())
            return Refused(kCannotRead, file);
        if (in)
            bytes.append(std::istreambuf_iterator<char>(in), {});
        std::string text;
        try {
            text = ShiftJisFromTextBytes(std::move(bytes));
        } catch (const NotTextError&) {
            return Refused(kNotText, file);
        } catch (const cp932::ConversionError&) {
            return Refused(kNoShiftJisForm, file);
        }
        breaks += static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));
        if (breaks > limits.lineBreaks)
            return Refused(kTooLarge, file);
        if (result.text.empty())
            result.text = std::move(text);
        else
            result.text += text;
    }
    return result;
}

} // namespace qorvex::app
