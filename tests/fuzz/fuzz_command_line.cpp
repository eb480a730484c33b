// The command line, one argument per line of the input.
#include <sstream>
#include <vector>

#include "app/command_line.hpp"
#include "tests/fuzz/fuzz_world.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::istringstream lines(sb::fuzz::textOf(data, size));
    for (std::string line; std::getline(lines, line);) args.push_back(line);
    (void)sb::app::parseCommandLine(args);
    return 0;
}
