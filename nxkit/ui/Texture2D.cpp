/*
 * Turns files, encoded bytes or raw pixels into GL textures and keeps the quads that cut an atlas
 * into pieces. An init method sets the pixel format, fills `pixels` at an even-sided stored size
 * and derives the content sizes from it. The GL name is made in `bind`, which uploads and then
 * frees the pixels the texture owns, so a later rebuild has to get them from the source again.
 * Sizes, scale and texture-coordinate factors belong together: whatever changes one of them has to
 * run `updateSizes` before quads are set.
 */
#include "nxkit/ui/Texture2D.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureOpacity.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

Texture2D::Parameters Texture2D::defaultParameters;
std::function<std::string(int64_t resource)> Texture2D::resourceFilePath;

namespace {

// picture caches make textures on their own threads while the resource manager switches the default filter
std::mutex defaultParametersMutex;

// Adding the lowest bit turns 5 into 6 and leaves 6 and 0 as they are.
uint32_t roundUpToEven(uint32_t value)
{
    return value + (value & 1u);
}

/// How each uncompressed format goes to glTexImage2D.
struct UploadFormat {
    int32_t pixelFormat = 0;
    GLenum format = 0;
    GLenum type = 0;
};

// The 16-bit types are read by GL as native shorts, which is how `convertPixel` writes them.
const UploadFormat kUploadFormats[] = {
    {PIXEL_FORMAT_RGBA8888, GL_RGBA, GL_UNSIGNED_BYTE},
    {PIXEL_FORMAT_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {PIXEL_FORMAT_RGBA4444, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {PIXEL_FORMAT_RGBA5551, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {PIXEL_FORMAT_L8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {PIXEL_FORMAT_LA88, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
};

/// How each compressed format goes to glCompressedTexImage2D, and the
/// extension it needs (PVRTC is missing on Mesa, so those textures stay blank).
struct CompressedFormat {
    int32_t pixelFormat = 0;
    GLenum format = 0;
    const char* extension = nullptr;
};

const CompressedFormat kCompressedFormats[] = {
    {PIXEL_FORMAT_PVRTC2, GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, "GL_IMG_texture_compression_pvrtc"},
    {PIXEL_FORMAT_PVRTC4, GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, "GL_IMG_texture_compression_pvrtc"},
    {PIXEL_FORMAT_DXT1, GL_COMPRESSED_RGB_S3TC_DXT1_EXT, "GL_EXT_texture_compression_s3tc"},
    {PIXEL_FORMAT_DXT3, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, "GL_EXT_texture_compression_s3tc"},
    {PIXEL_FORMAT_DXT5, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, "GL_EXT_texture_compression_s3tc"},
};

// Null for a format that the table lacks; `upload` relies on this to go on from the plain table to
// the compressed one.
template <class Row, size_t N>
const Row* findFormat(const Row (&table)[N], int32_t pixelFormat)
{
    for (const Row& row : table) {
        if (row.pixelFormat == pixelFormat)
            return &row;
    }
    return nullptr;
}

/// Bytes of the first level of a compressed format at the stored size.
size_t compressedSize(int32_t format, uint32_t width, uint32_t height, uint32_t dataLength)
{
    // PVRTC sizes follow from the stored size: 64 x 64 takes 1024 bytes at 2 bits a pixel and 2048
    // at 4 bits. For the other formats the whole buffer counts as the level.
    if (format == PIXEL_FORMAT_PVRTC2)
        return size_t{width} * height / 4;
    if (format == PIXEL_FORMAT_PVRTC4)
        return size_t{width} * height / 2;
    return dataLength;
}

/// One B, G, R, A pixel, premultiplied unless opaque, in a format 0 to 3.
void convertPixel(const uint8_t* bgra, int32_t format, uint8_t* out)
{
    uint32_t b = bgra[0];
    uint32_t g = bgra[1];
    uint32_t r = bgra[2];
    const uint32_t a = bgra[3];
    // The division truncates: a colour of 200 at alpha 128 becomes 25600 / 255 = 100. At alpha 255
    // the colours would not change, so the step is skipped.
    if (a < 255) {
        b = b * a / 255;
        g = g * a / 255;
        r = r * a / 255;
    }
    uint16_t packed = 0;
    switch (format) {
    case PIXEL_FORMAT_RGBA8888:
        out[0] = static_cast<uint8_t>(r);
        out[1] = static_cast<uint8_t>(g);
        out[2] = static_cast<uint8_t>(b);
        out[3] = static_cast<uint8_t>(a);
        return;
    case PIXEL_FORMAT_RGB565:
        // Red 255, green 128, blue 0 pack to 31 << 11 | 32 << 5 | 0 = 0xFC00.
        packed = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        break;
    case PIXEL_FORMAT_RGBA4444:
        packed = static_cast<uint16_t>(((r >> 4) << 12) | ((g >> 4) << 8) | ((b >> 4) << 4) | (a >> 4));
        break;
    default:
        // One bit of alpha is left: 193 and above become opaque, 192 and below become 0, while the
        // colours stay premultiplied by the full alpha.
        packed = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 3) << 6) | ((b >> 3) << 1) | (a > 192 ? 1 : 0));
        break;
    }
    // Copied bytewise because `out` is a byte pointer with no promise of 2-byte alignment.
    std::memcpy(out, &packed, 2);
}

} // namespace

Texture2D::Texture2D()
{
    // During construction the virtual call runs this class's version, not a subclass's override.
    resetState();
}

// Reaches only textures whose state is reset afterwards; the others keep the parameters they
// copied.
void Texture2D::setLinearFilterDefault()
{
    std::lock_guard<std::mutex> lock(defaultParametersMutex);
    defaultParameters.minFilter = GL_LINEAR;
    defaultParameters.magFilter = GL_LINEAR;
}

void Texture2D::setNearestFilterDefault()
{
    std::lock_guard<std::mutex> lock(defaultParametersMutex);
    defaultParameters.minFilter = GL_NEAREST;
    defaultParameters.magFilter = GL_NEAREST;
}

void Texture2D::resetState()
{
    // Name and pixels are forgotten here, not released, so the texture must hold neither when this
    // runs.
    glName = kNoName;
    pixels = nullptr;
    {
        std::lock_guard<std::mutex> lock(defaultParametersMutex);
        parameters = defaultParameters;
    }
    scaleX = 1.0f;
    scaleY = 1.0f;
    // Capacity 0 is enough to hide earlier quads, since `hasQuad` tests it and not the lengths of
    // the arrays.
    quadCapacity = 0;
}

Texture2D* Texture2D::initWithFile(const ZString* path, bool upload, int32_t format)
{
    if (!ZObject::init())
        return nullptr;
    resetState();
    pixelFormat = format;
    // A null path is no failure: the texture is returned without an image.
    if (path)
        loadFromFile(path->getUtf8String(), upload);
    updateSizes();
    return this;
}

Texture2D* Texture2D::initWithFileDecodedOnBind(const ZString* path, int32_t format)
{
    if (!ZObject::init())
        return nullptr;
    resetState();
    pixelFormat = format;
    // When the header does not give the size, the file is decoded at once, still without an
    // upload.
    if (path && !deferFromFile(path->getUtf8String()))
        loadFromFile(path->getUtf8String(), false);
    updateSizes();
    return this;
}

Texture2D* Texture2D::initWithData(const uint8_t* bytes, size_t length, bool upload, int32_t format)
{
    if (!ZObject::init())
        return nullptr;
    resetState();
    // The texture stays registered even if the bytes turn out not to decode.
    registerForRebinding();
    pixelFormat = format;
    decodeFromMemory(bytes, length, upload);
    updateSizes();
    return this;
}

Texture2D* Texture2D::initWithPixels(const void* source, int32_t format, uint32_t imageWidth, uint32_t imageHeight,
                                     bool upload, bool copy)
{
    if (!ZObject::init())
        return nullptr;
    // Starts from the fixed linear and clamp values, so a nearest default filter does not reach
    // textures made from raw pixels.
    parameters = Parameters();
    width = roundUpToEven(imageWidth);
    height = roundUpToEven(imageHeight);
    scaleX = 1.0f;
    scaleY = 1.0f;
    registerForRebinding();
    // An image 5 pixels wide is stored 6 wide and gets maxS 5 / 6, about 0.83, which keeps the
    // padding column out of the drawn area. An empty side gives 0 instead of a division by zero.
    maxS = width ? static_cast<float>(imageWidth) / width : 0.0f;
    maxT = height ? static_cast<float>(imageHeight) / height : 0.0f;
    pixelFormat = format;
    hasImage = false;
    glName = kNoName;
    freePixels();
    if (source && copy) {
        // padded like decoded pixels, so odd sizes never make the upload read past the copy
        takeCopiedPixels(static_cast<const uint8_t*>(source), imageWidth, imageHeight);
    } else if (source) {
        // The caller's buffer is only referenced: it has to live until the upload, is not freed
        // here, and stays referenced after `bind`.
        pixels = static_cast<uint8_t*>(const_cast<void*>(source));
        ownsPixels = false;
        // Counted from the image size, not the stored one: a 5 x 4 RGBA8888 buffer gives 80 bytes,
        // while the stored 6 x 4 needs 96 and `upload` turns it down. Referenced buffers therefore
        // need even sides.
        dataLength = static_cast<uint32_t>(size_t{imageWidth} * imageHeight * bytesPerPixel(format));
    }
    updateSizes();
    // The name was cleared above, so this uploads without being forced. With no source, GL just
    // allocates storage with undefined contents.
    if (upload)
        bind(false);
    return this;
}

void Texture2D::setScale(float sx, float sy)
{
    scaleX = sx;
    scaleY = sy;
    updateSizes();
}

void Texture2D::updateSizes()
{
    // Example: a 100 pixel wide image at scale 2 is 50 design units wide, and its factor is 2 /
    // 100 = 0.02, so 50 units map to coordinate 1. A zero scale or side yields 0 rather than
    // infinity.
    contentWidth = scaleX != 0.0f ? maxS * width / scaleX : 0.0f;
    contentHeight = scaleY != 0.0f ? maxT * height / scaleY : 0.0f;
    texCoordFactorX = width ? scaleX / width : 0.0f;
    texCoordFactorY = height ? scaleY / height : 0.0f;
}

void Texture2D::freePixels()
{
    // Owned buffers have to come from malloc or calloc to match this free.
    if (pixels && ownsPixels)
        std::free(pixels);
    pixels = nullptr;
    // Ownership returns to the default here, so code that borrows a buffer has to clear the flag
    // after this call, not before it.
    ownsPixels = true;
    dataLength = 0;
    // pixels set now replace a file still waiting for its decode
    deferredFile.clear();
}

void Texture2D::setPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight, bool convert, bool copy)
{
    // The old buffer goes first, so `source` must not point into this texture's own pixels.
    freePixels();
    width = roundUpToEven(imageWidth);
    height = roundUpToEven(imageHeight);
    if (convert) {
        if (pixelFormat > PIXEL_FORMAT_RGBA5551)
            return;
        takeConvertedPixels(source, imageWidth, imageHeight);
    } else if (copy) {
        takeCopiedPixels(source, imageWidth, imageHeight);
    } else {
        pixels = const_cast<uint8_t*>(source);
        ownsPixels = false;
        // Nothing is padded on this path, so the buffer has to cover the stored, even-sided size
        // already.
        dataLength = width * height * bytesPerPixel(pixelFormat);
    }
    maxS = static_cast<float>(imageWidth) / width;
    maxT = static_cast<float>(imageHeight) / height;
    hasImage = true;
}

void Texture2D::takeConvertedPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight)
{
    const uint32_t bpp = bytesPerPixel(pixelFormat);
    dataLength = width * height * bpp;
    // Zero-filled so that padding is transparent: a 5 x 3 image in RGB565 is stored as 6 x 4, with
    // 12-byte rows and 48 bytes in all, of which the last column and row are not written below.
    pixels = static_cast<uint8_t*>(std::calloc(dataLength, 1));
    for (uint32_t y = 0; y < imageHeight; ++y) {
        const uint8_t* in = source + size_t{y} * imageWidth * 4;
        uint8_t* out = pixels + size_t{y} * width * bpp;
        for (uint32_t x = 0; x < imageWidth; ++x, in += 4, out += bpp)
            convertPixel(in, pixelFormat, out);
    }
}

