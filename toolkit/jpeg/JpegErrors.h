#pragma once
// libjpeg's error manager as the program uses it: a fatal error throws
// ToolkitError("JPEG error #N") with libjpeg's message code N, trace messages are dropped, and
// warnings go to the thread's ImageMessageCapture when there is one (dropped otherwise). Include
// after <jpeglib.h>.
#include <cstdio>
#include <jpeglib.h>
#include <string_view>

namespace quillmere {

// Sets `errors` up so and returns it, for the `err` field of a (de)compressor.
jpeg_error_mgr* ThrowingJpegErrors(jpeg_error_mgr& errors);

// The message of the error that code N raises.
[[noreturn]] void ThrowJpegError(int code);

// Whether `message`, a libjpeg warning as libjpeg words it (through Qt's reader or the program's
// decoder), says that the picture's data is damaged: it ends early or is corrupt, so part of the
// picture is made up. The warnings about metadata alone (an unknown JFIF revision or Adobe
// transform, a bad ICC marker) do not; nor does any other text.
bool IsJpegDamageWarning(std::string_view message);

} // namespace quillmere
