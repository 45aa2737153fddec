#pragma once
// Memory reuse for a short-lived program that allocates and frees many large buffers in turn.

namespace quillmere {

// Serves buffers of up to 256 MiB from the heap and keeps up to 1 GiB of freed heap memory for
// reuse instead of giving it back to the system at once. Each picture's pixels (several MB) would
// otherwise be mapped fresh from the system and every page of them faulted in anew. Call at the
// start of the program, before any thread is made; meant for command-line tools, whose memory goes
// back to the system when they end.
void KeepLargeBuffersForReuse();

} // namespace quillmere
