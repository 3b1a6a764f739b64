/*
 * Turns the table's records into loaded objects, one creator per kind of resource, picked by
 * `loadResource`. A creator resolves its file name through `getBundlePath`, and a failed read or
 * parse is logged and given back as null, except that textures, sounds and fonts still yield an
 * object. Sizes in asset pixels are divided by a scale pair on the way in, so the objects hold
 * layout units. Prerendered fonts go through the texture creator for their glyph picture, and both
 * element routes meet in `buildElement`. What a creator returns is not yet held by the table:
 * `loadResource` retains it when it stores it.
 */
#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/app/OALSound.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/Strings.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/FontWithShadow.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/text/PrerenderedFont.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/Texture2D.h"

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

constexpr uint8_t kKeepBlending = 7;

std::string nameOf(const ZString* fileName)
{
    return fileName ? fileName->getUtf8String() : std::string("(none)");
}

/// The whole file; false when it cannot be opened.
bool readResourceBytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    // An empty file opens fine and gives true with no bytes, so a caller that needs content tests
    // for that itself.
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    // Reading by chunks needs no size up front: 150000 bytes arrive as 65536, 65536 and 18928.
    uint8_t chunk[65536];
    size_t count = 0;
    while ((count = std::fread(chunk, 1, sizeof(chunk), file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + count);
    std::fclose(file);
    return true;
}

/// Quads and offsets of the record into the texture, divided by the scale pair.
void applyQuads(Texture2D* texture, const TextureInfo& info, float sx, float sy)
{
    if (info.quadCount <= 0)
        return;
    if (info.quads) {
        texture->reserveQuads(info.quadCount);
        for (int32_t j = 0; j < info.quadCount; ++j) {
            // The record's modes are signed bytes and `setQuad` gets an unsigned one, so a stored
            // -1 arrives as 255.
            const uint8_t mode = info.blendModes ? static_cast<uint8_t>(info.blendModes[j]) : kKeepBlending;
            const bool rotated = info.rotated && info.rotated[j] != 0;
            texture->setQuad(ResourceMgr::getQuadFromInfo(&info, j, sx, sy), rotated, mode, j, 1.0f);
        }
    }
    if (info.offsets) {
        // Offsets can come without quads, so room is made here too before `quadOffsets` is written
        // by index.
        texture->reserveQuads(info.quadCount);
        for (int32_t j = 0; j < info.quadCount; ++j)
            texture->quadOffsets[j] = ResourceMgr::getQuadOffsetFromInfo(&info, j, sx, sy);
    }
}

/// "amount,pair,amount,pair...": each two-character pair whose characters the
/// font has gets the amount; other items are skipped.
void addKerning(NX::PrerenderedFont& font, const ZString* kerning)
{
    if (!kerning || kerning->isEmpty())
        return;
    // Starts with one empty item so that `back()` is valid from the first character. "-2,AV,3,To"
    // splits into "-2", "AV", "3", "To", and the loop below takes them at i = 0 and i = 2. A comma
    // always separates, so it cannot be part of a pair.
    std::vector<std::u32string> items(1);
    for (char32_t c : kerning->getText()) {
        if (c == U',')
            items.emplace_back();
        else
            items.back().push_back(c);
    }
    // The `i + 1` bound drops a last amount that has no pair after it.
    for (size_t i = 0; i + 1 < items.size(); i += 2) {
        const std::u32string& pair = items[i + 1];
        if (pair.size() != 2 || pair[0] >= 0x10000 || pair[1] >= 0x10000)
            continue;
        const NX3::GlyphRef first = font.getGlyph(pair[0]);
        const NX3::GlyphRef second = font.getGlyph(pair[1]);
        // Tested before the casts below, where an index of -1 would turn into the huge glyph
        // number 4294967295.
        if (!first.font || !second.font || first.index == -1 || second.index == -1)
            continue;
        ZString* amount = ZString::createWithUtf32(items[i].data(), static_cast<int32_t>(items[i].size()));
        // Amounts are narrowed to 16 bits, so they have to lie between -32768 and 32767.
        font.addKerningPair(static_cast<uint32_t>(first.index), static_cast<uint32_t>(second.index),
                            static_cast<int16_t>(amount->intValue()));
    }
}

std::shared_ptr<NX3::IFont> withShadow(const FontSetInfo& info, std::shared_ptr<NX3::IFont> font,
                                       const std::shared_ptr<NX3::IFontTextureManager>& textureManager)
{
    // Any other effect hands back the same font, unwrapped, so callers can pass every font through
    // here.
    if (info.effect != 2)
        return font;
    const glm::vec2 offset(static_cast<float>(info.shadowOffsetX), static_cast<float>(info.shadowOffsetY));
    return std::make_shared<NX3::FontWithShadow>(std::move(font), offset, textureManager, info.shadowIntensity);
}

NX3::FreeTypeFontDescription describe(const FontFileInfo& file)
{
    NX3::FreeTypeFontDescription description;
    description.faceIndex = file.faceIndex;
    description.size = file.size;
    if (file.excludedCharacters) {
        // Excluding "AB" gives the ranges {65, 65} and {66, 66}; neighbouring characters are not
        // merged.
        for (char32_t c : file.excludedCharacters->getText())
            description.excluded.push_back(NX3::CodepointRange{static_cast<uint32_t>(c), static_cast<uint32_t>(c)});
    }
    description.allowed = file.allowedRanges;
    return description;
}

/// A zero, negative or broken scale would turn every size into infinity.
float usableScale(float scale)
{
    // NaN fails the first comparison, so it becomes 1 as well.
    return scale > 0.0f && scale < std::numeric_limits<float>::infinity() ? scale : 1.0f;
}

} // namespace

