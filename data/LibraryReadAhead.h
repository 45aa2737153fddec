#pragma once
// The image library file read on a worker thread while the program starts: the toolkit's start and
// the connection to the display take a while, and neither needs the file. The first picture is
// decoded later, by the show's own decodes, once the picture area's size tells what of it shows.
//
// Nothing of it is visible. The worker reports nothing and touches no program-wide state; the
// library load takes its bytes only where they are exactly what it would read itself, and
// otherwise does its own read, with its errors, at its own time.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quillmere {

// Starts the worker: reads the file at `libraryPath` whole, and then calls `afterRead` (when
// given) on the worker, which lets a test change the file between the read and the take. At most
// once per process, before any window is built.
void StartLibraryReadAhead(const std::string& libraryPath,
                           std::function<void()> afterRead = nullptr);

// The bytes the worker read, when it read them from `path` and the file there is still the same,
// unchanged (FileIdentity); waits for the read (and `afterRead`) to end. Otherwise null. Handed
// out once; bytes not handed out are freed at the take.
std::shared_ptr<const std::vector<std::uint8_t>> TakeLibraryReadAhead(const std::string& path);

} // namespace quillmere
