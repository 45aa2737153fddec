/*
 * Steers when glibc's malloc hands freed heap memory back to the system.
 */
#include "toolkit/memory/HeapReuse.h"

#include <malloc.h>

namespace quillmere {

void KeepLargeBuffersForReuse() {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
}

void ReturnFreedMemory() {
    malloc_trim(0);
}

} // namespace quillmere
