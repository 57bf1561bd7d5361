#include "app/TextDocument.h"

#include "linestore/RowFormat.h"
#include "platform/cp932.h"
#include "platform/textfile.h"

#include <algorithm>
#include <system_error>

namespace qorvex::app {

bool TextDocument::Changed() {
    const bool was = Dirty();
    dirty_ = true;
    return was != Dirty();
}

void TextDocument::BelongsTo(const std::filesystem::path& file) {
    file_ = file;
    dirty_ = false;
}

void TextDocument::Detach() {
    file_.reset();
    dirty_ = false;
}

std::vector<std::string_view> EditorFilePieces(const TKelEdit& editor) {
    // The store's blocks hold their rows back to back, CR LF included: the
    // text is their bytes one block after another, with no walk over rows.
    const TKelStrings& lines = editor.Doc().Lines;
    const std::int32_t count = lines.Count();
    std::vector<std::string_view> pieces;
    for (std::int32_t row = 0; row < count;) {
        const TKelStrings::Chunk chunk = lines.ChunkOfRow(row);
        pieces.push_back(chunk.Bytes);
        row = chunk.FirstRow + chunk.RowCount();
    }
    // Only the end of the text is no byte of it; the last row holds it whole.
    if (!pieces.empty() && pieces.back().ends_with(FinalRowEnd))
        pieces.back().remove_suffix(FinalRowEnd.size());
    return pieces;
}

std::string EditorFileBytes(const TKelEdit& editor) {
    return JoinedPieces(EditorFilePieces(editor));
}

void SaveEditorText(const TKelEdit& editor, const std::filesystem::path& file) {
    // Block by block from the editor's store into the temporary file: a
    // large text is never copied whole on its way to the disk.
    ReplaceNativeFile(file, EditorFilePieces(editor));
}

std::filesystem::path KeptTextPath(const std::filesystem::path& settingsPath) {
    return settingsPath.parent_path() / std::filesystem::path(kKeptTextFileName);
}

bool KeepText(const TKelEdit& editor, const std::filesystem::path& keptPath) {
    const std::vector<std::string_view> pieces = EditorFilePieces(editor);
    if (std::all_of(pieces.begin(), pieces.end(), [](std::string_view p) { return p.empty(); })) {
        std::error_code ignored;
        std::filesystem::remove(keptPath, ignored);
        return false;
    }
    ReplaceNativeFile(keptPath, pieces);
    return true;
}

void StoreKeptCaret(IniFile& settings, LogicalPos caret) {
    settings.WriteInteger(kKeptTextSection, kKeptLineKey, caret.Line);
    settings.WriteInteger(kKeptTextSection, kKeptOffsetKey, caret.Offset);
}

LogicalPos KeptCaret(const IniFile& settings) {
    return {std::max(0, settings.ReadInteger(kKeptTextSection, kKeptLineKey, 0)),
            std::max(0, settings.ReadInteger(kKeptTextSection, kKeptOffsetKey, 0))};
}

void RestoreCaret(TKelEdit& editor, LogicalPos at) {
    // The main window's editor does not wrap: a logical line is a row. The
    // caret goes no further than the line's end and never inside a character.
    const std::int32_t row = std::clamp(at.Line, 0, editor.Doc().Lines.Count() - 1);
    const std::string_view text = editor.Doc().Lines.Get(row);
    const std::size_t length = text.size() - std::min(text.size(), HardRowEnd.size());
    std::size_t col = 0;
    while (col < length && col < static_cast<std::size_t>(at.Offset)) {
        const std::size_t width = cp932::IsLeadByte(text[col]) && col + 1 < length ? 2 : 1;
        if (col + width > static_cast<std::size_t>(at.Offset))
            break;
        col += width;
    }
    editor.MoveCaretTo({row, static_cast<std::int32_t>(col)}, true);
}

} // namespace qorvex::app
