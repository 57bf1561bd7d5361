// qorvex-convert on POSIX systems: arguments and messages are UTF-8.
#include "cli/ConvertCommand.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::ios::sync_with_stdio(false);
    return qorvex::RunConvertCommand(args, std::cin, std::cout, std::cerr);
}
