#include "tools/ToolInputs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace quillmere {

namespace fs = std::filesystem;

bool HasJpegExtension(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto endsWith = [&](const std::string& suffix) {
        return lower.size() > suffix.size() &&
               lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".jpg") || endsWith(".jpeg");
}

std::variant<std::vector<std::string>, std::string>
CollectInputs(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (const std::string& argument : arguments) {
        std::error_code error;
        if (fs::is_directory(argument, error)) {
            std::vector<std::string> names;
            for (const auto& item : fs::directory_iterator(argument, error)) {
                const std::string name = item.path().filename().string();
                std::error_code kindError;
                if (HasJpegExtension(name) && item.is_regular_file(kindError))
                    names.push_back(name);
            }
            if (error)
                return argument + ": cannot read the folder (" + error.message() + ")";
            std::sort(names.begin(), names.end());
            for (const std::string& name : names)
                files.push_back((fs::path(argument) / name).string());
        } else if (fs::exists(argument, error)) {
            files.push_back(argument);
        } else {
            return argument + ": no such file or folder";
        }
    }
    return files;
}

} // namespace quillmere