ZData* ResourceMgr::readBundleFile(const ZString* fileName)
{
    const ZString* path = getBundlePath(fileName);
    std::vector<uint8_t> bytes;
    // An empty file counts as a failure here, so a data resource of zero bytes never loads.
    if (!path || !readResourceBytes(path->getUtf8String(), bytes) || bytes.empty()) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource file %1 is missing or empty", nameOf(fileName));
        return nullptr;
    }
    // `createWithBytes` is given a 32-bit signed length; a larger size would not survive the cast
    // below.
    if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource file %1 is too large", nameOf(fileName));
        return nullptr;
    }
    return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

Texture2D* ResourceMgr::createTexture(const ZString* fileName, const TextureInfo* info, int64_t resource,
                                      bool uploadNow, float scaleX, float scaleY)
{
    // Without a record the defaults apply: linear filtering, the class scale and no quads.
    const TextureInfo record = info ? *info : TextureInfo{};
    // The filter is static state of `Texture2D`, not an argument, so both branches set it;
    // otherwise the choice made for the previous texture would carry over to this one.
    if (record.linearFilter & 1)
        Texture2D::setLinearFilterDefault();
    else
        Texture2D::setNearestFilterDefault();
    auto* texture = new Texture2D();
    // a texture loaded ahead keeps no pixels until it is first drawn
    if (uploadNow)
        texture->initWithFile(getBundlePath(fileName), true, record.pixelFormat);
    else
        texture->initWithFileDecodedOnBind(getBundlePath(fileName), record.pixelFormat);
    // `getScale` makes the same choice for layouts read without the texture; the two have to
    // change together, or quads would differ before and after loading.
    const auto [sx, sy] = record.scaleByClass == 0 ? screenScale() : std::make_pair(scaleX, scaleY);
    texture->setScale(sx, sy);
    texture->untrimmedWidth = 0.0f;
    texture->untrimmedHeight = 0.0f;
    applyQuads(texture, record, sx, sy);
    // single pictures carry {-1, -1}: only a real canvas becomes the untrimmed size
    const Vector size = getTextureSizeFromInfo(&record, sx, sy);
    if (size.x > 0.0f && size.y > 0.0f) {
        texture->untrimmedWidth = size.x;
        texture->untrimmedHeight = size.y;
    }
    // The `resourceFilePath` hook turns this number back into a path, so it is set before the
    // texture is registered for rebinding.
    texture->resource = resource;
    texture->autorelease();
    texture->registerForRebinding();
    return texture;
}

