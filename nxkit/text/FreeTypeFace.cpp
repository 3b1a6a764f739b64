/*
 * Opens a font face with FreeType, from a memory copy of a stream or directly from a path, and
 * gives out its metrics, glyph bitmaps, outline points and sfnt tables. Both constructors lead to
 * prepare, which picks the character map and then a scalable size or a bitmap strike; a failure
 * there releases the face, and the getters then return zeros. loadGlyph fills the public glyph
 * fields, and bitmapRow and getGlyphPoint read what it loaded last, so it has to come first. The
 * bitmap may point into FreeType's own glyph slot, which the next load overwrites.
 */
#include "nxkit/text/FreeTypeFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "nxkit/core/Log.h"
#include "nxkit/text/FreeTypeLibrary.h"

#include <algorithm>
#include <cmath>

namespace NX3 {

namespace {

// Stands in as a 1 by 1 empty bitmap, so bitmapRow(0) has a byte to point at while no glyph is
// loaded.
const uint8_t zeroByte = 0;

// A negative pitch means FreeType stored the rows bottom up, the buffer starting at the last.
const uint8_t* rowOf(const uint8_t* buffer, int32_t pitch, uint32_t rows, uint32_t row)
{
    const ptrdiff_t step = pitch;
    // With pitch -4 and 3 rows, first is 8: row 0 is read at offset 8 and row 2 at offset 0.
    const ptrdiff_t first = step < 0 ? -step * static_cast<ptrdiff_t>(rows - 1) : 0;
    return buffer + first + step * static_cast<ptrdiff_t>(row);
}

// Bits a pixel of the modes FreeType renders or keeps in strikes without colour; 0 for others.
uint32_t bitsPerPixel(const FT_Bitmap& bitmap)
{
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO: return 1;
    case FT_PIXEL_MODE_GRAY2: return 2;
    case FT_PIXEL_MODE_GRAY4: return 4;
    case FT_PIXEL_MODE_GRAY: return 8;
    default: return 0;
    }
}

} // namespace

FreeTypeFace::FreeTypeFace(const std::shared_ptr<IInputStream>& stream, int32_t faceIndex, float pixelSize)
    : pixelSize(pixelSize)
{
    clearGlyph();
    library = FreeTypeLibrary::get();
    if (library && stream) {
        open(stream, faceIndex);
    }
}

FreeTypeFace::FreeTypeFace(const std::string& path, int32_t faceIndex, float pixelSize)
    : pixelSize(pixelSize)
{
    clearGlyph();
    library = FreeTypeLibrary::get();
    if (!library || path.empty()) {
        return;
    }
    // FreeType maps the file: faces of one file share its pages, and only the glyphs read are resident
    if (FT_New_Face(library, path.c_str(), faceIndex, &face) != 0) {
        face = nullptr;
        log(LogLevel::Error, "Text", "FT_New_Face failed for file \"%1\", face %2.", path, faceIndex);
        return;
    }
    prepare(path, faceIndex);
}

FreeTypeFace::~FreeTypeFace()
{
    clearGlyph();
    // The face goes before the members are destroyed, because a memory face keeps reading fileData
    // until FT_Done_Face.
    release();
}

bool FreeTypeFace::open(const std::shared_ptr<IInputStream>& stream, int32_t faceIndex)
{
    const std::string name = stream->getName();
    const uint64_t available = stream->getAvailableBytes();
    // FreeType does not copy this buffer, so it must not be resized or freed while the face is
    // open.
    fileData.resize(available);
    if (stream->read(fileData.data(), available) < available) {
        log(LogLevel::Error, "Text", "Unable to read file \"%1\": unexpected end of file.", name);
        fileData.clear();
        return false;
    }
    if (FT_New_Memory_Face(library, fileData.data(), static_cast<FT_Long>(fileData.size()), faceIndex, &face) != 0) {
        face = nullptr;
        log(LogLevel::Error, "Text", "FT_New_Memory_Face failed for file \"%1\", face %2.", name, faceIndex);
        return false;
    }
    return prepare(name, faceIndex);
}

bool FreeTypeFace::prepare(const std::string& name, int32_t faceIndex)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        log(LogLevel::Error, "Text", "FT_Select_Charmap failed for file \"%1\", face %2.", name, faceIndex);
        release();
        return false;
    }
    // FreeType keeps pixels per em in 16 bits
    if (!(pixelSize > 0.0f && pixelSize < 1024.0f)) {
        log(LogLevel::Error, "Text", "FT_Set_Char_Size failed for file \"%1\", face %2.", name, faceIndex);
        release();
        return false;
    }
    bitmapOnly = !FT_IS_SCALABLE(face);
    return bitmapOnly ? selectStrike(name, faceIndex) : setScalableSize(name, faceIndex);
}

