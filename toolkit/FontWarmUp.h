#pragma once

namespace quillmere {

// Loads the system's font configuration and font cache on a worker thread while the toolkit
// starts, so the first text the program lays out (the slideshow's clock) does not wait for it.
// The toolkit later finds the configuration loaded and uses it as it is: the same fonts, the same
// text. Call at most once, before the toolkit is initialised; process exit waits for the worker.
void StartFontWarmUp();

} // namespace quillmere
