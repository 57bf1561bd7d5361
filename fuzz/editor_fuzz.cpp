// The editor over arbitrary operation sequences with arbitrary bytes: every
// row invariant holds after every step (test::CheckRows), and undoing
// everything restores the text byte for byte unless the undo budget ran out.
#include "FuzzCheck.h"
#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace qorvex;
using fuzz::Check;

namespace {

// Reads the fuzz data as a stream that never runs past its end: missing bytes read as 0 and long
// strings come back shorter, so inputs of any length form a usable sequence of operations.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::string Bytes(std::size_t n) {
        // The inner minimum keeps the subtraction from wrapping around. With 10 bytes and position
        // 8, a request for 5 returns 2.
        n = std::min(n, size_ - std::min(pos_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Sets the clipboard first, so the pasted text does not depend on an earlier cut or copy.
void Paste(test::HeadlessEditor& e, const std::string& text) {
    e.host.clipboard = text;
    e.ed.PasteFromClipboard();
}

std::string Escaped(const std::string& s) {
    std::string out;
    // Taken as unsigned, so byte 0x82 prints as "\x82" without sign extension, and line breaks in
    // the text cannot split a trace line.
    for (unsigned char c : s) {
        char buf[8];
        if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else {
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    test::HeadlessEditor e;
    TKelEdit& ed = e.ed;
    // One byte sets the layout: the low two bits switch the wrap modes and the upper six give a
    // column from 4 to 67. For example, 0x2B gives column 14 with both modes on.
    const std::uint8_t mode = in.Byte();
    ed.SetColumn(4 + (mode >> 2) % 80);
    ed.SetAutoWrap(mode & 2);
    ed.SetWordWrap(mode & 1);
    // The starting text comes in the way outside text does: pasted.
    Paste(e, in.Bytes(in.Byte() * 4u));
    // The first paste must not be undoable, or the undo loop at the end would go back beyond the
    // text saved in `original`.
    ed.ClearUndo();
    ed.Doc().FModified = false;
    Check(test::CheckRows(ed), "rows after the first paste");
    const std::string original = test::PlainText(ed);

    int steps = 0;
    // The limit of 200 steps bounds the time of one input, as the rows are checked after each
    // step.
    while (!in.Empty() && steps++ < 200) {
        const std::uint8_t op = in.Byte();
        switch (op % 20) {
        case 0:
            ed.HandleChar(in.Byte());
            break;
        case 1:
            ed.InsertLineBreak();
            break;
        case 2:
            ed.BackspaceChar();
            break;
        case 3:
            ed.DeleteChar();
            break;
        case 4:
            ed.Undo();
            break;
        case 5:
            // Bit 0x20 selects a variant independently of the remainder: 5 and 45 both arrive
            // here, but only 45 has the bit set.
            ed.MoveRight(op & 0x20);
            break;
        case 6:
            ed.MoveLeft(op & 0x20);
            break;
        case 7:
            ed.MoveUpDown((op & 0x20) ? 1 : -1);
            break;
        case 8: {
            // Column and row are read in separate statements to fix their order in the input. The
            // column may lie far beyond the row's text and the row may equal the line count; the
            // added 1 also avoids a remainder by zero.
            const std::int32_t col = in.Byte();
            const std::int32_t row = in.Byte() % (ed.Doc().Lines.Count() + 1);
            ed.MoveCaretTo({row, col}, true);
            break;
        }
        case 9:
            Paste(e, in.Bytes(in.Byte()));
            break;
        case 10:
            ed.CutToClipboard();
            break;
        case 11:
            ed.CopyToClipboard();
            break;
        case 12:
            ed.DeleteWordRight();
            break;
        case 13:
            ed.DeleteWordLeft();
            break;
        case 14:
            ed.InsertTab();
            break;
        case 15:
            ed.SelectAll();
            break;
        case 16:
            ed.MoveLineEnd();
            break;
        case 17:
            ed.MoveTextEnd();
            break;
        case 18:
            ed.HandleKeyDown(in.Byte());
            break;
        case 19:
            ed.ChangeWrapMode(!ed.Doc().FWordWrap);
            break;
        }
        // QORVEX_FUZZ_TRACE=1 lists the steps when a saved input is replayed.
        if (std::getenv("QORVEX_FUZZ_TRACE"))
            std::fprintf(stderr, "op %d undo %zu caret %d,%d text %s\n", op % 20,
                         ed.History().Records().size(), ed.Doc().FCaret.Col, ed.Doc().FCaret.Row,
                         Escaped(test::PlainText(ed)).c_str());
        // Checking here rather than once at the end lets the message name the operation that broke
        // the rows.
        const auto rows = test::CheckRows(ed);
        Check(rows, "step " + std::to_string(steps) + " (operation " + std::to_string(op % 20) +
                        "): " + rows.message());
    }
    // Once history has been dropped, the original text can no longer be reached, so the comparison
    // is skipped.
    if (ed.History().Lost())
        return 0;
    // The guard allows one call more than there are records, so three records get at most four
    // calls. An Undo that removes nothing then fails the check below instead of looping forever.
    for (std::size_t guard = ed.History().Records().size() + 1;
         !ed.History().Records().empty() && guard > 0; --guard)
        ed.Undo();
    Check(ed.History().Records().empty(), "undo makes no progress");
    if (std::getenv("QORVEX_FUZZ_TRACE"))
        std::fprintf(stderr, "after undo: %s\n", Escaped(test::PlainText(ed)).c_str());
    Check(test::PlainText(ed) == original, "undoing everything does not restore the text");
    return 0;
}
