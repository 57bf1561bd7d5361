#pragma once
// Files as the window tests look at them: read whole, a memo folder by its
// native names, the sample race text, texts for the clipboard, and what
// the conversion engine writes for a text.

#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "support/MainWindowTest.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace qorvex::test {

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample race text (Shift-JIS, CR LF).
inline std::string SampleText() {
    return ReadBytes(HostPath("QORVEX_SOURCE_DIR") / "examples" / "race-sample.txt");
}

// CP932 text as the clipboard's UTF-16.
inline std::wstring WideOf(const std::string& cp932Text) {
    const std::u16string wide = cp932::ToUtf16(cp932Text);
    return std::wstring(wide.begin(), wide.end());
}

using FolderContent = std::map<std::wstring, std::string>;

inline FolderContent FilesIn(const std::filesystem::path& folder) {
    FolderContent files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().wstring()] = ReadBytes(entry.path());
    return files;
}

// The lines of a CR LF text, as the editor holds them.
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The memo files the conversion engine itself writes for the text into
// `folder`, which starts as a copy of `startFrom` when one is given.
inline FolderContent ExpectedMemoFiles(const std::string& text, const std::filesystem::path& folder,
                                       const std::filesystem::path* startFrom = nullptr) {
    if (startFrom)
        std::filesystem::copy(*startFrom, folder);
    std::filesystem::create_directories(folder);
    ConversionRun run;
    run.Exec({CompleteFolderPath(Cp932FromPath(folder))}, VectorLineSource(CrLfLines(text)));
    return FilesIn(folder);
}

} // namespace qorvex::test
