// quillmere-library: the command-line tool that builds and inspects image libraries.
#include "toolkit/Terminal.h"
#include "tools/LibraryTool.h"

#include <iostream>

using namespace quillmere;

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ToolContext context{std::cout, std::cerr, ErrorStreamIsTerminal()};
    return RunLibraryTool(context, arguments);
}
