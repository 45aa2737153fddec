#include "data/FileLocations.h"

#include "startup/ProductConstants.h"
#include "toolkit/ModulePath.h"

using namespace quillmere;

std::string ProgramDirectory() {
    return ProgramDirectoryOf(ModuleFilePath());
}

std::string LibraryPath() {
    return PathBeside(ProgramDirectory(), MakeProductConstants().LibraryFileName);
}

std::string SettingsPath() {
    return PathBeside(ProgramDirectory(), MakeProductConstants().SettingsFileName);
}
