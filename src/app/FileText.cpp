#include "app/FileText.h"

#include "app/Messages.h"

#include "platform/nativepath.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"

#include <algorithm>
#include <new>
#include <optional>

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

// Adds one file's text to `result`; a refusal when it cannot.
std::optional<FileText> AddFile(FileText& result, std::uintmax_t& breaks,
                                const std::filesystem::path& file, const FileTextLimits& limits) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return Refused(messages::FileCannotBeRead(), file);
    // Checked before reading, so a huge file is never loaded; a file whose
    // size cannot be had is read, and the reading says why.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && (size > limits.bytes || result.text.size() + size > limits.bytes))
        return Refused(messages::FileTooLarge(), file);
    std::string bytes;
    try {
        bytes = ReadNativeFileBytes(file);
    } catch (const FileError& e) {
        return FileText{{}, messages::FileFailed(e)};
    }
    // It may have grown since.
    if (result.text.size() + bytes.size() > limits.bytes)
        return Refused(messages::FileTooLarge(), file);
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
    return std::nullopt;
}

} // namespace

FileText ReadTextFiles(const std::vector<std::filesystem::path>& files,
                       const FileTextLimits& limits) {
    FileText result;
    std::uintmax_t breaks = 0;
    for (const std::filesystem::path& file : files) {
        try {
            if (std::optional<FileText> refused = AddFile(result, breaks, file, limits))
                return std::move(*refused);
        } catch (const std::bad_alloc&) {
            return Refused(messages::FileNeedsMoreMemory(), file);
        }
    }
    return result;
}

} // namespace qorvex::app
