#include "toolkit/JpegErrors.h"

#include "toolkit/ToolkitError.h"

#include <string>

namespace quillmere {

namespace {

// libjpeg's error_exit must not return. Throwing is safe: libjpeg-turbo is built with unwind
// tables, and every caller holds its (de)compressor in a guard that destroys it.
[[noreturn]] void ErrorExit(j_common_ptr info) {
    ThrowJpegError(info->err->msg_code);
}

void IgnoreMessage(j_common_ptr, int) {}
void IgnoreOutput(j_common_ptr) {}

} // namespace

jpeg_error_mgr* ThrowingJpegErrors(jpeg_error_mgr& errors) {
    jpeg_std_error(&errors);
    errors.error_exit = ErrorExit;
    errors.emit_message = IgnoreMessage;
    errors.output_message = IgnoreOutput;
    return &errors;
}

void ThrowJpegError(int code) {
    throw ToolkitError("JPEG error #" + std::to_string(code));
}

} // namespace quillmere
