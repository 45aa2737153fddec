#pragma once
// "quillmere-library create": builds an image library from JPEG files.
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "tools/ToolContext.h"

namespace quillmere {

struct CreateRequest {
    std::string library;             // the file to write
    std::vector<std::string> inputs; // files and folders, in order
    std::optional<QSize> fit;        // --fit WxH
};

// Checks every input with the program's own JPEG header reading, refuses more than 1000 images,
// and writes the library atomically; on any problem nothing is written. Returns an exit status.
int RunCreate(const ToolContext& context, const CreateRequest& request);

} // namespace quillmere