bool FreeTypeFace::setScalableSize(const std::string& name, int32_t faceIndex)
{
    // horizontally 64 times the resolution, scaled back by the transform, so glyph x positions
    // keep 1/64 pixel precision through hinting
    if (FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 0, 4608, 72) != 0) {
        log(LogLevel::Error, "Text", "FT_Set_Char_Size failed for file \"%1\", face %2.", name, faceIndex);
        release();
        return false;
    }
    // In 16.16 fixed point 0x400 is 1/64 and 0x10000 is 1: x shrinks back and y stays.
    FT_Matrix matrix { 0x400, 0, 0, 0x10000 };
    FT_Set_Transform(face, &matrix, nullptr);
    return true;
}

bool FreeTypeFace::selectStrike(const std::string& name, int32_t faceIndex)
{
    // a strike is drawn at its own size and takes no transform, which would shrink its advances
    int32_t best = -1;
    float bestDistance = 0.0f;
    for (int32_t i = 0; i < face->num_fixed_sizes; ++i) {
        const float distance = std::fabs(static_cast<float>(face->available_sizes[i].y_ppem) / 64.0f - pixelSize);
        // The strict comparison keeps the earlier strike on a tie: for size 14, strikes of 12 and
        // 16 are equally far and the one listed first wins.
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0 || FT_Select_Size(face, best) != 0 || face->size->metrics.height <= 0) {
        log(LogLevel::Error, "Text", "Bitmap font file \"%1\", face %2, has no usable size; not used.", name,
            faceIndex);
        release();
        return false;
    }
    return true;
}

void FreeTypeFace::release()
{
    if (face) {
        FT_Done_Face(face);
        face = nullptr;
    }
}

float FreeTypeFace::getUnitsPerEm() const
{
    // With the em equal to the pixel size, scaling a metric by pixel size / em leaves the strike's
    // pixel values unchanged.
    if (bitmapOnly)
        return face ? pixelSize : 0.0f;
    return face ? static_cast<float>(face->units_per_EM) : 0.0f;
}

float FreeTypeFace::getAscender() const
{
    if (bitmapOnly)
        return getPixelAscender();
    return face ? static_cast<float>(face->ascender) : 0.0f;
}

float FreeTypeFace::getDescender() const
{
    if (bitmapOnly)
        return getPixelDescender();
    return face ? static_cast<float>(face->descender) : 0.0f;
}

float FreeTypeFace::getHeight() const
{
    if (bitmapOnly)
        return getPixelHeight();
    return face ? static_cast<float>(face->height) : 0.0f;
}

float FreeTypeFace::getPixelAscender() const
{
    // FreeType keeps the sized metrics in 26.6 fixed point, so 1952 means 30.5 pixels.
    return face ? static_cast<float>(face->size->metrics.ascender) / 64.0f : 0.0f;
}

float FreeTypeFace::getPixelDescender() const
{
    return face ? static_cast<float>(face->size->metrics.descender) / 64.0f : 0.0f;
}

float FreeTypeFace::getPixelHeight() const
{
    return face ? static_cast<float>(face->size->metrics.height) / 64.0f : 0.0f;
}

void FreeTypeFace::clearGlyph()
{
    loaded = false;
    advance = 0.0f;
    bitmapLeft = 0;
    bitmapTop = 0;
    bitmapWidth = 1;
    bitmapRows = 1;
    bitmapPitch = 1;
    bitmapBuffer = &zeroByte;
}

bool FreeTypeFace::loadGlyph(uint32_t glyph)
{
    if (loaded && loadedGlyph == glyph) {
        return true;
    }
    // The old bitmap pointer may name slot memory that the loads below reuse, so it is dropped
    // first. A failed load then leaves the 1 by 1 empty bitmap.
    clearGlyph();
    if (!face) {
        return false;
    }
    // the advance comes from the unhinted outline, the pixels from the hinted one
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0) {
        log(LogLevel::Error, "Text", "FT_Load_Glyph failed for glyph %1.", glyph);
        return false;
    }
    // Has to be read before the second load, which replaces the slot's advance with the hinted
    // one.
    advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) != 0) {
        log(LogLevel::Error, "Text", "FT_Load_Glyph failed for glyph %1.", glyph);
        return false;
    }
    bitmapLeft = face->glyph->bitmap_left;
    bitmapTop = face->glyph->bitmap_top;
    takeBitmap(face->glyph->bitmap);
    loadedGlyph = glyph;
    // Set only after both loads succeed, so a glyph that failed is tried again on the next call.
    loaded = true;
    return true;
}

