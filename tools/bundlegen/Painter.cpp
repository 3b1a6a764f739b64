/*
 * Turns a job's shape name into a painter and runs it on one quad of an image. The name, less a
 * leading "no_", is looked up in a fixed table; the quad is then measured in shape units, the
 * colours are darkened for a pressed state, and the painter gets all of it as one Frame. The
 * colour helpers work on packed RGBA with red in the top byte and alpha in the lowest.
 */
#include "Painter.h"

#include "PaintedShapes.h"

#include <algorithm>
#include <string_view>

// the table of shapes by name, beside the painters it names
namespace paint {

struct ShapeEntry {
    const char* name = nullptr;
    void (*paint)(const Frame&) = nullptr;
};

// Names must stay unique, because the search takes the first match. paintForbidden has no entry:
// its signature differs, and it is reached through the prefix instead.
const ShapeEntry kShapes[] = {
    {"face", paintFace},     {"panel", paintPanel},         {"flag", paintFlag},         {"disc", paintDisc},        {"coin", paintCoin},
    {"ring", paintRing},     {"star", paintStar},           {"star_empty", paintEmptyStar}, {"bolt", paintBolt},
    {"heart", paintHeart},   {"lock", paintLock},           {"gift", paintGift},        {"chest", paintChest},
    {"medal", paintMedal},   {"hat", paintHat},             {"candy", paintCandy},      {"sweet", paintSweet},      {"clover", paintClover},
    {"fruit", paintFruit},   {"glyph", paintGlyph},         {"slash", paintSlash},      {"sky", paintSky},
    {"body", paintBody},     {"eyes", paintEyes},           {"eyes_shut", paintShutEyes}, {"eyes_glad", paintGladEyes}, {"mouth_open", paintOpenMouth},
    {"smile", paintSmile},   {"frown", paintFrown},         {"grin", paintGrin},        {"cheeks", paintCheeks},
    {"tears", paintTears}, {"tile", paintTile},   {"limb", paintLimb},
    {"half_panel", paintHalfPanel}, {"title", paintTitle}, {"sign", paintSign}, {"door", paintDoor}, {"door_open", paintOpenDoor},
    {"glow", paintGlow}, {"rays", paintRays}, {"pot", paintPot}, {"bush", paintBush}, {"creature", paintCreature},
    {"television", paintTelevision}, {"clock", paintClock}, {"level_candy", paintLevelCandy},
    {"cloud", paintCloud}, {"spider", paintSpider}, {"hand", paintHand}, {"oval", paintOval}, {"card", paintCard},
    {"knob", paintKnob}, {"plate", paintPlate}, {"fold", paintFold}, {"hill", paintHill},
    {"quarter_frame", paintQuarterFrame}, {"ledge", paintLedge},
    {"flask", paintFlask}, {"ribbon_end", paintRibbonEnd},
    {"butterfly", paintButterfly}, {"butterfly_folding", paintFoldingButterfly},
    {"ropes", paintRopes}, {"popup_top", paintPopupTop}, {"popup_middle", paintPopupMiddle}, {"popup_bottom", paintPopupBottom},
    {"friends", paintFriends}, {"outline", paintOutline}, {"balloon", paintBalloon}, {"magnet", paintMagnet},
    {"pump", paintPump}, {"helicopter", paintHelicopter}, {"button", paintButton}, {"badge", paintBadge}, {"poster", paintPoster}, {"leaf", paintLeaf},
};

/// A shape's name after the prefix of a forbidden thing, "no_".
constexpr std::string_view kForbidden = "no_";

// Matches the whole name, case included. The result points into the static table, so callers never
// free it.
const ShapeEntry* findShape(const std::string& name)
{
    for (const ShapeEntry& e : kShapes)
        if (name == e.name)
            return &e;
    return nullptr;
}

} // namespace paint

uint32_t premultipliedColour(uint32_t rgba)
{
    const uint32_t a = rgba & 0xFF;
    // Multiplies before dividing, since a / 255 alone would be 0 for every alpha below 255.
    // 0xFF000080 becomes 0x80000080.
    auto channel = [&](int shift) { return (((rgba >> shift) & 0xFF) * a / 255) << shift; };
    return channel(24) | channel(16) | channel(8) | a;
}

uint32_t shade(uint32_t rgba, float factor)
{
    uint32_t out = rgba & 0xFF;
    for (int shift = 24; shift >= 8; shift -= 8) {
        const float c = static_cast<float>((rgba >> shift) & 0xFF);
        // Up to 1 the factor scales towards black, above 1 it moves towards white: a channel of
        // 100 becomes 82 at 0.82 and 170 at 1.45. Alpha is kept.
        const float v = factor <= 1.0f ? c * factor : c + (255.0f - c) * (factor - 1.0f);
        // The clamp keeps a factor above 2 from spilling into the neighbouring channel.
        out |= static_cast<uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f) << shift;
    }
    return out;
}

// Strips the prefix once, just as paintQuad does, so both agree on what exists: "no_star" is
// known, "no_" and "no_no_star" are not. paintQuad skips an unknown name silently, so this is how
// a caller can tell.
bool knownShape(const std::string& shape)
{
    using paint::findShape;
    using paint::kForbidden;
    return findShape(shape.starts_with(kForbidden) ? shape.substr(kForbidden.size()) : shape) != nullptr;
}

void paintQuad(RgbaImage& image, Raster& raster, const PixelRect& quad, const PaintJob& job)
{
    using paint::kForbidden;
    const bool forbidden = job.shape.starts_with(kForbidden);
    const paint::ShapeEntry* entry = paint::findShape(forbidden ? job.shape.substr(kForbidden.size()) : job.shape);
    // An empty quad must stop here, before its zero scale becomes a divisor below.
    if (!entry || quad.w <= 0 || quad.h <= 0)
        return;
    // A copy, so that pressing leaves the caller's job alone. Colours written into the painters
    // themselves, such as the white of the eyes, do not darken.
    PaintJob shaded = job;
    if (job.pressed) {
        shaded.colour = shade(job.colour, 0.82f);
        shaded.colour2 = shade(job.colour2, 0.82f);
    }
    // Half the shorter side is one shape unit, so shapes keep their proportions in any quad: 200
    // by 100 pixels gives a scale of 50 and half sizes of 2 and 1.
    const float scale = std::min(quad.w, quad.h) / 2.0f;
    const paint::Frame frame{image, raster, quad, shaded, scale, quad.w / 2.0f / scale, quad.h / 2.0f / scale};
    if (forbidden)
        paint::paintForbidden(frame, entry->paint);
    else
        entry->paint(frame);
}
