#include "toolkit/jpeg/JpegErrors.h"

#include "toolkit/ToolkitError.h"
#include "toolkit/jpeg/ImageMessages.h"

#include <jerror.h>
#include <string>

namespace quillmere {

namespace {

// libjpeg's error_exit must not return. Throwing is safe: libjpeg-turbo is built with unwind
// tables, and every caller holds its (de)compressor in a guard that destroys it.
[[noreturn]] void ErrorExit(j_common_ptr info) {
    ThrowJpegError(info->err->msg_code);
}

// Level -1 is a warning; the others are trace messages.
void NoteWarning(j_common_ptr info, int level) {
    if (level >= 0)
        return;
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    NoteImageMessage(text);
}

// The fixed start of libjpeg's wording for message `code`: its text up to the first argument.
std::string_view WordingStart(const jpeg_error_mgr& table, int code) {
    const std::string_view text = table.jpeg_message_table[code];
    return text.substr(0, text.find('%'));
}
void IgnoreOutput(j_common_ptr) {}

} // namespace

jpeg_error_mgr* ThrowingJpegErrors(jpeg_error_mgr& errors) {
    jpeg_std_error(&errors);
    errors.error_exit = ErrorExit;
    errors.emit_message = NoteWarning;
    errors.output_message = IgnoreOutput;
    return &errors;
}

bool IsJpegDamageWarning(std::string_view message) {
    jpeg_error_mgr table{};
    jpeg_std_error(&table);
    // A bad ICC marker shares the damage warnings' "Corrupt JPEG data: " and harms no pixel.
    if (message.starts_with(WordingStart(table, JWRN_BOGUS_ICC)))
        return false;
    for (const int code :
         {JWRN_ARITH_BAD_CODE, JWRN_BOGUS_PROGRESSION, JWRN_EXTRANEOUS_DATA, JWRN_HIT_MARKER,
          JWRN_HUFF_BAD_CODE, JWRN_JPEG_EOF, JWRN_MUST_RESYNC, JWRN_NOT_SEQUENTIAL})
        if (message.starts_with(WordingStart(table, code)))
            return true;
    return false;
}

void ThrowJpegError(int code) {
    throw ToolkitError("JPEG error #" + std::to_string(code));
}

} // namespace quillmere