void Texture2D::takeCopiedPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight)
{
    // compressed PVRTC is copied as rows of width bytes: a quarter or half of the rows
    uint32_t rowBytes = bytesPerPixel(pixelFormat);
    uint32_t sourceRows = imageHeight;
    uint32_t storedRows = height;
    if (pixelFormat == PIXEL_FORMAT_PVRTC2 || pixelFormat == PIXEL_FORMAT_PVRTC4) {
        // For PVRTC at 2 bits, a 64 x 64 image becomes 16 rows of 64 bytes, 1024 in all, the same
        // amount `compressedSize` asks for.
        const uint32_t divisor = pixelFormat == PIXEL_FORMAT_PVRTC2 ? 4 : 2;
        rowBytes = 1;
        sourceRows = imageHeight / divisor;
        storedRows = height / divisor;
    }
    const size_t sourceStride = size_t{imageWidth} * rowBytes;
    const size_t stride = size_t{width} * rowBytes;
    dataLength = static_cast<uint32_t>(stride * storedRows);
    // At least one byte is requested because calloc may return null for a size of 0.
    pixels = static_cast<uint8_t*>(std::calloc(dataLength ? dataLength : 1, 1));
    for (uint32_t y = 0; y < sourceRows; ++y)
        std::memcpy(pixels + y * stride, source + y * sourceStride, sourceStride);
}

