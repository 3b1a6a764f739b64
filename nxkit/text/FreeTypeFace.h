#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "nxkit/core/IInputStream.h"

struct FT_Bitmap_;
struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace NX3 {

/// One opened FreeType face over the whole font file, kept in memory or opened in place; remembers the last loaded
/// glyph so that measuring and rendering the same glyph loads it once.
class FreeTypeFace {
public:
    /// Reads the stream completely; a face that cannot be opened logs why and stays empty.
    FreeTypeFace(const std::shared_ptr<IInputStream>& stream, int32_t faceIndex, float pixelSize);
    /// Opens the file in place, without a copy; an empty path leaves the face empty without a log line.
    FreeTypeFace(const std::string& path, int32_t faceIndex, float pixelSize);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    bool hasFace() const { return face != nullptr; }
    /// A face of bitmap strikes only: drawn at the strike nearest the size, its metrics in pixels.
    bool isBitmapOnly() const { return bitmapOnly; }
    float getPixelSize() const { return pixelSize; }
    /// Design-unit metrics; 0 without a face. A bitmap-only face has no design units: its em is
    /// the pixel size and the rest are its strike's pixel metrics.
    float getUnitsPerEm() const;
    float getAscender() const;
    float getDescender() const;
    float getHeight() const;
    /// The sized face's ascender in pixels.
    float getPixelAscender() const;
    /// The sized face's descender (negative) and line height in pixels.
    float getPixelDescender() const;
    float getPixelHeight() const;

    bool loadGlyph(uint32_t glyph);
    void clearGlyph();
    /// 0 when absent or without a face.
    uint32_t getCharIndex(uint32_t codePoint) const;
    /// Point of the loaded glyph's outline, in pixels.
    bool getGlyphPoint(uint32_t pointNumber, float& x, float& y) const;
    /// The sfnt table with that tag; null and length 0 when absent. Cached.
    const uint8_t* getTable(uint32_t tag, size_t& length);

    /// Row of the loaded glyph's bitmap, one coverage byte (0 to 255) a pixel, counted from the top
    /// whatever the pitch's sign.
    const uint8_t* bitmapRow(uint32_t row) const;

    /// Last loaded glyph: advance in pixels and the rendered bitmap.
    float advance = 0.0f;
    int32_t bitmapLeft = 0;
    int32_t bitmapTop = 0;
    uint32_t bitmapWidth = 1;
    uint32_t bitmapRows = 1;
    const uint8_t* bitmapBuffer = nullptr;
    int32_t bitmapPitch = 1;

private:
    bool open(const std::shared_ptr<IInputStream>& stream, int32_t faceIndex);
    /// Unicode character map, size and transform of the opened face; released when one fails.
    bool prepare(const std::string& name, int32_t faceIndex);
    bool selectStrike(const std::string& name, int32_t faceIndex);
    bool setScalableSize(const std::string& name, int32_t faceIndex);
    /// Packed or coarser bitmaps become bytes of 0 to 255 in converted, which the bitmap then names.
    void takeBitmap(const FT_Bitmap_& bitmap);
    void release();

    std::vector<uint8_t> fileData;
    float pixelSize = 0.0f;
    FT_LibraryRec_* library = nullptr;
    FT_FaceRec_* face = nullptr;
    uint32_t loadedGlyph = 0;
    bool loaded = false;
    bool bitmapOnly = false;
    std::vector<uint8_t> converted;
    std::unordered_map<uint32_t, std::vector<uint8_t>> tableCache;
};

} // namespace NX3
