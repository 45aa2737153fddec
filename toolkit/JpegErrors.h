#pragma once
// libjpeg's error manager as the program uses it: a fatal error throws
// ToolkitError("JPEG error #N") with libjpeg's message code N, warnings and trace messages are
// dropped. Include after <jpeglib.h>.
#include <cstdio>
#include <jpeglib.h>

namespace quillmere {

// Sets `errors` up so and returns it, for the `err` field of a (de)compressor.
jpeg_error_mgr* ThrowingJpegErrors(jpeg_error_mgr& errors);

// The message of the error that code N raises.
[[noreturn]] void ThrowJpegError(int code);

} // namespace quillmere