uint8_t* Texture2D::reservePaddedPixels(uint32_t imageWidth, uint32_t imageHeight)
{
    freePixels();
    width = roundUpToEven(imageWidth);
    height = roundUpToEven(imageHeight);
    dataLength = width * height * bytesPerPixel(pixelFormat);
    // not zero-filled: the decoder writes every byte or `spreadPackedRows` zeroes the rest
    pixels = static_cast<uint8_t*>(std::malloc(dataLength ? dataLength : 1));
    // The image is not complete yet: maxS, maxT and `hasImage` are set only in `spreadPackedRows`.
    return pixels;
}

void Texture2D::spreadPackedRows(uint32_t imageWidth, uint32_t imageHeight, size_t written)
{
    const size_t packedStride = size_t{imageWidth} * bytesPerPixel(pixelFormat);
    const size_t stride = size_t{width} * bytesPerPixel(pixelFormat);
    const size_t packedSize = packedStride * imageHeight;
    // `written` counts bytes from the start of the buffer, so a short decode loses the end of the
    // image and the buffer's uninitialised memory does not show.
    if (written < packedSize) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Image, "Raw texture of %1 x %2 has %3 of %4 pixel bytes; the rest is zero",
                 imageWidth, imageHeight, written, packedSize);
        std::memset(pixels + written, 0, packedSize - written);
    }
    // from the last row up: a row's padded place never covers a row still to move
    for (uint32_t y = imageHeight; y-- > 0;) {
        // With 5 x 3 pixels of one byte, row 2 moves from byte 10 to 12, then row 1 from 5 to 6.
        // Going down from the top, row 1 would overwrite byte 10 before row 2 had moved. Old and
        // new places overlap, hence memmove.
        std::memmove(pixels + y * stride, pixels + y * packedStride, packedStride);
        std::memset(pixels + y * stride + packedStride, 0, stride - packedStride);
    }
    // The extra row of an odd height; for an even height the length is 0.
    std::memset(pixels + stride * imageHeight, 0, stride * (height - imageHeight));
    maxS = static_cast<float>(imageWidth) / width;
    maxT = static_cast<float>(imageHeight) / height;
    hasImage = true;
}

