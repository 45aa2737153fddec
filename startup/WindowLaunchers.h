#pragma once
// The openers that build the real windows.
#include "startup/Launchers.h"

namespace quillmere {

WindowOpeners RealWindowOpeners();

} // namespace quillmere