void FreeTypeFace::takeBitmap(const FT_Bitmap& bitmap)
{
    bitmapWidth = bitmap.width;
    bitmapRows = bitmap.rows;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.num_grays == 256) {
        // Full 8-bit coverage is used in place without a copy, so the pointer holds only until the
        // next load.
        bitmapBuffer = bitmap.buffer;
        bitmapPitch = bitmap.pitch;
        return;
    }
    // a strike's row holds its pixels packed, ceil(width * bits / 8) bytes of a longer pitch
    converted.assign(static_cast<size_t>(bitmapWidth) * bitmapRows, 0);
    bitmapBuffer = converted.data();
    bitmapPitch = static_cast<int32_t>(bitmapWidth);
    const uint32_t bits = bitsPerPixel(bitmap);
    // A pixel mode without a known bit count, such as colour, leaves a blank bitmap of the right
    // size.
    if (bits == 0 || !bitmap.buffer)
        return;
    const uint32_t mask = (1u << bits) - 1;
    // The value that stands for full coverage: 3 for 2-bit pixels, or num_grays - 1 for bytes. At
    // least 1, as it is a divisor below.
    const uint32_t top = bits == 8 ? std::max(bitmap.num_grays - 1, 1) : mask;
    for (uint32_t row = 0; row < bitmapRows; ++row) {
        const uint8_t* source = rowOf(bitmap.buffer, bitmap.pitch, bitmapRows, row);
        uint8_t* target = &converted[static_cast<size_t>(row) * bitmapWidth];
        for (uint32_t x = 0; x < bitmapWidth; ++x) {
            const uint32_t bit = x * bits;
            // Pixels are packed from the high bit down. For 2-bit pixels x = 5 starts at bit 10,
            // so it is in byte 1 and shifted right by 8 - 2 - 2 = 4.
            const uint32_t value = (source[bit / 8] >> (8 - bits - bit % 8)) & mask;
            // A 4-bit value of 7 becomes 7 * 255 / 15 = 119. The minimum matters for bytes above
            // top, which would otherwise wrap in the cast.
            target[x] = static_cast<uint8_t>(std::min(value * 255 / top, 255u));
        }
    }
}

const uint8_t* FreeTypeFace::bitmapRow(uint32_t row) const
{
    return rowOf(bitmapBuffer, bitmapPitch, bitmapRows, row);
}

uint32_t FreeTypeFace::getCharIndex(uint32_t codePoint) const
{
    return face ? FT_Get_Char_Index(face, codePoint) : 0;
}

bool FreeTypeFace::getGlyphPoint(uint32_t pointNumber, float& x, float& y) const
{
    if (!face || !loaded) {
        return false;
    }
    // the loaded glyph is rendered, but its slot keeps the transformed outline
    const FT_Outline& outline = face->glyph->outline;
    // A glyph from a strike has no outline points, so every point number is refused.
    if (outline.n_points <= 0 || pointNumber >= static_cast<uint32_t>(outline.n_points)) {
        return false;
    }
    // the face transform already brought x back from 64 times the resolution: both axes
    // are 26.6 pixels here
    x = static_cast<float>(outline.points[pointNumber].x) / 64.0f;
    y = static_cast<float>(outline.points[pointNumber].y) / 64.0f;
    return true;
}

const uint8_t* FreeTypeFace::getTable(uint32_t tag, size_t& length)
{
    length = 0;
    if (!face) {
        return nullptr;
    }
    auto found = tableCache.find(tag);
    if (found == tableCache.end()) {
        // The entry is made before the load, so a table that is absent or fails to load stays
        // cached as empty and is not asked for again.
        found = tableCache.emplace(tag, std::vector<uint8_t> {}).first;
        FT_ULong size = 0;
        // A null buffer with length 0 makes FreeType report the table's size only; the second call
        // copies the bytes.
        if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &size) == 0 && size != 0) {
            found->second.resize(size);
            if (FT_Load_Sfnt_Table(face, tag, 0, found->second.data(), &size) != 0) {
                found->second.clear();
            }
        }
    }
    length = found->second.size();
    // The pointer stays valid as long as this object: entries are neither erased nor changed
    // later, and a growing unordered_map does not move them.
    return found->second.empty() ? nullptr : found->second.data();
}

} // namespace NX3
