#pragma once

#include "nxkit/core/Rect.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZObject.h"
#include "nxkit/ui/Quad2D.h"
#include "nxkit/ui/TexturePixelFormat.h"
#include "nxkit/ui/TextureRebindingTracker.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZString;

/// A GL texture: an image decoded from a file or from bytes (or given as raw
/// pixels), padded to even sides, converted to its pixel format, uploaded on
/// first draw and then without a pixel copy; described by quads, the
/// rectangles of an atlas, some stored rotated. After a lost GL context it is
/// rebuilt from its source through `TextureRebindingTracker`.
///
/// Where the members are defined:
/// - Texture2D.cpp: creation, pixels, upload, quads, rebinding;
/// - Texture2DLoading.cpp: files, bytes and the decoders;
/// - Texture2DDrawing.cpp: the draw operations, `drawTextureQuadAtPoint`
///   and `drawTextureTiled`.
class Texture2D : public ZObject {
public:
    /// glName of a texture without a GL name (0 is a valid value here).
    static constexpr uint32_t kNoName = 0x10000;

    /// GL texture parameters: GL enum values.
    struct Parameters {
        uint32_t minFilter = 0x2601; // GL_LINEAR
        uint32_t magFilter = 0x2601;
        uint32_t wrapS = 0x812F; // GL_CLAMP_TO_EDGE
        uint32_t wrapT = 0x812F;
    };
    /// Copied into every texture by `resetState`.
    static Parameters defaultParameters;
    static void setLinearFilterDefault();
    static void setNearestFilterDefault();

    /// The file of a resource at the current resolution, for `reload`; the
    /// resource manager installs it. Empty, or an empty answer: nothing reloads.
    static std::function<std::string(int64_t resource)> resourceFilePath;

    /// Resource −1, no GL name, pixels owned, scale 1; count 1, not initialised.
    Texture2D();

    void dealloc() override;
    const char* className() const override { return "Texture2D"; }

    /// No GL name, no pixels, parameters from the defaults, scale 1, no quads.
    virtual void resetState();
    /// Decodes the file; does not register for rebinding.
    virtual Texture2D* initWithFile(const ZString* path, bool upload, int32_t format);
    /// initWithFile without upload, except that a file whose header gives the
    /// size (PNG, raw pixels, WebP) is decoded only at the first bind.
    Texture2D* initWithFileDecodedOnBind(const ZString* path, int32_t format);
    /// Registers for rebinding, then decodes the bytes.
    virtual Texture2D* initWithData(const uint8_t* bytes, size_t length, bool upload, int32_t format);
    /// Raw pixels of an uncompressed format, or none (render targets, atlases);
    /// copied when asked, else the caller's buffer (already padded to even sides).
    virtual Texture2D* initWithPixels(const void* pixels, int32_t format, uint32_t imageWidth, uint32_t imageHeight,
                                      bool upload, bool copy);
    virtual void drawAtPoint(bool mask, float x, float y);
    /// drawAtPoint under a y flip.
    virtual void drawAtPointFlipped(bool mask, float x, float y);
    virtual void drawQuadPart(int32_t n, bool mask, float sourceX, float sourceY, float w, float h, float x, float y);
    /// Binds first when there is no GL name or an upload is due.
    virtual void drawWithCoords(const Quad2D& texCoords, const Quad2D& positions, bool mask);
    virtual void drawQuadWithCoords(const Quad2D& texCoords, const Quad2D& positions, bool mask);
    virtual void drawQuadAtPoint(int32_t n, bool mask, float x, float y);
    virtual void drawQuadIntoQuad(int32_t n, const Quad2D& positions, bool mask);
    /// Content size and texture-coordinate factors from size, maxS/maxT and scale.
    virtual void updateSizes();
    /// Grows the quad arrays to n entries; never shrinks.
    virtual void reserveQuads(int32_t n);
    /// Quad n: the rectangle (width and height times sizeFactor), rotation,
    /// blend mode and precomputed texture coordinates. Out-of-range n is logged.
    virtual void setQuad(const Rect& rect, bool rotated, uint8_t blendMode, int32_t n, float sizeFactor);
    virtual void offsetQuads(float dx, float dy);
    /// Filters and wraps on the bound GL_TEXTURE_2D.
    virtual void applyParameters();
    /// Decodes the resource's file again, without upload; nothing without a resource.
    virtual void reload();

