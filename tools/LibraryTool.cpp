/*
 * Turns a command line into one call of a command and returns its exit status. RunLibraryTool
 * answers requests for help, checks the number of arguments and hands over to RunList, RunCheck,
 * RunExtract or Create; Create parses its options into a CreateRequest before it calls RunCreate.
 * A command line that is refused ends in UsageError, before any command has run, so it touches no
 * library.
 */
#include "tools/LibraryTool.h"

#include "library/FitImage.h"
#include "tools/CreateCommand.h"
#include "tools/ReportCommands.h"

#include <algorithm>
#include <optional>

namespace quillmere {

namespace {

// Callers return its result directly, so the message, the usage text and the exit status stay
// together. The text goes to the error stream here, while a request for help prints it to the
// normal output.
int UsageError(const ToolContext& context, const std::string& problem) {
    context.Problem(problem);
    context.err << '\n' << LibraryToolUsage();
    return kExitUsage;
}

// The value of option `name` at `arguments[i]`, given as "--name VALUE" (moving `i` past it) or
// "--name=VALUE"; nothing when `arguments[i]` is not that option.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       const std::string& name, bool& missing) {
    const std::string& argument = arguments[i];
    // The next argument is taken as the value whatever it looks like: "--fit --strict" yields
    // "--strict", which the caller then refuses as a size. At the end of the line the result is an
    // empty string with `missing` set, not nullopt, so that the caller still sees its option and
    // can report it.
    if (argument == name) {
        missing = i + 1 == arguments.size();
        return missing ? std::string() : arguments[++i];
    }
    // The "=" is part of the match, so "--fitness" is not taken for "--fit". "--fit=800x600"
    // yields "800x600", and "--fit=" an empty value with `missing` still false.
    if (argument.rfind(name + "=", 0) == 0)
        return argument.substr(name.size() + 1);
    return std::nullopt;
}

int Create(const ToolContext& context, const std::vector<std::string>& arguments) {
    CreateRequest request;
    std::vector<std::string> positional;
    bool optionsEnd = false;
    // Starts at 1 because arguments[0] is the command itself. Options and file names may be mixed
    // in any order; OptionValue moves `i` when it uses up a second argument.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool missing = false;
        // A lone "-" and an empty argument count as names, not options. After "--" everything
        // does, so a file whose name begins with a dash can be given.
        if (optionsEnd || argument.size() < 2 || argument[0] != '-') {
            positional.push_back(argument);
        } else if (argument == "--") {
            optionsEnd = true;
        } else if (argument == "--strict") {
            request.strict = true;
        } else if (const auto fit = OptionValue(arguments, i, "--fit", missing)) {
            // Both fields are set each time, so the last --fit wins: "--fit screen --fit 800x600"
            // leaves fitPrimaryScreen false. For "screen" ParseFitBox finds no size and `fit`
            // stays empty.
            request.fitPrimaryScreen = *fit == "screen";
            request.fit = ParseFitBox(*fit);
            if (!request.fit && !request.fitPrimaryScreen)
                return UsageError(context, "--fit needs a screen size such as 1920x1080, or "
                                           "\"screen\"" +
                                               (missing ? "" : ", not \"" + *fit + "\""));
        } else if (const auto choose = OptionValue(arguments, i, "--choose", missing)) {
            const auto rule = ParseChoiceRule(*choose);
            if (!rule)
                return UsageError(context, "--choose needs spread, first or newest" +
                                               (missing ? "" : ", not \"" + *choose + "\""));
            request.choice = *rule;
        } else {
            return UsageError(context, "unknown option " + argument);
        }
    }
    // The first name is the library to write and the rest are inputs, so two are the least that
    // make sense.
    if (positional.size() < 2)
        return UsageError(context, "create needs a library file and at least one image or folder");
    request.library = positional.front();
    request.inputs.assign(positional.begin() + 1, positional.end());
    return RunCreate(context, request);
}

} // namespace

// The sizes in this text are written by hand and must follow the program: 22 + 20 pixels of band
// make the 42 taken from H, so a 1920x1080 screen leaves 1920x1038.
std::string LibraryToolUsage() {
    return "Usage: quillmere-library COMMAND ARGUMENTS\n"
           "Builds and inspects Quillmere image libraries (quillmere.cfl). The slideshow shows "
           "each\n"
           "picture at its own size in the picture area, the screen less a band of 22 pixels\n"
           "above and 20 below: build the library with --fit for your screen.\n"
           "\n"
           "Commands:\n"
           "  create [--fit WxH|screen] [--strict] [--choose RULE] LIBRARY FILE|FOLDER...\n"
           "      Build LIBRARY from the pictures given, in the order given; a folder adds every\n"
           "      picture below it, searched recursively, names in natural order (IMG_2 before\n"
           "      IMG_10). A file that cannot go in (damaged, not a picture, a pipe, a device,\n"
           "      a dangling link, ...) is skipped and named with its reason.\n"
           "      --fit WxH     fit for a screen of W x H pixels: each picture is turned upright\n"
           "                    by its EXIF orientation and shrunk to fit the picture area,\n"
           "                    W x (H - 42); PNG, WebP, TIFF, BMP and GIF (first frame) go in\n"
           "                    as JPEG. Pictures that fit upright go in unchanged.\n"
           "      --fit screen  the same for the primary screen's size in device pixels.\n"
           "                    Without --fit only JPEG files go in, as they are, with a warning\n"
           "                    for each one larger than the screen or turned by EXIF.\n"
           "      --strict      all or nothing: any file that cannot go in fails the command.\n"
           "      --choose RULE a library holds at most 1000 pictures; from more, take them\n"
           "                    spread evenly over the order (spread, the default), the first\n"
           "                    ones (first) or the most recently modified ones (newest).\n"
           "  list LIBRARY\n"
           "      Show each image's number, size, bytes and kind, then a summary.\n"
           "  extract LIBRARY FOLDER\n"
           "      Write each image's bytes unchanged as FOLDER/image-0001.jpg, image-0002.jpg, "
           "...\n"
           "  check LIBRARY\n"
           "      Decode every image fully and report each one that fails or is damaged.\n"
           "  --help\n"
           "      Show this text.\n"
           "\n"
           "Progress goes to standard error: a bar on a terminal, else a line per picture.\n"
           "Exit status: 0 on success, 1 on bad input (nothing is written), 2 on a usage error.\n";
}

int RunLibraryTool(const ToolContext& context, const std::vector<std::string>& arguments) {
    if (arguments.empty())
        return UsageError(context, "no command given");
    // front() needs at least one argument, so the check for an empty line has to come first.
    const std::string& command = arguments.front();
    // --help counts at any position, so "create --help" prints the text and does not run create.
    const bool helpAsked =
        std::find(arguments.begin(), arguments.end(), "--help") != arguments.end();
    if (helpAsked || command == "-h" || command == "help") {
        context.out << LibraryToolUsage();
        return kExitOk;
    }
    if (command == "create")
        return Create(context, arguments);
    if (command == "list" || command == "check") {
        // The count includes the command: two here means the command and one library, three for
        // extract adds the folder.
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
