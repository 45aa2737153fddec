#pragma once
// Huge pages for large buffers that are filled right after they are allocated.
#include <cstddef>

namespace quillmere {

// Asks the kernel to back the 2 MiB-aligned interior of the `size` bytes at `data` with huge pages,
// where the system offers them on request. A fresh buffer is otherwise filled through one page
// fault per 4 KiB (some 9000 for a 12-megapixel picture), which can cost more than filling it.
// Only the aligned interior is asked for, so the buffer holds no more memory than its size. Does
// nothing for a null `data` or a range with no whole aligned 2 MiB in it; a refusal is harmless.
void AskForHugePages(void* data, std::size_t size);

} // namespace quillmere
