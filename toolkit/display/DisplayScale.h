#pragma once

namespace quillmere {

// How windows map to the screen's device pixels.

// Lays every window out in device pixels (one toolkit pixel to one device pixel) whatever the
// screen's dots per inch. Call before InitializeApplication; later calls change nothing. Changes
// the process's environment, so call it before the process starts any thread.
void UseDevicePixelsForWindows();

} // namespace quillmere
