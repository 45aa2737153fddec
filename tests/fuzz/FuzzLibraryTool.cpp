// `quillmere-library list` and `check` on an arbitrary file: an exit status and a report, never a
// crash. `check` decodes every picture, so it runs only where each fits the fuzz budget.
#include "FuzzBudget.h"
#include "data/LibraryFormat.h"
#include "toolkit/ToolkitError.h"
#include "tools/LibraryTool.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <variant>

using namespace quillmere;

namespace {

bool EveryPictureFitsBudget(std::span<const std::uint8_t> file) {
    const LibraryParse parse = ParseLibrary(file);
    const auto* layout = std::get_if<LibraryLayout>(&parse);
    if (!layout)
        return true; // check refuses it before decoding anything
    for (const LibraryEntry& entry : layout->entries) {
        try {
            if (!FullDecodeFitsBudget(ReadJpegHeader(file.subspan(entry.offset, entry.length))))
                return false;
        } catch (const ToolkitError&) {
        }
    }
    return true;
}

const std::string& InputPath() {
    static const std::string path = "/tmp/quillmere-fuzz-" + std::to_string(::getpid()) + ".cfl";
    return path;
}

void Run(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    const ToolContext context{out, err, false};
    const int status = RunLibraryTool(context, arguments);
    if (status != kExitOk && status != kExitBadInput)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream file(InputPath(), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Run({"list", InputPath()});
    if (EveryPictureFitsBudget(std::span<const std::uint8_t>(data, size)))
        Run({"check", InputPath()});
    std::remove(InputPath().c_str());
    return 0;
}
