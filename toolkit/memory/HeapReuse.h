#pragma once
// Memory reuse for a short-lived program that allocates and frees many large buffers in turn.

namespace quillmere {

// Serves buffers of up to 256 MiB from the heap and keeps up to 1 GiB of freed heap memory for
// reuse instead of giving it back to the system at once. Each picture's pixels (several MB) would
// otherwise be mapped fresh from the system and every page of them faulted in anew. Call at the
// start of the program, before any thread is made; meant for command-line tools, whose memory goes
// back to the system when they end.
void KeepLargeBuffersForReuse();

// Gives the heap's free memory back to the system (malloc_trim): for a long-running process after
// a large buffer went (an oversized bus message), whose freed pages would otherwise stay with it.
void ReturnFreedMemory();

} // namespace quillmere
