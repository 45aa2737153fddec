// quillmere-library: the command-line tool that builds and inspects image libraries.
#include "toolkit/memory/HeapReuse.h"
#include "toolkit/process/Terminal.h"
#include "tools/LibraryTool.h"

#include <iostream>

using namespace quillmere;

int main(int argc, char** argv) {
    // Fitting photos frees and allocates a picture's pixels per photo on every core: measured,
    // about a seventh of the work went to faulting freshly mapped pages in.
    KeepLargeBuffersForReuse();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ToolContext context{std::cout, std::cerr, ErrorStreamIsTerminal()};
    return RunLibraryTool(context, arguments);
}
