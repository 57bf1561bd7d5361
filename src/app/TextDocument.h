#pragma once
// The editor's text as a file. Text opened from a file (or saved to one)
// belongs to it and is saved back on Ctrl+S; text that belongs to no file is
// the paste buffer of everyday use, kept beside Com.ini while the program is
// closed so that nothing is lost by closing the window.

#include "editor/KelEdit.h"
#include "platform/inifile.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::app {

// Which file the text belongs to, and whether it differs from that file.
class TextDocument {
public:
    const std::optional<std::filesystem::path>& File() const { return file_; }
    // The text differs from its file; text of no file never does.
    bool Dirty() const { return file_ && dirty_; }
    // The text changed. True when that changed Dirty().
    bool Changed();
    // The text is now that of `file`, as read or as written.
    void BelongsTo(const std::filesystem::path& file);
    // The text belongs to no file.
    void Detach();

private:
    std::optional<std::filesystem::path> file_;
    bool dirty_ = false;
};

// The whole text as it goes into a file: Shift-JIS with CR LF line breaks,
// without the end-of-text terminator. The pieces are the line store's
// blocks where they lie, valid until the text changes; the bytes are the
// pieces one after another.
std::vector<std::string_view> EditorFilePieces(const TKelEdit& editor);
std::string EditorFileBytes(const TKelEdit& editor);

// Writes the text to `file` through a flushed temporary file renamed over
// it: a save that fails leaves the old file as it was. Throws FileError.
void SaveEditorText(const TKelEdit& editor, const std::filesystem::path& file);

// ---- The kept text --------------------------------------------------------

inline constexpr std::string_view kKeptTextFileName = "KeptText.txt";
inline constexpr std::string_view kKeptTextSection = "KeptText";
inline constexpr std::string_view kKeptLineKey = "Line";
inline constexpr std::string_view kKeptOffsetKey = "Offset";

// Beside the settings file.
std::filesystem::path KeptTextPath(const std::filesystem::path& settingsPath);

// Keeps the text for the next start; an empty text leaves nothing to bring
// back. True when a text was kept. Throws FileError.
bool KeepText(const TKelEdit& editor, const std::filesystem::path& keptPath);
// Where the kept text's caret stands, for RestoreCaret.
void StoreKeptCaret(IniFile& settings, LogicalPos caret);

// Where the kept text's caret stood.
LogicalPos KeptCaret(const IniFile& settings);

// Puts the caret where it stood, as far as the text still reaches.
void RestoreCaret(TKelEdit& editor, LogicalPos at);

} // namespace qorvex::app
