#include "data/FileLocations.h"

#include "data/ProductConstants.h"
#include "toolkit/ModulePath.h"

using namespace quillmere;

namespace {
std::string PathBeside(std::string directory, std::string_view fileName) {
    directory += '/';
    directory += fileName;
    return directory;
}
} // namespace

std::string quillmere::ProgramDirectoryOf(std::string_view modulePath) {
    const std::size_t lastSeparator = modulePath.rfind('/');
    if (lastSeparator == std::string_view::npos)
        return {};
    return std::string(modulePath.substr(0, lastSeparator));
}

std::string ProgramDirectory() {
    return ProgramDirectoryOf(ModuleFilePath());
}

std::string LibraryPath() {
    return PathBeside(ProgramDirectory(), ProductConstants.LibraryFileName);
}

std::string SettingsPath() {
    return PathBeside(ProgramDirectory(), ProductConstants.SettingsFileName);
}
