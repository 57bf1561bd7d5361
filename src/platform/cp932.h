#pragma once
// Code page 932 (Shift-JIS, Microsoft's mapping): byte classification and
// conversion at the operating system boundary. Everything inside Qorvex is
// CP932 bytes in std::string; only the OS edges see UTF-16 or UTF-8.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorvex::cp932 {

// First byte of a double-byte character: 0x81-0x9F and 0xE0-0xFC.
constexpr bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsLeadByte(char c) {
    return IsLeadByte(static_cast<unsigned char>(c));
}

// Whether the byte at `index` and the one after it form a double-byte
// character. A lead byte followed by CR, LF, NUL or nothing has no trail:
// it counts as a single-byte character, so a stray lead byte at the end of
// a line can never swallow the line break or a terminator.
constexpr bool PairsAt(std::string_view text, std::size_t index) {
    if (index + 1 >= text.size() || !IsLeadByte(text[index]))
        return false;
    const char next = text[index + 1];
    return next != '\r' && next != '\n' && next != '\0';
}

enum class ByteType { Single, Lead, Trail };

// The type of the byte at `index`, judged by walking the string from its
// start (a trail byte can look like a lead byte, so position matters). An
// index at or past the end is reported as Single, and so is a lead byte
// without a trail (see PairsAt).
ByteType ByteTypeAt(std::string_view text, std::size_t index);

// True when the byte at `index` starts a double-byte character.
inline bool IsLeadAt(std::string_view text, std::size_t index) {
    return ByteTypeAt(text, index) == ByteType::Lead;
}

// Bytes of the character that starts at `index` (1 or 2; 0 past the end),
// assuming `index` is a character boundary.
std::size_t CharLengthAt(std::string_view text, std::size_t index);

// Bytes or characters that have no counterpart in the other encoding.
class ConversionError : public std::runtime_error {
public:
    ConversionError(const std::string& what, std::size_t offset)
        : std::runtime_error(what), offset_(offset) {}
    // Offset of the first offending unit in the input (bytes or code units).
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// CP932 <-> UTF-16 (code page 932 named explicitly on Windows, iconv "CP932"
// elsewhere). Throw ConversionError for input that does not convert.
std::u16string ToUtf16(std::string_view cp932);
std::string FromUtf16(std::u16string_view utf16);

// CP932 <-> UTF-8, through UTF-16.
std::string ToUtf8(std::string_view cp932);
std::string FromUtf8(std::string_view utf8);

// Whether the bytes form valid UTF-8 (used to tell pasted UTF-8 from Shift-JIS).
bool IsValidUtf8(std::string_view bytes);
// Whether the bytes are plain 7-bit ASCII (identical in both encodings).
bool IsAscii(std::string_view bytes);

} // namespace qorvex::cp932