void Texture2D::bind(bool force)
{
    // Nothing is bound in GL on this path, so GL_TEXTURE_2D may still be another texture
    // afterwards.
    if (glName != kNoName && !force && !needsUpload)
        return;
    // Has to come before the upload, which reads the size and pixels that the decode fills in.
    if (!deferredFile.empty())
        decodeDeferredFile();
    // A forced or due upload keeps an existing name and replaces the image behind it.
    if (glName == kNoName) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glName = name;
    }
    glBindTexture(GL_TEXTURE_2D, glName);
    applyParameters();
    upload();
    // Needs the pixels, so it has to run before they are freed.
    recordOpacity();
    // GL has its own copy by now. A later forced bind needs the pixels filled in again first: with
    // null pixels a plain format would get fresh storage with undefined contents.
    if (ownsPixels)
        freePixels();
    needsUpload = false;
}

void Texture2D::recordOpacity() const
{
    const size_t needed = size_t{width} * height * bytesPerPixel(pixelFormat);
    // A buffer shorter than the stored size is passed as null, so that nobody reads past its end.
    recordTextureOpacity(glName, needed != 0 && dataLength >= needed ? pixels : nullptr, width, height, pixelFormat);
}

void Texture2D::upload()
{
    // rows of 1-byte formats with odd widths are not 4-byte aligned
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLsizei w = static_cast<GLsizei>(width);
    const GLsizei h = static_cast<GLsizei>(height);
    if (const UploadFormat* plain = findFormat(kUploadFormats, pixelFormat)) {
        // Null pixels pass this check on purpose, as render targets and atlases need storage
        // without contents; a short buffer would make GL read beyond it.
        const size_t needed = size_t{width} * height * bytesPerPixel(pixelFormat);
        if (pixels && dataLength < needed) {
            NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Texture of %1 x %2 has %3 of %4 pixel bytes; not uploaded",
                     width, height, dataLength, needed);
            return;
        }
        // OpenGL ES 2.0 wants the internal format equal to the format, so one table column serves
        // both.
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(plain->format), w, h, 0, plain->format, plain->type, pixels);
        return;
    }
    const CompressedFormat* compressed = findFormat(kCompressedFormats, pixelFormat);
    // Unlike a plain format, a compressed one without data gets no storage at all.
    if (!compressed || !pixels || dataLength == 0)
        return;
    if (!isGLExtensionSupported(compressed->extension)) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Renderer, "Compressed texture skipped: %1 is not supported",
                 compressed->extension);
        return;
    }
    const size_t size = compressedSize(pixelFormat, width, height, dataLength);
    // A longer buffer is fine, since only the first level is sent; a shorter one is left out.
    if (size > dataLength)
        return;
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, compressed->format, w, h, 0, static_cast<GLsizei>(size), pixels);
}