OALSound* ResourceMgr::createSound(const ZString* fileName, const void*, int64_t, bool decodeOnPlay)
{
    const ZString* path = getBundlePath(fileName);
    // A refused or missing name still gives a sound object, not null: its file cannot be read, so
    // it plays as silence and the load counts as successful.
    const std::string file = path ? path->getUtf8String() : std::string();
    return decodeOnPlay ? OALSound::createDecodedOnPlay(file) : OALSound::createWithFile(file);
}

NX2FontResourceWrapper* ResourceMgr::createPrerenderedFont(const ZString* fileName, const PrerenderedFontInfo* info,
                                                           int64_t resource, bool uploadNow, float scaleX, float scaleY)
{
    const PrerenderedFontInfo record = info ? *info : PrerenderedFontInfo{};
    // The glyph picture is described as an ordinary texture so that `createTexture` does the
    // filtering, scaling and quads. Offsets, rotation flags and blend modes stay null: glyph quads
    // are upright and use the default mode.
    TextureInfo glyphs;
    glyphs.reserved0 = record.reserved0;
    glyphs.reserved1 = record.reserved1;
    glyphs.pixelFormat = record.pixelFormat;
    glyphs.fileFormat = record.fileFormat;
    glyphs.linearFilter = record.linearFilter;
    // Truncation matters here: 0.5 becomes 0 and selects the screen's scale pair, while 1.0 or 2.0
    // selects the class scale passed in.
    glyphs.scaleByClass = static_cast<int32_t>(record.scale);
    // A canvas of 0 fails the size test in `createTexture`, so the untrimmed size stays 0.
    glyphs.sourceWidth = 0.0f;
    glyphs.sourceHeight = 0.0f;
    glyphs.quadCount = record.glyphCount;
    glyphs.quads = record.glyphQuads;
    Texture2D* texture = createTexture(fileName, &glyphs, resource, uploadNow, scaleX, scaleY);
    auto font = std::make_shared<NX::PrerenderedFont>(record.characters, texture, static_cast<int32_t>(record.charSpacing),
                                                      static_cast<int32_t>(record.lineGap),
                                                      static_cast<int32_t>(record.spaceWidth));
    // Comes after construction because kerning looks its characters up in the finished font.
    addKerning(*font, record.kerning);
    return NX2FontResourceWrapper::createWithFont(std::move(font));
}

NX2FontResourceWrapper* ResourceMgr::createFontSet(const FontSetInfo* info)
{
    if (!info) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Font set without a description");
        return nullptr;
    }
    const auto services = NX3::Services::instance();
    const auto textureManager = services->get<NX3::IFontTextureManager>();
    const auto files = services->get<NX3::IFileSystem>();
    auto composite = std::make_shared<NX3::CompositeFont>();
    for (const FontFileInfo& file : info->fontFiles) {
        // A font file is itself a numbered resource of the same table. Its first record is used
        // whatever the resolution class, and a number without records is skipped, leaving the rest
        // of the set usable.
        auto found = table.find(file.resource);
        if (found == table.end() || !found->second.first || found->second.count <= 0)
            continue;
        const ZString* name = found->second.first->fileName;
        std::shared_ptr<NX3::IInputStream> stream;
        if (files && name)
            stream = files->openFile(NX3::FileSystemLocation::Assets, name->getNarrowString());
        // The font receives the reciprocal of the scale: a `fontScale` of 2 gives 0.5. The stream
        // may still be null here, when there is no file system or no name.
        auto font = std::make_shared<NX3::FreeTypeFont>(textureManager, stream, describe(file), 1.0f / usableScale(fontScale));
        const float size = font->getSize();
        // Converts pixels to font units: 3 extra pixels at size 24 with 1000 units per em give 3 *
        // 1000 / 24 = 125. It is set before `withShadow`, which takes the font over.
        font->lineGapAdjust = size != 0.0f ? info->extraLineSpacing * font->getUnitsPerEm() / size : 0.0f;
        composite->addFont(withShadow(*info, std::move(font), textureManager));
    }
    if (info->systemFontName) {
        auto system = std::make_shared<NX2::SystemFont>(textureManager, info->systemFontName->getNarrowString(),
                                                        static_cast<float>(info->systemFontSize));
        composite->addFont(withShadow(*info, std::move(system), textureManager));
    }
    // A set in which no file was found and no system font is named still gives a wrapper, around
    // an empty composite.
    return NX2FontResourceWrapper::createWithFont(std::move(composite));
}

