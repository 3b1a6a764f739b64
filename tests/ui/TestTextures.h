/*
 * Lets a test own a texture by reference, put files on disk and make JPEG and WebP bytes in memory
 * with libjpeg and libwebp. The encoders return plain vectors, which a test can hand to a decoder
 * or, with a path from testFilePath, to writeTestFile.
 */
#pragma once

// Texture ownership, files and encoders for the texture tests.

#include "nxkit/core/ZObject.h"
#include "nxkit/ui/Texture2D.h"

#include <jpeglib.h>
#include <webp/encode.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Makes unique_ptr give up one reference through release() instead of deleting the object.
struct ReleaseObject {
    void operator()(ZObject* object) const { object->release(); }
};
using TexturePtr = std::unique_ptr<Texture2D, ReleaseObject>;

inline TexturePtr newTexture()
{
    return TexturePtr(new Texture2D());
}

/// A folder of this test binary's own under NXKIT_HOME.
inline std::string testFilePath(const std::string& name)
{
    const char* home = std::getenv("NXKIT_HOME");
    const std::filesystem::path folder = std::filesystem::path(home ? home : "/tmp") / "textures";
    std::filesystem::create_directories(folder);
    return (folder / name).string();
}

// A failed open returns silently, so it shows only when the test loads the path. An empty vector
// still creates an empty file.
inline void writeTestFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return;
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

/// A baseline JPEG of RGB rows at the quality given.
inline std::vector<uint8_t> encodeTestJpeg(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgb, int quality)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before jpeg_create_compress, which can already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uint8_t*>(rgb.data()) + info.next_scanline * width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress. libjpeg allocates the buffer
    // with malloc, so it is copied here and freed below.
    std::vector<uint8_t> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

/// A lossless WebP of RGBA rows.
inline std::vector<uint8_t> encodeTestWebp(uint32_t width, uint32_t height, const std::vector<uint8_t>& rgba)
{
    uint8_t* output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.data(), static_cast<int>(width), static_cast<int>(height),
                                               static_cast<int>(width * 4), &output);
    // A failed encode reports size 0 and gives an empty vector.
    std::vector<uint8_t> bytes(output, output + size);
    WebPFree(output);
    return bytes;
}