void Texture2D::applyParameters()
{
    // Acts on whatever texture is bound, so `bind` binds first. Stored sides are even but need not
    // be powers of two, and for such sizes plain ES 2.0 samples black unless the wraps clamp to
    // the edge and the min filter uses no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(parameters.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(parameters.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(parameters.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(parameters.wrapT));
}

void Texture2D::reload()
{
    // Calling an empty std::function would throw, so the missing hook is tested along with the
    // missing resource.
    if (resource == -1 || !resourceFilePath)
        return;
    const std::string path = resourceFilePath(resource);
    if (path.empty())
        return;
    // keeps no pixels for a texture that may not be drawn again: the next bind reads the file
    if (decodesOnBind && glName == kNoName && deferFromFile(path))
        return;
    loadFromFile(path, false);
}

void Texture2D::dealloc()
{
    // Leaves the tracker first, so that it holds no pointer to a texture that is being torn down.
    unregisterFromRebinding();
    if (glName != kNoName) {
        const GLuint name = glName;
        // GL may hand a deleted name to the next texture, which must not inherit this one's
        // opacity record.
        forgetTextureOpacity(name);
        glDeleteTextures(1, &name);
        glName = kNoName;
    }
    freePixels();
    ZObject::dealloc();
}

void Texture2D::reserveQuads(int32_t n)
{
    // Also stops a negative n, which would turn into a huge size in the cast below.
    if (quadCapacity >= n)
        return;
    const size_t size = static_cast<size_t>(n);
    quadTexCoordsTable.resize(size);
    quadRects.resize(size);
    quadRotated.resize(size);
    quadOffsets.resize(size);
    quadBlendModes.resize(size);
    // Raised after the arrays have grown, because `hasQuad` admits indices by this number alone.
    quadCapacity = n;
}

