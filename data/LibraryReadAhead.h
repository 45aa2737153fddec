#pragma once
// The image library file read on a worker while the program starts: the toolkit's start and the
// connection to the display take a while, and neither needs the file. The first picture is decoded
// later, by the show's own decodes, once the picture area's size tells what of it shows.
//
// The read is the first job of the program lane (BackgroundWork.h), started before the application
// object exists; its result is taken by waiting, on the UI thread, with no event loop. It looks at
// no cancel flag (a file read is short), so the application object's end waits for it to end.
//
// Nothing of it is visible. The worker reports nothing and touches no program-wide state; the
// library load takes its bytes only where they are exactly what it would read itself, and
// otherwise does its own read, with its errors, at its own time.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillmere {

// Starts the read of the file at `libraryPath`. At most once per process (later calls do nothing),
// before any window is built, on the thread that will take it.
void StartLibraryReadAhead(const std::string& libraryPath);

// The bytes the worker read, when it read them from `path` and the file there is still the same,
// unchanged (FileIdentity); waits for the read to end (or does it here when it has not begun).
// Otherwise null. Handed out once; bytes not handed out are freed at the take.
std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path);

} // namespace quillmere
