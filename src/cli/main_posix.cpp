// qorvex-convert on POSIX systems: arguments and messages are UTF-8, the
// language that of the locale.
#include "cli/ConvertCommand.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::ios::sync_with_stdio(false);
    const qorvex::Language language = qorvex::LanguageFromLocale(
        std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    return qorvex::RunConvertCommand(args, std::cin, std::cout, std::cerr, language);
}
