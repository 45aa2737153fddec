#pragma once
// "quillmere-library create": builds an image library from picture files and folders.
#include <QSize>
#include <optional>
#include <string>
#include <vector>

#include "library/PictureChoice.h"
#include "tools/ToolContext.h"

namespace quillmere {

struct CreateRequest {
    std::string library;                    // the file to write
    std::vector<std::string> inputs;        // files and folders, in order
    std::optional<QSize> fit;               // --fit WxH: the size of the screen to fit for
    bool fitPrimaryScreen = false;          // --fit screen
    bool strict = false;                    // --strict
    ChoiceRule choice = ChoiceRule::Spread; // --choose
};

// Builds the library (see BuildPictures) and writes it atomically; when nothing can go in, with
// --strict when anything cannot, and when the file cannot be written, nothing is written and an
// existing library stays as it was. Returns an exit status.
int RunCreate(const ToolContext& context, const CreateRequest& request);

} // namespace quillmere
