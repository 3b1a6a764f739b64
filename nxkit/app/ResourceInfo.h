#pragma once

#include "nxkit/text/FreeTypeFontDescription.h"

#include <cstdint>
#include <map>
#include <vector>

class ZString;

/// What a definition record loads into.
enum class ResourceKind : int32_t {
    Texture = 0,
    PrerenderedFont = 1,
    Sound = 2,
    Music = 3,
    /// A sound of a second kind, loaded like `Sound`.
    SoundAlt = 4,
    DataFile = 5,
    Strings = 6,
    ElementFile = 7,
    FontSet = 8,
};

/// A texture file and the quads of its atlas, in asset pixels.
struct TextureInfo {
    /// Not read by the loader.
    int32_t reserved0 = -1;
    int32_t reserved1 = -1;
    /// Handed to the texture unchanged (`TexturePixelFormat`).
    int32_t pixelFormat = 0;
    /// Not read: the decoder is chosen from the file's bytes.
    int32_t fileFormat = 0;
    /// Bit 0 set: linear filtering, else nearest.
    int32_t linearFilter = 1;
    /// 0: divide by the screen layout's scale pair; otherwise by the record class's scale.
    int32_t scaleByClass = 1;
    /// The canvas the quads were cut from; {-1, -1} for single pictures.
    float sourceWidth = -1.0f;
    float sourceHeight = -1.0f;
    int32_t quadCount = 0;
    /// quadCount × {x, y, width, height}, or null.
    const float* quads = nullptr;
    /// quadCount × {x, y} on the source canvas, or null.
    const float* offsets = nullptr;
    /// quadCount flags, nonzero for a quad stored turned by a quarter, or null.
    const uint8_t* rotated = nullptr;
    /// quadCount blending modes, or null (7 for every quad then).
    const int8_t* blendModes = nullptr;
};

/// A bitmap font drawn in advance: one glyph quad per character of `characters`.
struct PrerenderedFontInfo {
    int32_t reserved0 = -1;
    int32_t reserved1 = -1;
    int32_t pixelFormat = 0;
    int32_t fileFormat = 0;
    int32_t linearFilter = 1;
    /// Read as the glyph texture's `scaleByClass`, truncated.
    float scale = 1.0f;
    /// These three are read as integers, truncated.
    float charSpacing = 0.0f;
    float lineGap = 0.0f;
    float spaceWidth = 0.0f;
    int32_t glyphCount = 0;
    /// glyphCount × {x, y, width, height}.
    const float* glyphQuads = nullptr;
    const ZString* characters = nullptr;
    /// "amount,pair,amount,pair..." with two-character pairs; may be empty.
    const ZString* kerning = nullptr;
};

/// One font file of a font set.
struct FontFileInfo {
    int64_t resource = -1;
    int32_t faceIndex = 0;
    float size = 0.0f;
    uint64_t reserved = 0;
    /// Each character becomes a one-point excluded range.
    const ZString* excludedCharacters = nullptr;
    std::vector<NX3::CodepointRange> allowedRanges;
};

/// FreeType fonts, optionally shadowed, with a system font last.
struct FontSetInfo {
    /// 2: every font of the set gets a shadow.
    uint8_t effect = 0;
    int8_t shadowOffsetX = 0;
    int8_t shadowOffsetY = 0;
    /// Pixels.
    float extraLineSpacing = 0.0f;
    float shadowIntensity = 0.0f;
    /// Null: no system font.
    const ZString* systemFontName = nullptr;
    int32_t systemFontSize = 0;
    std::vector<FontFileInfo> fontFiles;
};

/// One file variant of a resource; the manager only reads it.
struct ResourceInfo {
    /// In the bundle's resource folder, with suffix and extension; null for none.
    const ZString* fileName = nullptr;
    ResourceKind kind = ResourceKind::Texture;
    /// 0 any, 2 the "_640_960" set, 5 the "_1536_2048" set.
    int32_t resolutionClass = 0;
    /// `TextureInfo`, `PrerenderedFontInfo`, `FontSetInfo`, a one-byte element flag, or null.
    const void* data = nullptr;
};

/// The consecutive records of one resource.
struct ResourceRecords {
    const ResourceInfo* first = nullptr;
    int32_t count = 0;
};

/// Resource number → its records, walked in ascending number order.
using ResourceTable = std::map<int64_t, ResourceRecords>;
