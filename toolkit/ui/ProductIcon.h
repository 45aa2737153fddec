#pragma once
// The program's own icon for its windows.

namespace quillmere {

// Gives every window the application opens from now on (and those open now) the icon "quillmere"
// of the desktop's icon theme, as the installation put it into the hicolor theme; where the theme
// has none that loads (a build run from its folder, an icon folder not searched), the copy of the
// same icon built into the program. Needs the application object (InitializeApplication).
void UseProductIcon();

} // namespace quillmere
