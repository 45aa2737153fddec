#include "tools/LibraryTool.h"

#include "tools/CreateCommand.h"
#include "tools/FitImage.h"
#include "tools/ReportCommands.h"

#include <algorithm>

namespace quillmere {

namespace {

int UsageError(const ToolContext& context, const std::string& problem) {
    context.Problem(problem);
    context.err << '\n' << LibraryToolUsage();
    return kExitUsage;
}

int Create(const ToolContext& context, const std::vector<std::string>& arguments) {
    CreateRequest request;
    std::vector<std::string> positional;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string fitText;
        if (!optionsEnd && argument == "--") {
            optionsEnd = true;
            continue;
        } else if (!optionsEnd && argument == "--fit") {
            if (i + 1 == arguments.size())
                return UsageError(context, "--fit needs a size such as 1920x1080");
            fitText = arguments[++i];
        } else if (!optionsEnd && argument.rfind("--fit=", 0) == 0) {
            fitText = argument.substr(6);
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == '-') {
            return UsageError(context, "unknown option " + argument);
        } else {
            positional.push_back(argument);
            continue;
        }
        request.fit = ParseFitBox(fitText);
        if (!request.fit)
            return UsageError(context,
                              "--fit needs a size such as 1920x1080, not \"" + fitText + "\"");
    }
    if (positional.size() < 2)
        return UsageError(context, "create needs a library file and at least one image or folder");
    request.library = positional.front();
    request.inputs.assign(positional.begin() + 1, positional.end());
    return RunCreate(context, request);
}

} // namespace

std::string LibraryToolUsage() {
    return "Usage: quillmere-library COMMAND ARGUMENTS\n"
           "Builds and inspects Quillmere image libraries (quillmere.cfl). The slideshow shows "
           "each\n"
           "picture at its own size, so build the library for your screen's size.\n"
           "\n"
           "Commands:\n"
           "  create [--fit WxH] LIBRARY FILE|FOLDER...\n"
           "      Build LIBRARY from JPEG files, in the order given; a folder adds its .jpg and\n"
           "      .jpeg files in name order. At most 1000 images. With --fit, each picture larger\n"
           "      than W x H pixels, or turned by its EXIF orientation, is turned upright, scaled\n"
           "      down to fit and encoded again; the others go in unchanged.\n"
           "  list LIBRARY\n"
           "      Show each image's number, size, bytes and kind, then a summary.\n"
           "  extract LIBRARY FOLDER\n"
           "      Write each image's bytes unchanged as FOLDER/image-0001.jpg, image-0002.jpg, "
           "...\n"
           "  check LIBRARY\n"
           "      Decode every image fully and report each one that fails.\n"
           "  --help\n"
           "      Show this text.\n"
           "\n"
           "Exit status: 0 on success, 1 on bad input (nothing is written), 2 on a usage error.\n";
}

int RunLibraryTool(const ToolContext& context, const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return UsageError(context, "no command given");
    const std::string& command = arguments.front();
    const bool helpAsked =
        std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
    if (helpAsked || command == "-h" || command == "help") {
        context.out << LibraryToolUsage();
        return kExitOk;
    }
    if (command == "create")
        return Create(context, arguments);
    if (command == "list" || command == "check") {
        if (arguments.size() != 2)
            return UsageError(context, command + " needs exactly one library file");
        return command == "list" ? RunList(context, arguments[1]) : RunCheck(context, arguments[1]);
    }
    if (command == "extract") {
        if (arguments.size() != 3)
            return UsageError(context, "extract needs a library file and a folder");
        return RunExtract(context, arguments[1], arguments[2]);
    }
    return UsageError(context, "unknown command \"" + command + "\"");
}

} // namespace quillmere
