/*
 * Turns a JPEG in memory into an RGBA image through libjpeg. `decodeJpeg` installs the error
 * handlers and owns both the decompressor and the image, while `decompress` makes the library
 * calls under a setjmp, so that a fatal error in them comes back as a plain false. The
 * decompressor is destroyed on both paths, and the image is handed over only on success.
 */
#include "nxkit/ui/JpegDecoder.h"

#include "nxkit/core/Log.h"
#include "nxkit/ui/TextureLimits.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

/// libjpeg reports a fatal error by calling error_exit, which must not
/// return: it jumps back to the decode below.
struct JpegErrors {
    // Has to stay the first member: libjpeg knows only a pointer to this base, and onJpegError
    // casts that pointer back to JpegErrors to reach `jump`.
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void logJpegMessage(j_common_ptr info, NX3::LogLevel level)
{
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(info, text);
    NX3::log(level, NX3::LogTags::Image, "JPEG: %1", static_cast<const char*>(text));
}

[[noreturn]] void onJpegError(j_common_ptr info)
{
    logJpegMessage(info, NX3::LogLevel::Error);
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Replaces the library's default output, which prints to stderr. Decoding goes on after a warning.
void onJpegWarning(j_common_ptr info)
{
    logJpegMessage(info, NX3::LogLevel::Warning);
}

/// Holds no object with a destructor, so the jump back skips nothing that
/// needs one; the pixels live in the caller's image.
bool decompress(jpeg_decompress_struct& info, JpegErrors& errors, const uint8_t* bytes, size_t length, DecodedImage& image)
{
    // Set before the first library call, because creating the decompressor can already fail. A
    // later longjmp returns here with 1 and takes the failure branch.
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked from the header alone, before memory for the pixels is allocated.
    if (!TextureLimits::isAcceptedSize(info.image_width, info.image_height)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "JPEG size %1 x %2 is outside 1 to %3", info.image_width,
                 info.image_height, TextureLimits::maxDimension());
        return false;
    }
    // Belongs between the two calls: reading the header fills in a default colour space, and
    // starting the decompression fixes the choice. The stride of 4 bytes per pixel depends on it.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    image.width = info.output_width;
    image.height = info.output_height;
    image.allocate(image.byteCount());
    const size_t stride = size_t{image.width} * 4;
    // Each read advances output_scanline, which both moves the row pointer and ends the loop. At a
    // width of 100 the stride is 400, so row 3 starts at byte 1200.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.pixels.get() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

std::unique_ptr<DecodedImage> decodeJpeg(const uint8_t* bytes, size_t length)
{
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.output_message = onJpegWarning;
    auto image = std::make_unique<DecodedImage>();
    const bool ok = decompress(info, errors, bytes, length, *image);
    jpeg_destroy_decompress(&info);
    if (!ok)
        return nullptr;
    return image;
}
