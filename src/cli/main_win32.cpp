// qorvex-convert on Windows: arguments come from the wide command line (any
// file name, whatever the system code page), standard input is read as
// bytes, and messages reach a console as Unicode, in the language of the
// user's interface.
#include "cli/ConvertCommand.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

std::string Utf8(const wchar_t* wide) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, out.data(), n, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(n - 1));
    return out;
}

// UTF-8 text to a console as UTF-16; to a file or pipe as Shift-JIS bytes,
// what a Japanese Windows program reading it expects.
void Emit(DWORD which, FILE* stream, const std::string& utf8) {
    if (utf8.empty())
        return;
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    HANDLE h = GetStdHandle(which);
    DWORD mode = 0;
    if (h != INVALID_HANDLE_VALUE && GetConsoleMode(h, &mode)) {
        DWORD written = 0;
        WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
        return;
    }
    constexpr UINT kShiftJis = 932;
    const int m = WideCharToMultiByte(kShiftJis, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(m), '\0');
    WideCharToMultiByte(kShiftJis, 0, wide.data(), n, bytes.data(), m, nullptr, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), stream);
    std::fflush(stream);
}

qorvex::Language UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? qorvex::Language::Japanese
                                                                      : qorvex::Language::English;
}

} // namespace

int main() {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> args;
    for (int i = 1; argv && i < argc; ++i)
        args.push_back(Utf8(argv[i]));
    if (argv)
        LocalFree(argv);

    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    std::ostringstream out;
    std::ostringstream err;
    const int status = qorvex::RunConvertCommand(args, std::cin, out, err, UserLanguage());
    Emit(STD_OUTPUT_HANDLE, stdout, out.str());
    Emit(STD_ERROR_HANDLE, stderr, err.str());
    return status;
}