void Texture2D::setQuad(const Rect& rect, bool rotated, uint8_t blendMode, int32_t n, float sizeFactor)
{
    if (!hasQuad(n)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Renderer, "Texture quad %1 outside the %2 reserved", n, quadCapacity);
        return;
    }
    // The size factor changes only the stored size: a 64 wide rectangle with factor 0.5 reports 32
    // from `getQuadSize`, while its coordinates still span 64.
    quadRects[n] = Rect{rect.x, rect.y, rect.width * sizeFactor, rect.height * sizeFactor};
    quadRotated[n] = rotated ? 1 : 0;
    // Reads the rectangle and rotation stored just above, so the order matters. The result is
    // fixed with the present factors; a later `setScale` does not refresh the table.
    quadTexCoordsTable[n] = quadTexCoords(n, 0.0f, 0.0f, rect.width, rect.height);
    quadOffsets[n] = Vector{};
    quadBlendModes[n] = blendMode;
}

void Texture2D::offsetQuads(float dx, float dy)
{
    // Moves every reserved entry, but `setQuad` puts its quad back to zero, so shift after the
    // quads are set.
    for (Vector& offset : quadOffsets) {
        offset.x += dx;
        offset.y += dy;
    }
}

Vector Texture2D::getQuadSize(int32_t n) const
{
    const Rect rect = getQuadRect(n);
    return Vector{rect.width, rect.height};
}

Rect Texture2D::getQuadRect(int32_t n) const
{
    // An index out of range gives an empty rectangle, and so a zero size in `getQuadSize`.
    return hasQuad(n) ? quadRects[n] : Rect{};
}

uint8_t Texture2D::getQuadBlendMode(int32_t n) const
{
    // 7: the image element leaves blending alone
    return hasQuad(n) ? quadBlendModes[n] : 7;
}

Quad2D Texture2D::quadTexCoords(int32_t n, float sourceX, float sourceY, float w, float h) const
{
    const float fx = texCoordFactorX;
    const float fy = texCoordFactorY;
    Quad2D quad;
    if (hasQuad(n) && quadRotated[n]) {
        // the quad lies turned by 90 degrees in the image and is drawn upright
        const float u = (quadRects[n].x + sourceY) * fx;
        const float v = (quadRects[n].y + sourceX) * fy;
        // Corners run top left, top right, bottom left, bottom right as drawn, so the drawn width
        // runs along v. With the quad at (10, 20) in a 100 x 100 image at scale 1, a 30 x 40 part
        // spans u 0.1 to 0.5 and v 0.2 to 0.5.
        quad.corners[0] = Vector{u, v};
        quad.corners[1] = Vector{u, v + w * fy};
        quad.corners[2] = Vector{u + h * fx, v};
        quad.corners[3] = Vector{u + h * fx, v + w * fy};
        return quad;
    }
    // Without a valid quad the origin is the image's corner, which is how −1 addresses the whole
    // image.
    const Rect origin = hasQuad(n) ? quadRects[n] : Rect{};
    const float u = (origin.x + sourceX) * fx;
    const float v = (origin.y + sourceY) * fy;
    quad.corners[0] = Vector{u, v};
    quad.corners[1] = Vector{u + w * fx, v};
    quad.corners[2] = Vector{u, v + h * fy};
    quad.corners[3] = Vector{u + w * fx, v + h * fy};
    return quad;
}

void Texture2D::registerForRebinding()
{
    // a second registration would leave a stale entry behind after dealloc
    if (!trackerNode.tracker.expired())
        return;
    // With no tracker service the texture just stays unregistered, and a later call tries again.
    if (auto tracker = NX3::Services::instance()->get<TextureRebindingTracker>())
        trackerNode = tracker->add(this);
}

void Texture2D::unregisterFromRebinding()
{
    TextureRebindingTracker::remove(trackerNode);
}
