#include "app/FileText.h"

#include "app/Messages.h"

#include "platform/nativepath.h"
#include "platform/textbytes.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qorvex::app {

namespace {

FileText Refused(const std::string& reason, const std::filesystem::path& file, int line = 0) {
    std::string message = reason;
    message += '\n';
    message += Cp932NameOf(file);
    if (line > 0) {
        message += '\n';
        message += messages::AtLine(line);
    }
    return {{}, std::move(message)};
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
            return Refused(messages::FileCannotBeRead(), file);
        // Checked before reading, so a huge file is never loaded.
        if (size > limits.bytes || result.text.size() + size > limits.bytes)
            return Refused(messages::FileTooLarge(), file);
        // One read into a buffer of the file's size; a file that changed
        // size meanwhile is read to its end all the same.
        std::ifstream in(file, std::ios::binary);
        if (!in)
            return Refused(messages::FileCannotBeRead(), file);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (in.bad())
            return Refused(messages::FileCannotBeRead(), file);
        if (in)
            bytes.append(std::istreambuf_iterator<char>(in), {});
        std::string text;
        try {
            text = ShiftJisFromTextBytes(std::move(bytes));
        } catch (const OutsideTextError& e) {
            return Refused(e.GetKind() == OutsideTextError::Kind::NotText
                               ? messages::FileNotText()
                               : messages::FileHasNoShiftJisForm(),
                           file, e.Line());
        }
        breaks += static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));
        if (breaks > limits.lineBreaks)
            return Refused(messages::FileTooLarge(), file);
        if (result.text.empty())
            result.text = std::move(text);
        else
            result.text += text;
    }
    return result;
}

} // namespace qorvex::app