ZData* ResourceMgr::createData(const ZString* fileName, const void*)
{
    return readBundleFile(fileName);
}

Strings* ResourceMgr::createStrings(const ZString* fileName, const void*)
{
    ZData* data = readBundleFile(fileName);
    if (!data)
        return nullptr;
    Strings* strings = (new Strings())->initWithData(data);
    if (!strings) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Strings file %1 is not XML", nameOf(fileName));
        return nullptr;
    }
    // Gives up the count from `new`; the table takes its own in `loadResource`.
    strings->autorelease();
    return strings;
}

BaseElement* ResourceMgr::createElement(const ZString* fileName, const uint8_t* isXml)
{
    ZData* data = readBundleFile(fileName);
    return data ? buildElement(fileName, data, isXml) : nullptr;
}

// Shared by `createElement`, which reads the file at once, and `buildKeptElement`, which unpacks
// bytes read ahead of time.
BaseElement* ResourceMgr::buildElement(const ZString* fileName, const ZData* data, const uint8_t* isXml)
{
    if (!elementFactory)
        return nullptr;
    BaseElement* root = nullptr;
    // the record's flag, not the file name, tells the two formats apart
    if (data && isXml && *isXml) {
        auto* document = new XMLDocument();
        document->init();
        if (document->parseData(data) && document->root)
            root = elementFactory->createWithPostLink(document->root);
        // Released only after the tree is built, since the factory reads the nodes through
        // `document->root`.
        document->release();
    } else if (data) {
        root = elementFactory->createElementFromData(data);
    }
    // Null data ends up here too, as does a document that fails to parse or has no root.
    if (!root) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Element file %1 gave no element", nameOf(fileName));
        return nullptr;
    }
    root->setName(fileName);
    return root;
}

Vector ResourceMgr::getTextureSizeFromInfo(const TextureInfo* info, float scaleX, float scaleY)
{
    if (!info)
        return Vector{};
    // The scales must not be 0. The {-1, -1} of a single picture stays negative, which is how
    // callers recognise it.
    return Vector{info->sourceWidth / scaleX, info->sourceHeight / scaleY};
}

Rect ResourceMgr::getQuadFromInfo(const TextureInfo* info, int32_t part, float scaleX, float scaleY)
{
    if (!info || !info->quads || part < 0 || part >= info->quadCount)
        return Rect{};
    // Four floats per quad, so part 3 starts at index 12. With both scales 2, {10, 20, 64, 32}
    // becomes {5, 10, 32, 16}.
    const float* quad = info->quads + 4 * static_cast<size_t>(part);
    return Rect{quad[0] / scaleX, quad[1] / scaleY, quad[2] / scaleX, quad[3] / scaleY};
}

Vector ResourceMgr::getQuadOffsetFromInfo(const TextureInfo* info, int32_t part, float scaleX, float scaleY)
{
    if (!info || !info->offsets || part < 0 || part >= info->quadCount)
        return Vector{};
    // Two floats per offset: part 3 reads indexes 6 and 7.
    const float* offset = info->offsets + 2 * static_cast<size_t>(part);
    return Vector{offset[0] / scaleX, offset[1] / scaleY};
}
