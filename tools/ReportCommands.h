#pragma once
// The commands that read an existing image library: list, extract and check. Each returns an exit
// status: kExitBadInput when the library cannot be read, is damaged, or (list, check) holds an
// image the program cannot show.
#include <string>

#include "tools/ToolContext.h"

namespace quillmere {

// One line per image ("Image #n  WxH  B bytes  baseline|progressive  colour|greyscale"), then a
// summary line.
int RunList(const ToolContext& context, const std::string& library);

// Writes entry i's bytes unchanged as folder/image-NNNN.jpg (NNNN = i + 1, four digits or more),
// creating the folder when needed. All or nothing: a damaged library, or any file that cannot be
// written or put in place, leaves the folder as it was (a folder made for it is removed again).
int RunExtract(const ToolContext& context, const std::string& library, const std::string& folder);

// Decodes every image fully, as the program does, and reports each failure with its
// "JPEG error #n" message, or "damaged: " and libjpeg's warning for data that ends early or is
// corrupt.
int RunCheck(const ToolContext& context, const std::string& library);

} // namespace quillmere
