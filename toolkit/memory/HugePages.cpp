/*
 * Shrinks a buffer's range inward to 2 MiB boundaries and passes it to madvise.
 */
#include "toolkit/memory/HugePages.h"

#include <cstdint>
#include <sys/mman.h>

namespace quillmere {

void AskForHugePages(void* data, std::size_t size) {
    if (!data)
        return;
    constexpr std::uintptr_t huge = std::uintptr_t(2) << 20;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Start rounds up, end down: 5 MiB starting at address 1 MiB gives 2 to 6 MiB.
    const std::uintptr_t first = (begin + huge - 1) & ~(huge - 1);
    const std::uintptr_t last = (begin + size) & ~(huge - 1);
    if (last > first)
        ::madvise(static_cast<char*>(data) + (first - begin), last - first, MADV_HUGEPAGE);
}

} // namespace quillmere
