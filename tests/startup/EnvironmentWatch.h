#pragma once
// A stand-in for the C library's setenv, unsetenv and putenv in the test program that links this
// file: each change still goes through, and one made while the process runs more than one thread
// is reported. The C library's getenv takes no lock, so such a change can move the environment's
// array from under a thread that reads it (the toolkit's, fontconfig's), which then crashes.

namespace quillmere::testing_support {

// From now on, every change made beside another thread writes the line
// "<function> <name> beside another thread\n" to `fd`, which must stay open; -1 stops it.
void ReportEnvironmentChangesBesideThreads(int fd);

} // namespace quillmere::testing_support