    void setScale(float sx, float sy);
    /// Makes the GL texture and uploads when it has no name, when forced or
    /// when an upload is due; otherwise no GL call at all.
    void bind(bool force);
    /// Reads and decodes a file unless the texture has a GL name.
    void loadFromFile(const std::string& path, bool upload);
    /// Takes size and format from the file's header and leaves the decode to
    /// the first bind; false (nothing changed) when the header does not tell.
    bool deferFromFile(const std::string& path);
    /// The decode the first bind would do, done now without GL; false when none is waiting.
    bool decodeWaitingFile();
    /// Decodes JPEG, PNG, PVR, DDS or WebP bytes; raw pixel files need their path.
    void decodeFromMemory(const uint8_t* bytes, size_t length, bool upload);
    /// Takes pixels of imageWidth × imageHeight: pads to even sides; with
    /// convert turns B, G, R, A pixels into formats 0 to 3 (premultiplied);
    /// otherwise copies or references them as they are.
    void setPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight, bool convert, bool copy);

    /// Texture coordinates of a part of quad n (−1: the whole image).
    Quad2D quadTexCoords(int32_t n, float sourceX, float sourceY, float w, float h) const;
    Vector getQuadSize(int32_t n) const;
    Rect getQuadRect(int32_t n) const;
    uint8_t getQuadBlendMode(int32_t n) const;
    bool hasQuad(int32_t n) const { return n >= 0 && n < quadCapacity; }

    void registerForRebinding();
    void unregisterFromRebinding();

    // decoders: each leaves the texture without new pixels when the data are bad
    void decodeJpeg(const uint8_t* bytes, size_t length);
    void decodePng(const uint8_t* bytes, size_t length);
    void decodeWebp(const uint8_t* bytes, size_t length);
    /// A zlib raw file may go on in files named path + "1", path + "2", ...
    void decodeRawZlib(const std::string& path, const uint8_t* bytes, size_t length);
    void decodeRawZstd(const uint8_t* bytes, size_t length);
    void decodeDds(const uint8_t* bytes, size_t length);
    void decodePvr(const uint8_t* bytes, size_t length);

    int64_t resource = -1;
    uint32_t glName = kNoName;
    /// Stored size, rounded up to even.
    uint32_t width = 0;
    uint32_t height = 0;
    int32_t pixelFormat = PIXEL_FORMAT_RGBA8888;
    /// Image size over stored size: the texture coordinates of the far edges.
    float maxS = 0.0f;
    float maxT = 0.0f;
    /// Image size in design units.
    float contentWidth = 0.0f;
    float contentHeight = 0.0f;
    /// Design units to texture coordinates.
    float texCoordFactorX = 0.0f;
    float texCoordFactorY = 0.0f;
    bool hasImage = false;
    bool needsUpload = false;
    /// Pixels per design unit.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    uint32_t dataLength = 0;
    uint8_t* pixels = nullptr;
    bool ownsPixels = true;
    Parameters parameters;
    std::vector<Quad2D> quadTexCoordsTable;
    /// Offset of each quad inside the untrimmed picture, design units.
    std::vector<Vector> quadOffsets;
    float untrimmedWidth = 0.0f;
    float untrimmedHeight = 0.0f;
    int32_t quadCapacity = 0;
    std::vector<Rect> quadRects;
    std::vector<uint8_t> quadRotated;
    TextureRebindingTracker::Node trackerNode;
    /// 7 leaves the image element's blending unchanged.
    std::vector<uint8_t> quadBlendModes;
    /// The file the first bind decodes; empty when none is waiting.
    std::string deferredFile;
    /// Made by `deferFromFile`: a reload waits for the next bind too.
    bool decodesOnBind = false;

private:
    void freePixels();
    void decodeDeferredFile();
    void takeConvertedPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight);
    void takeCopiedPixels(const uint8_t* source, uint32_t imageWidth, uint32_t imageHeight);
    /// Uninitialised room for the padded image of an uncompressed format: a
    /// decoder writes the packed rows at its start, then `spreadPackedRows`.
    uint8_t* reservePaddedPixels(uint32_t imageWidth, uint32_t imageHeight);
    /// Zeroes what the decoder did not write, moves the packed rows to the
    /// padded stride and zeroes the padding: the pixels are then taken.
    void spreadPackedRows(uint32_t imageWidth, uint32_t imageHeight, size_t written);
    void upload();
    /// Where the pixels just uploaded are opaque, for the draws that may skip blending.
    void recordOpacity() const;
};

/// Draws the whole image (n = −1) or quad n at (x, y), without the mask.
void drawTextureQuadAtPoint(Texture2D* texture, int32_t n, float x, float y);
/// Tiles quad n (or the whole image) over the rectangle, the first row and
/// column shortened by the offset.
void drawTextureTiled(Texture2D* texture, int32_t n, float x, float y, float w, float h, float offsetX, float offsetY);
