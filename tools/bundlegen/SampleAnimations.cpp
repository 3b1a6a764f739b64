#include "SampleAnimations.h"

#include "nxbuild_generated/element_serialization.pb.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace Msg = ElementSerialization;
using TrackType = Msg::Timeline::Track::Type;

constexpr int kTopLeft = 9;
constexpr int kCenter = 18;

/// One keyframe: seconds after the previous one, then up to four values.
struct Key {
    float time = 0.0f;
    float v0 = 0.0f;
    float v1 = 0.0f;
    float v2 = 0.0f;
    float v3 = 0.0f;
};

Msg::Timeline* clip(Msg::BaseElement* element, int index)
{
    Msg::Timeline* timeline = element->add_timelines();
    timeline->set_index(index);
    return timeline;
}

void addTrack(Msg::Timeline* timeline, TrackType type, const std::vector<Key>& keys)
{
    Msg::Timeline::Track* track = timeline->add_tracks();
    track->set_type(type);
    for (const Key& k : keys) {
        Msg::Timeline::KeyFrame* frame = track->add_key_frames();
        frame->set_time(k.time);
        frame->set_value0(k.v0);
        frame->set_value1(k.v1);
        frame->set_value2(k.v2);
        frame->set_value3(k.v3);
    }
}

/// The root's own clip timeline: it only measures the clip, so its end reaches the animation's delegate.
void rootClip(Msg::BaseElement& root, int index, float seconds)
{
    addTrack(clip(&root, index), Msg::Timeline::Track::SKEW, {{0.0f, 0.0f}, {seconds, 0.0f}});
}

/// A clip slot the layer has no timeline in.
void emptyClip(Msg::BaseElement* layer, int index)
{
    clip(layer, index)->set_empty(true);
}

int quadOf(const SourceData& data, const std::string& texture, const std::string& layer)
{
    for (const ArtFile& art : data.arts)
        if (art.symbol == texture) {
            auto found = std::find(art.layers.begin(), art.layers.end(), layer);
            return found == art.layers.end() ? 0 : static_cast<int>(found - art.layers.begin());
        }
    return 0;
}

Msg::BaseElement* addLayer(Msg::BaseElement& root, const std::string& name, int anchor)
{
    Msg::BaseElement* layer = root.add_children();
    layer->set_name(name);
    layer->set_anchor(anchor);
    layer->set_parent_anchor(anchor);
    return layer;
}

Msg::BaseElement* addImageLayer(Msg::BaseElement& root, const SourceData& data, const std::string& name,
                                const std::string& texture, const std::string& picture, int anchor)
{
    Msg::BaseElement* layer = addLayer(root, name, anchor);
    layer->set_type(Msg::BaseElement::IMAGE);
    layer->set_texture(static_cast<int32_t>(resourceNumberOf(texture)));
    layer->set_quad(quadOf(data, texture, picture));
    return layer;
}

/// The maker's splash: the glass fills with colour, bubbles rise and pop, steam and the name appear (2 s).
void buildStartupFlask(const SourceData& data, Msg::BaseElement& root)
{
    const char* const kTexture = "IMG_STARTUP_FLASK_ASSETS";
    constexpr float kLength = 2.0f;
    root.set_width(491.0f);
    root.set_height(550.0f);
    rootClip(root, 0, kLength);
    auto still = [&](const char* name, const char* picture, float x, float y, float appear) {
        Msg::Timeline* t = clip(addImageLayer(root, data, name, kTexture, picture, kCenter), 0);
        addTrack(t, Msg::Timeline::Track::POSITION, {{0.0f, x, y}, {kLength, x, y}});
        addTrack(t, Msg::Timeline::Track::COLOR,
                 {{0.0f, 1, 1, 1, 0}, {appear, 1, 1, 1, 0}, {0.3f, 1, 1, 1, 1}, {kLength - appear - 0.3f, 1, 1, 1, 1}});
    };
    still("logo_gradient", "logo_gradient", 0.0f, 40.0f, 0.0f);
    still("logo_glass", "logo_glass", 0.0f, 0.0f, 0.0f);
    still("logo_steam", "logo_steam", 0.0f, -190.0f, 1.1f);
    for (int i = 0; i < 6; ++i) {
        const float x = -75.0f + 30.0f * static_cast<float>(i);
        const float start = 0.15f * static_cast<float>(i);
        Msg::Timeline* t = clip(addImageLayer(root, data, "bubble_" + std::to_string(i + 1), kTexture, "logo_bubble",
                                              kCenter), 0);
        addTrack(t, Msg::Timeline::Track::POSITION,
                 {{0.0f, x, 120.0f}, {start, x, 120.0f}, {0.7f, x, -110.0f}, {kLength - start - 0.7f, x, -110.0f}});
        addTrack(t, Msg::Timeline::Track::COLOR,
                 {{0.0f, 1, 1, 1, 0}, {start, 1, 1, 1, 1}, {0.7f, 1, 1, 1, 1}, {0.05f, 1, 1, 1, 0},
                  {kLength - start - 0.75f, 1, 1, 1, 0}});
    }
    for (int i = 0; i < 6; ++i) {
        for (const char* half : {"a", "b"}) {
            const bool top = half[0] == 'a';
            const float x = -75.0f + 30.0f * static_cast<float>(i);
            const float y = top ? -130.0f : -95.0f;
            const float pop = 0.15f * static_cast<float>(i) + 0.7f;
            Msg::Timeline* t = clip(addImageLayer(root, data, "pop_" + std::to_string(i + 1) + half, kTexture,
                                                  top ? "logo_splash_top" : "logo_splash_bottom", kCenter), 0);
            addTrack(t, Msg::Timeline::Track::POSITION, {{0.0f, x, y}, {kLength, x, y}});
            addTrack(t, Msg::Timeline::Track::SCALE,
                     {{0.0f, 0, 0}, {pop, 0, 0}, {0.15f, 1, 1}, {0.15f, 0, 0}, {kLength - pop - 0.3f, 0, 0}});
        }
    }
    still("logo_text", "logo_text", 0.0f, 220.0f, 0.9f);
}

/// The loading picture's parts: clip 1 is the closing jump; "_background" plays only in clip 0.
void buildLoading(Msg::BaseElement& root)
{
    constexpr float kJump = 0.6f;
    rootClip(root, 0, 1.0f);
    rootClip(root, 1, kJump);
    Msg::BaseElement* background = addLayer(root, "_background", kCenter);
    addTrack(clip(background, 0), Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {1.0f, 0, 0}});
    emptyClip(background, 1);
    Msg::BaseElement* back = addLayer(root, "_jump_back", kCenter);
    emptyClip(back, 0);
    addTrack(clip(back, 1), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.2f, 1.1f, 1.1f}, {0.2f, 1, 1}, {0.2f, 1, 1}});
    Msg::BaseElement* jump = addLayer(root, "_jump", kCenter);
    emptyClip(jump, 0);
    addTrack(clip(jump, 1), Msg::Timeline::Track::POSITION,
             {{0.0f, 0, 0}, {0.25f, 0, -60.0f}, {0.25f, 0, 0}, {0.1f, 0, 0}});
    Msg::BaseElement* flash = addLayer(root, "_flash", kCenter);
    emptyClip(flash, 0);
    addTrack(clip(flash, 1), Msg::Timeline::Track::COLOR,
             {{0.0f, 1, 1, 1, 0}, {0.1f, 1, 1, 1, 1}, {0.3f, 1, 1, 1, 0}, {0.2f, 1, 1, 1, 0}});
}

/// The compass between map and level: the arrows pulse around the needle (a one-second loop).
void buildMapLoading(const SourceData& data, Msg::BaseElement& root)
{
    rootClip(root, 0, 1.0f);
    Msg::BaseElement* compass = addImageLayer(root, data, "compass", "IMG_MAP_LOADING", "compass", kCenter);
    addTrack(clip(compass, 0), Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {1.0f, 0, 0}});
    Msg::BaseElement* arrows = addImageLayer(root, data, "arrows", "IMG_MAP_LOADING", "arrows", kCenter);
    addTrack(clip(arrows, 0), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.5f, 1.4f, 1.4f}, {0.5f, 1, 1}});
}

/// The aperture: two blades close over the screen from the sides (clip 0) and open again (clip 1), 0.3 s
/// each; the solid layer hides the seam while it is shut.
void buildAperture(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kClip = 0.3f;
    const char* const kTexture = "IMG_VIEW_TRANSITION_APERTURE";
    root.set_width(640.0f);
    root.set_height(960.0f);
    rootClip(root, 0, kClip);
    rootClip(root, 1, kClip);
    for (const auto& [blade, open, shut] : {std::tuple{"frame_1", -320.0f, 0.0f}, std::tuple{"frame_2", 640.0f, 320.0f}}) {
        Msg::BaseElement* layer = addImageLayer(root, data, blade, kTexture, blade, kTopLeft);
        addTrack(clip(layer, 0), Msg::Timeline::Track::POSITION, {{0.0f, open, 0}, {kClip, shut, 0}});
        addTrack(clip(layer, 1), Msg::Timeline::Track::POSITION, {{0.0f, shut, 0}, {kClip, open, 0}});
    }
    Msg::BaseElement* solid = addImageLayer(root, data, "solid", kTexture, "solid", kTopLeft);
    addTrack(clip(solid, 0), Msg::Timeline::Track::COLOR,
             {{0.0f, 1, 1, 1, 0}, {kClip - 0.05f, 1, 1, 1, 0}, {0.05f, 1, 1, 1, 1}});
    addTrack(clip(solid, 1), Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {0.05f, 1, 1, 1, 0}, {kClip - 0.05f, 1, 1, 1, 0}});
}

/// What the character's face shows in a clip, so that a win, a loss and a meal read at a glance.
enum GubboFace { FACE_CALM, FACE_OPEN, FACE_CHEW, FACE_JOY, FACE_SAD, FACE_SURPRISED, FACE_ASLEEP, FACE_COUNT };

GubboFace gubboFaceOf(int clip)
{
    switch (clip) {
    case 1: case 13: case 15: case 28: case 30: case 39:
        return FACE_OPEN;
    case 3: case 41:
        return FACE_CHEW;
    case 5: case 6: case 7: case 32:
        return FACE_JOY;
    case 8: case 31: case 33: case 42:
        return FACE_SAD;
    case 12: case 34: case 35: case 36:
        return FACE_SURPRISED;
    // an idle variation: it dozes off
    case 10:
        return FACE_ASLEEP;
    default:
        return FACE_CALM;
    }
}

/// The title character: clips 0-42 of 0.3 to 1 s on the figure's parts, each part where it sits on the figure
/// (the mouth clips drop the jaw), the face's parts shown by the clip's expression, and the empty holder layers a
/// hat goes into.
void buildGubbo(const SourceData& data, Msg::BaseElement& root)
{
    constexpr int kClips = 43;
    const char* const kTexture = "IMG_GUBBO";
    constexpr unsigned kAll = (1u << FACE_COUNT) - 1;
    auto faces = [](std::initializer_list<GubboFace> list) {
        unsigned mask = 0;
        for (GubboFace f : list)
            mask |= 1u << f;
        return mask;
    };
    struct Part {
        const char* name = nullptr;
        float x = 0.0f, y = 0.0f;
        /// The faces (bits of GubboFace) the part shows in.
        unsigned shownIn = kAll;
        bool mouth = false;
    };
    const unsigned open = faces({FACE_OPEN, FACE_SURPRISED});
    // drawn in this order: body and head, then the face, then the hand and the feet; glad closed eyes are
    // eyes_closed_02, sleeping ones eyes_closed_01, the tears top_02
    const Part kParts[] = {{"body_01", 0, 12},
                           {"head_01", 0, -26},
                           {"eyes_01", 0, -34, kAll & ~faces({FACE_JOY, FACE_CHEW, FACE_ASLEEP})},
                           {"eyes_closed_02", 0, -34, faces({FACE_JOY, FACE_CHEW})},
                           {"eyes_closed_01", 0, -30, faces({FACE_ASLEEP})},
                           {"cheeks_01", 0, -14, faces({FACE_JOY})},
                           {"jaw_02", 0, 2, faces({FACE_CALM, FACE_CHEW, FACE_ASLEEP})},
                           {"jaw_03", 0, 2, faces({FACE_JOY})},
                           {"jaw_04", 0, 4, faces({FACE_SAD})},
                           {"jaw_01", 0, 2, open | faces({FACE_CHEW}), true},
                           {"tongue_01", 0, 8, open | faces({FACE_CHEW}), true},
                           {"top_02", 0, -18, faces({FACE_SAD})},
                           {"hand_01", -52, 14},
                           {"leg_01", 0, 52}};
    // the joys are short, so that a star collected on the way leaves time for the mouth to open
    auto length = [](int c) {
        if (c >= 5 && c <= 7)
            return 0.3f;
        return c == 0 ? 1.0f : 0.3f + 0.1f * static_cast<float>(c % 8);
    };
    root.set_width(120.0f);
    root.set_height(120.0f);
    for (int c = 0; c < kClips; ++c)
        rootClip(root, c, length(c));
    for (const Part& part : kParts) {
        Msg::BaseElement* layer = addImageLayer(root, data, part.name, kTexture, part.name, kCenter);
        for (int c = 0; c < kClips; ++c) {
            // mouths open on clips 1, 13, 28 and 39 and stay open until they close on the clips after them
            const bool opens = c == 1 || c == 13 || c == 28 || c == 39;
            const float drop = part.mouth && opens ? 14.0f : 0.0f;
            Msg::Timeline* timeline = clip(layer, c);
            addTrack(timeline, Msg::Timeline::Track::POSITION,
                     {{0.0f, part.x, part.y}, {length(c), part.x, part.y + drop}});
            if (part.shownIn == kAll)
                continue;
            const GubboFace face = gubboFaceOf(c);
            const float shown = (part.shownIn >> face) & 1u ? 1.0f : 0.0f;
            if (face == FACE_CHEW && part.mouth) {
                // chewing opens and shuts the mouth twice
                const float q = length(c) / 4.0f;
                addTrack(timeline, Msg::Timeline::Track::COLOR,
                         {{0.0f, 1, 1, 1, 1}, {q, 1, 1, 1, 0}, {q, 1, 1, 1, 1}, {q, 1, 1, 1, 0}, {q, 1, 1, 1, 1}});
            } else {
                addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, shown}, {length(c), 1, 1, 1, shown}});
            }
        }
    }
    // the back parts under the front ones; the holders stand on the crown of the head, so that a hat's brim (placed
    // above its holder) clears the eyes
    constexpr float kHatLift = -22.0f;
    for (const char* holder : {"hat_back_2", "hat_back", "hat_front", "hat_front_2", "hat_front_top"}) {
        Msg::BaseElement* layer = addLayer(root, holder, kCenter);
        for (int c = 0; c < kClips; ++c)
            addTrack(clip(layer, c), Msg::Timeline::Track::POSITION, {{0.0f, 0.0f, kHatLift}, {length(c), 0.0f, kHatLift}});
    }
}

/// The star: idle glow (clip 0), a special twinkle (1) and the collect flash (2), the star's body shown in the first
/// two; the burst's particle is the one layer of clip 3.
void buildStar(const SourceData& data, Msg::BaseElement& root)
{
    const float kLengths[] = {1.0f, 1.0f, 0.5f, 0.4f};
    for (int c = 0; c < 4; ++c)
        rootClip(root, c, kLengths[c]);
    struct Layer {
        const char* name = nullptr;
        const char* texture = nullptr;
        const char* picture = nullptr;
    };
    const Layer layers[] = {{"star_glow", "IMG_STAR", "star_glow"},
                            {"star_flare", "IMG_GAME_GRADIENTS", "star_flare"},
                            {"expl_wave", "IMG_STAR", "expl_wave"}};
    for (const Layer& l : layers) {
        Msg::BaseElement* layer = addImageLayer(root, data, l.name, l.texture, l.picture, kCenter);
        addTrack(clip(layer, 0), Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 0.6f}, {1.0f, 1, 1, 1, 0.6f}});
        addTrack(clip(layer, 1), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.5f, 1.3f, 1.3f}, {0.5f, 1, 1}});
        addTrack(clip(layer, 2), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.5f, 2.0f, 2.0f}});
        emptyClip(layer, 3);
    }
    // the star itself over its lights while it waits; gone once collected
    Msg::BaseElement* body = addImageLayer(root, data, "star_body", "IMG_STAR", "star_01", kCenter);
    for (int c = 0; c < 2; ++c) {
        Msg::Timeline* t = clip(body, c);
        addTrack(t, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {kLengths[c], 0.0f, 1.0f}});
        addTrack(t, Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {kLengths[c], 0, 0}});
    }
    emptyClip(body, 2);
    emptyClip(body, 3);
    Msg::BaseElement* spark = addImageLayer(root, data, "star_spark", "IMG_STAR", "star_white", kCenter);
    for (int c = 0; c < 3; ++c)
        emptyClip(spark, c);
    addTrack(clip(spark, 3), Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {0.4f, 1, 1, 1, 0}});
}

/// One short flash of a single picture (clip 0): it grows a little and fades.
void buildFlash(const SourceData& data, Msg::BaseElement& root, const char* texture, const char* picture,
                float seconds)
{
    rootClip(root, 0, seconds);
    Msg::BaseElement* layer = addImageLayer(root, data, picture, texture, picture, kCenter);
    addTrack(clip(layer, 0), Msg::Timeline::Track::SCALE, {{0.0f, 0.6f, 0.6f}, {seconds, 1.2f, 1.2f}});
    addTrack(clip(layer, 0), Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {seconds, 1, 1, 1, 0}});
}

/// The tutorial finger: clip 0 (1.2 s) presses down on the spot and lifts again; its point is also the bomb
/// power-up's marker. Clip 1 (1 s) is a tutorial's swipe: the finger and its shadow slide along. Clip 2 (0.8 s)
/// is the balloon power-up's hint pulsing on an object.
void buildTutor(const SourceData& data, Msg::BaseElement& root)
{
    rootClip(root, 0, 1.2f);
    rootClip(root, 1, 1.0f);
    rootClip(root, 2, 0.8f);
    Msg::BaseElement* point = addImageLayer(root, data, "point", "IMG_TUTOR", "point", kCenter);
    addTrack(clip(point, 0), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.6f, 1.2f, 1.2f}, {0.6f, 1, 1}});
    emptyClip(point, 1);
    emptyClip(point, 2);
    Msg::BaseElement* hint = addImageLayer(root, data, "cursor_body", "IMG_TUTOR", "cursor_body", kCenter);
    emptyClip(hint, 0);
    emptyClip(hint, 1);
    addTrack(clip(hint, 2), Msg::Timeline::Track::ACTION, {{0.0f, 1, 1}, {0.8f, 1, 1}});
    addTrack(clip(hint, 2), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.4f, 1.15f, 1.15f}, {0.4f, 1, 1}});
    Msg::BaseElement* shadow = addImageLayer(root, data, "shadow", "IMG_TUTOR", "shadow", kCenter);
    addTrack(clip(shadow, 0), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.4f, 0.7f, 0.7f}, {0.4f, 1, 1}, {0.4f, 1, 1}});
    Msg::BaseElement* finger = addImageLayer(root, data, "finger", "IMG_TUTOR", "finger_idle", kCenter);
    addTrack(clip(finger, 0), Msg::Timeline::Track::POSITION,
             {{0.0f, 30, 40}, {0.4f, 10, 15}, {0.4f, 30, 40}, {0.4f, 30, 40}});
    addTrack(clip(shadow, 1), Msg::Timeline::Track::POSITION, {{0.0f, -60, 0}, {0.6f, 60, 0}, {0.4f, 60, 0}});
    addTrack(clip(finger, 1), Msg::Timeline::Track::POSITION, {{0.0f, -30, 40}, {0.6f, 90, 40}, {0.4f, 90, 40}});
    for (Msg::BaseElement* layer : {shadow, finger})
        emptyClip(layer, 2);
}

/// The hint firefly: 3 appears (finite), 2 idles, 1 flies one swipe pass (finite), 0 is the inner glow's loop
/// and 6 a still glow; 4 and 5 slide the curtains' bar (its two bar layers alone) in from one height below and out
/// again. The additive layers and the "_container" holder are named as the hint expects.
void buildFirefly(const SourceData& data, Msg::BaseElement& root)
{
    const float kLengths[] = {0.8f, 0.9f, 1.0f, 0.5f, 0.4f, 0.4f, 1.0f};
    auto bar = [&](const char* name, const char* picture, float y, float height) {
        Msg::BaseElement* l = addImageLayer(root, data, name, "IMG_FIREFLY", picture, kCenter);
        l->set_width(256.0f);
        l->set_height(height);
        for (int c : {0, 1, 2, 3, 6})
            emptyClip(l, c);
        for (int c : {4, 5}) {
            Msg::Timeline* t = clip(l, c);
            addTrack(t, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {kLengths[c], 0.0f, 1.0f}});
            const float from = c == 4 ? y + height : y;
            const float to = c == 4 ? y : y + height;
            addTrack(t, Msg::Timeline::Track::POSITION, {{0.0f, 0.0f, from}, {kLengths[c], 0.0f, to}});
        }
    };
    bar("bar", "wing_blur", 0.0f, 56.0f);
    bar("bar_edge", "trace", 32.0f, 8.0f);
    for (int c = 0; c < 7; ++c)
        rootClip(root, c, kLengths[c]);
    auto layer = [&](const std::string& name, const char* texture, const char* picture) {
        Msg::BaseElement* l = addImageLayer(root, data, name, texture, picture, kCenter);
        emptyClip(l, 4);
        emptyClip(l, 5);
        return l;
    };
    auto glowing = [&](Msg::BaseElement* l, float alpha) {
        for (int c : {0, 2, 6})
            addTrack(clip(l, c), Msg::Timeline::Track::COLOR,
                     {{0.0f, 1, 1, 1, alpha}, {kLengths[c] * 0.5f, 1, 1, 1, alpha * 0.6f}, {kLengths[c] * 0.5f, 1, 1, 1, alpha}});
        addTrack(clip(l, 1), Msg::Timeline::Track::POSITION, {{0.0f, 0, 60}, {kLengths[1], 0, -60}});
        addTrack(clip(l, 3), Msg::Timeline::Track::SCALE, {{0.0f, 0, 0}, {kLengths[3], 1, 1}});
    };
    glowing(layer("add_glow", "IMG_GAME_GRADIENTS", "add_glow"), 0.8f);
    glowing(layer("fx_spiral", "IMG_GAME_GRADIENTS", "fx_spiral"), 0.5f);
    glowing(layer("star_glow", "IMG_STAR", "star_glow"), 0.6f);
    glowing(layer("hint_glow", "IMG_FIREFLY", "glow"), 1.0f);
    glowing(layer("body", "IMG_FIREFLY", "body"), 1.0f);
    for (int i = 1; i <= 11; ++i) {
        Msg::BaseElement* spark = layer((i < 10 ? "sparkle_0" : "sparkle_") + std::to_string(i), "IMG_STAR", "particle_spark");
        const float x = 24.0f * static_cast<float>((i % 4) - 1.5f);
        const float y = 18.0f * static_cast<float>((i % 3) - 1);
        for (int c : {0, 1, 2, 3, 6})
            addTrack(clip(spark, c), Msg::Timeline::Track::POSITION, {{0.0f, x, y}, {kLengths[c], 1.4f * x, 1.4f * y}});
    }
    Msg::BaseElement* holder = addLayer(root, "_container", kCenter);
    emptyClip(holder, 4);
    emptyClip(holder, 5);
    for (int c : {0, 1, 2, 3, 6})
        addTrack(clip(holder, c), Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {kLengths[c], 0, 0}});
}

/// The menu butterfly: 0 takes off and 1 flies to the hook (both finite), 2 flutters sitting, 3 lands; "marker"
/// is the spot that sits on the hook.
void buildButterfly(const SourceData& data, Msg::BaseElement& root)
{
    const float kLengths[] = {0.5f, 1.0f, 0.6f, 0.5f};
    for (int c = 0; c < 4; ++c)
        rootClip(root, c, kLengths[c]);
    Msg::BaseElement* wings = addImageLayer(root, data, "wings", "IMG_BUTTERFLY", "butterfly0001", kCenter);
    addTrack(clip(wings, 0), Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {kLengths[0], -40, -60}});
    addTrack(clip(wings, 1), Msg::Timeline::Track::POSITION, {{0.0f, -40, -60}, {kLengths[1], 0, 0}});
    addTrack(clip(wings, 2), Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.3f, 0.4f, 1}, {0.3f, 1, 1}});
    addTrack(clip(wings, 3), Msg::Timeline::Track::POSITION, {{0.0f, 0, 0}, {kLengths[3], 50, -80}});
    Msg::BaseElement* marker = addLayer(root, "marker", kCenter);
    for (int c = 0; c < 4; ++c)
        addTrack(clip(marker, c), Msg::Timeline::Track::POSITION, {{0.0f, 0, 20}, {kLengths[c], 0, 20}});
}

/// A pack page of the level map, one 640-wide screen: part 1 (clip 1) is the back, the pack's tile stretched over
/// the page; part 0 (clip 0) the front, the pack's strip of scenery along the bottom.
void buildMapPage(const SourceData& data, Msg::BaseElement& root, int pack)
{
    constexpr float kWidth = 640.0f;
    constexpr float kHeight = 960.0f;
    struct Front {
        const char* texture = nullptr;
        const char* psd = nullptr;
        const char* picture = nullptr;
    };
    const Front kFronts[] = {{"IMG_MAP_PACKS_ASSETS", "map_all_packs_assets.psd", "pack_01_mountain"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_02_fence"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_03_fence"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_04_fence"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_05_fence"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_06_fence"},
                             {"IMG_MAP_PACKS_ASSETS_2", "map_all_packs_assets_2.psd", "pack_07_fence"}};
    root.set_width(kWidth);
    root.set_height(kHeight);
    rootClip(root, 0, 1.0f);
    rootClip(root, 1, 1.0f);
    const std::string tile = "pack_0" + std::to_string(pack + 1) + "_tile";
    const auto tilePlace = data.geometry.find("map_all_pack_background.psd/" + tile);
    const Front& front = kFronts[pack];
    const auto frontPlace = data.geometry.find(std::string(front.psd) + "/" + front.picture);
    if (tilePlace == data.geometry.end() || frontPlace == data.geometry.end())
        return;
    // each part is shown by its own clip and hidden by the other
    auto shownIn = [](Msg::BaseElement* layer, int shown) {
        emptyClip(layer, 1 - shown);
        Msg::Timeline* timeline = clip(layer, shown);
        addTrack(timeline, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}});
        return timeline;
    };
    Msg::BaseElement* back = addImageLayer(root, data, "back", "IMG_MAP_PACKS_BACKGROUND", tile, kCenter);
    const float sx = kWidth / static_cast<float>(tilePlace->second.w);
    const float sy = kHeight / static_cast<float>(tilePlace->second.h);
    addTrack(shownIn(back, 1), Msg::Timeline::Track::SCALE, {{0.0f, sx, sy}, {1.0f, sx, sy}});
    // the strip stands on the page's bottom edge
    constexpr int kBottomCentre = 2 | 32;
    Msg::BaseElement* scenery = addImageLayer(root, data, "front", front.texture, front.picture, kBottomCentre);
    const float stretch = kWidth / static_cast<float>(frontPlace->second.w);
    addTrack(shownIn(scenery, 0), Msg::Timeline::Track::SCALE, {{0.0f, stretch, 1.0f}, {1.0f, stretch, 1.0f}});
}

/// The character on the map: take-off (0), rise (1), fall (2) and landing (3) of 0.1 to 0.2 s, the idle loop (4),
/// and the three holders a hat goes into.
void buildMapGubbo(const SourceData& data, Msg::BaseElement& root)
{
    const float kLengths[] = {0.1f, 0.2f, 0.2f, 0.1f, 1.0f};
    root.set_width(80.0f);
    root.set_height(80.0f);
    for (int c = 0; c < 5; ++c)
        rootClip(root, c, kLengths[c]);
    struct Part {
        const char* name = nullptr;
        float y = 0.0f;
    };
    for (const Part& part : {Part{"body_01", 10.0f}, Part{"head_01", -18.0f}, Part{"eyes_01", -24.0f}}) {
        Msg::BaseElement* layer = addImageLayer(root, data, part.name, "IMG_GUBBO", part.name, kCenter);
        // crouching on the take-off and the landing, stretched in the air
        const float squash[] = {0.8f, 1.1f, 1.1f, 0.85f, 1.0f};
        for (int c = 0; c < 5; ++c) {
            addTrack(clip(layer, c), Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {kLengths[c], 0.0f, 1.0f}});
            addTrack(clip(layer, c), Msg::Timeline::Track::POSITION, {{0.0f, 0.0f, part.y}, {kLengths[c], 0.0f, part.y}});
            addTrack(clip(layer, c), Msg::Timeline::Track::SCALE,
                     {{0.0f, 1.0f, 1.0f}, {kLengths[c], 2.0f - squash[c], squash[c]}});
        }
    }
    for (const char* holder : {"hat_back", "hat_front", "hat_front_top"})
        addLayer(root, holder, kCenter);
}

/// How a map node's layer moves in one clip of its file.
enum class NodeTrack { Still, FadeIn, FadeOut, Flash };

struct NodeClip {
    int index = 0;
    NodeTrack track;
    float seconds = 0.0f;
};

/// The layer's clips in index order up to total: each shows the layer at (shift, lift) and moves it as its track
/// says; every other index gets an empty slot, so that playing it hides the layer.
void addNodeClipsAt(Msg::BaseElement* layer, int total, float shift, float lift, std::initializer_list<NodeClip> clips)
{
    for (int index = 0; index < total; ++index) {
        const NodeClip* c = std::find_if(clips.begin(), clips.end(), [&](const NodeClip& n) { return n.index == index; });
        if (c == clips.end()) {
            emptyClip(layer, index);
            continue;
        }
        const float s = c->seconds;
        Msg::Timeline* timeline = clip(layer, index);
        addTrack(timeline, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {s, 0.0f, 1.0f}});
        addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, shift, lift}, {s, shift, lift}});
        if (c->track == NodeTrack::FadeIn)
            addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 0}, {s, 1, 1, 1, 1}});
        else if (c->track == NodeTrack::FadeOut)
            addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {s, 1, 1, 1, 0}});
        else if (c->track == NodeTrack::Flash) {
            addTrack(timeline, Msg::Timeline::Track::SCALE, {{0.0f, 0.6f, 0.6f}, {s, 1.6f, 1.6f}});
            addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {s, 1, 1, 1, 0}});
        }
    }
}

/// `addNodeClipsAt` on the layer's own column.
void addNodeClips(Msg::BaseElement* layer, int total, float lift, std::initializer_list<NodeClip> clips)
{
    addNodeClipsAt(layer, total, 0.0f, lift, clips);
}

/// The map's gates: part 0 the opening flash (0.4 s); for each artwork k (0 to 6) part 1 + 2k the closed gate with
/// its "_numbers" place, which opens while it plays (0.5 s: the door fades, the open door shows), and part 2 + 2k
/// the open gate standing still.
void buildMapGates(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kFlash = 0.4f;
    constexpr float kOpening = 0.5f;
    constexpr float kStill = 0.2f;
    constexpr int kArtworks = 7;
    constexpr int kClips = 1 + 2 * kArtworks;
    root.set_width(60.0f);
    root.set_height(90.0f);
    rootClip(root, 0, kFlash);
    for (int k = 0; k < kArtworks; ++k) {
        rootClip(root, 1 + 2 * k, kOpening);
        rootClip(root, 2 + 2 * k, kStill);
    }
    Msg::BaseElement* flash = addImageLayer(root, data, "flash", "IMG_MAP_ASSETS", "lock_01", kCenter);
    addNodeClips(flash, kClips, 0.0f, {{0, NodeTrack::Flash, kFlash}});
    for (int k = 0; k < kArtworks; ++k) {
        const std::string number = "0" + std::to_string(k + 1);
        const int closedClip = 1 + 2 * k;
        addNodeClips(addImageLayer(root, data, "closed_" + number, "IMG_MAP_ASSETS", "door_closed_" + number, kCenter),
                     kClips, 0.0f, {{closedClip, NodeTrack::FadeOut, kOpening}});
        addNodeClips(addImageLayer(root, data, "open_" + number, "IMG_MAP_ASSETS", "door_open_" + number, kCenter),
                     kClips, 0.0f, {{closedClip, NodeTrack::FadeIn, kOpening}, {closedClip + 1, NodeTrack::Still, kStill}});
    }
    // the medal label's place, high on every closed door
    Msg::BaseElement* numbers = addLayer(root, "_numbers", kCenter);
    numbers->set_width(48.0f);
    numbers->set_height(28.0f);
    addNodeClips(numbers, kClips, -20.0f,
                 {{1, NodeTrack::Still, kOpening}, {3, NodeTrack::Still, kOpening}, {5, NodeTrack::Still, kOpening},
                  {7, NodeTrack::Still, kOpening}, {9, NodeTrack::Still, kOpening}, {11, NodeTrack::Still, kOpening},
                  {13, NodeTrack::Still, kOpening}});
}

/// The map's chests by size (small, medium, big): part 2s the closed chest fading in as it appears (0.3 s), part
/// 2s + 1 the open chest with its "treasure" showing.
void buildMapChests(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kAppearing = 0.3f;
    constexpr float kStill = 0.2f;
    constexpr int kClips = 6;
    const char* const kSizes[] = {"sm", "me", "big"};
    root.set_width(60.0f);
    root.set_height(48.0f);
    for (int size = 0; size < 3; ++size) {
        rootClip(root, 2 * size, kAppearing);
        rootClip(root, 2 * size + 1, kStill);
    }
    for (int size = 0; size < 3; ++size) {
        const std::string prefix = kSizes[size];
        addNodeClips(addImageLayer(root, data, prefix + "_closed", "IMG_MAP_ASSETS", prefix + "_chest_closed", kCenter),
                     kClips, 0.0f, {{2 * size, NodeTrack::FadeIn, kAppearing}});
        addNodeClips(addImageLayer(root, data, prefix + "_open", "IMG_MAP_ASSETS", prefix + "_chest_open", kCenter),
                     kClips, 0.0f, {{2 * size + 1, NodeTrack::Still, kStill}});
    }
    // the reward lying in every open chest, until its popup has gone
    addNodeClips(addImageLayer(root, data, "treasure", "IMG_MAP_ASSETS", "sm_treasure", kCenter), kClips, -6.0f,
                 {{1, NodeTrack::Still, kStill}, {3, NodeTrack::Still, kStill}, {5, NodeTrack::Still, kStill}});
}

/// A friend's frame on a map level: part 0 the frame with its "_photo" place.
void buildMapFriend(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kStill = 0.2f;
    root.set_width(36.0f);
    root.set_height(44.0f);
    rootClip(root, 0, kStill);
    addNodeClips(addImageLayer(root, data, "frame", "IMG_MAP_ASSETS", "friend", kCenter), 1, 0.0f,
                 {{0, NodeTrack::Still, kStill}});
    Msg::BaseElement* photo = addLayer(root, "_photo", kCenter);
    photo->set_width(28.0f);
    photo->set_height(28.0f);
    addNodeClips(photo, 1, -4.0f, {{0, NodeTrack::Still, kStill}});
}

/// A level on the map: the locked looks breaking open in 0.5 s (part 2 the second skin, 3 its coin-fruit form, 4 the
/// first skin, 5 its coin-fruit form), each with a flash of its shards; the candy poses (8 idle, 9 coin-fruit idle,
/// 10 pressed, 11 coin-fruit pressed) with the three medal places along the candy's lower edge; the ring's blink
/// (12 the pulse, looped by the game, 13 lighting up, 14 going out).
void buildMapLevel(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kBreaking = 0.5f;
    constexpr float kPose = 0.2f;
    constexpr float kPulse = 0.8f;
    constexpr float kFade = 0.3f;
    constexpr int kClips = 15;
    root.set_width(72.0f);
    root.set_height(72.0f);
    const float kLengths[kClips] = {kPose,  kPose,  kBreaking, kBreaking, kBreaking, kBreaking, kPose, kPose,
                                    kPose,  kPose,  kPose,     kPose,     kPulse,    kFade,     kFade};
    for (int c = 0; c < kClips; ++c)
        rootClip(root, c, kLengths[c]);
    const char* const kAtlas = "IMG_MAP_ASSETS";
    const std::pair<const char*, const char*> kLocked[] = {{"locked_level_2", "locked_level2"},
                                                           {"locked_level_2_coin", "locked_level2_coin"},
                                                           {"locked_level", "locked_level"},
                                                           {"locked_level_coin", "locked_level_coin"}};
    for (int k = 0; k < 4; ++k) {
        const int part = 2 + k;
        addNodeClips(addImageLayer(root, data, kLocked[k].first, kAtlas, kLocked[k].second, kCenter), kClips, 0.0f,
                     {{part, NodeTrack::FadeOut, kBreaking}});
        // unseen while the locked look stands still: the shards flare up only while it breaks
        Msg::BaseElement* shards =
            addImageLayer(root, data, std::string("shards_") + std::to_string(part), kAtlas, "locked_blast", kCenter);
        addNodeClips(shards, kClips, 0.0f, {{part, NodeTrack::Still, kBreaking}});
        addTrack(shards->mutable_timelines(part), Msg::Timeline::Track::SCALE,
                 {{0.0f, 0.6f, 0.6f}, {kBreaking, 1.6f, 1.6f}});
        addTrack(shards->mutable_timelines(part), Msg::Timeline::Track::COLOR,
                 {{0.0f, 1, 1, 1, 0}, {0.3f * kBreaking, 1, 1, 1, 1}, {0.7f * kBreaking, 1, 1, 1, 0}});
    }
    addNodeClips(addImageLayer(root, data, "candy", kAtlas, "candy", kCenter), kClips, 0.0f,
                 {{8, NodeTrack::Still, kPose}, {10, NodeTrack::Still, kPose}});
    addNodeClips(addImageLayer(root, data, "candy_coin", kAtlas, "candy_coin", kCenter), kClips, 0.0f,
                 {{9, NodeTrack::Still, kPose}, {11, NodeTrack::Still, kPose}});
    constexpr float kMedalSpacing = 34.0f;
    constexpr float kMedalDrop = 30.0f;
    const std::pair<const char*, float> kMedals[] = {{"_medal", -kMedalSpacing}, {"_medal2", 0.0f}, {"_medal3", kMedalSpacing}};
    for (const auto& [name, shift] : kMedals) {
        Msg::BaseElement* place = addLayer(root, name, kCenter);
        place->set_width(20.0f);
        place->set_height(20.0f);
        addNodeClipsAt(place, kClips, shift, kMedalDrop,
                       {{8, NodeTrack::Still, kPose}, {9, NodeTrack::Still, kPose}, {10, NodeTrack::Still, kPose},
                        {11, NodeTrack::Still, kPose}});
    }
    Msg::BaseElement* ring = addImageLayer(root, data, "blink", kAtlas, "current", kCenter);
    addNodeClips(ring, kClips, 0.0f,
                 {{12, NodeTrack::Still, kPulse}, {13, NodeTrack::FadeIn, kFade}, {14, NodeTrack::FadeOut, kFade}});
    // the ring breathes while it loops
    addTrack(ring->mutable_timelines(12), Msg::Timeline::Track::COLOR,
             {{0.0f, 1, 1, 1, 1}, {0.5f * kPulse, 1, 1, 1, 0.3f}, {0.5f * kPulse, 1, 1, 1, 1}});
}

/// The keyframes of a layer's clip track, spread over its length; scale tracks are times the layer's own scale.
void addLayerTrack(Msg::Timeline* timeline, const LayerClip& clip, const ElementLayer& layer)
{
    const float s = clip.seconds;
    const float x = layer.scaleX, y = layer.scaleY;
    auto scaled = [&](std::initializer_list<Key> keys) {
        std::vector<Key> times(keys);
        for (Key& k : times) {
            k.v0 *= x;
            k.v1 *= y;
        }
        addTrack(timeline, Msg::Timeline::Track::SCALE, times);
    };
    // a pop waits unseen, then springs out past its size in the clip's last moments
    const float spring = std::min(0.35f, s);
    if (clip.track == "pop")
        scaled({{0.0f, 0, 0}, {s - spring, 0, 0}, {0.7f * spring, 1.25f, 1.25f}, {0.3f * spring, 1, 1}});
    else if (clip.track == "press")
        scaled({{0.0f, 1, 1}, {s, 0.9f, 0.9f}});
    else if (clip.track == "release")
        scaled({{0.0f, 0.9f, 0.9f}, {0.6f * s, 1.05f, 1.05f}, {0.4f * s, 1, 1}});
    else if (clip.track == "pulse")
        scaled({{0.0f, 1, 1}, {0.5f * s, 1.1f, 1.1f}, {0.5f * s, 1, 1}});
    else if (x != 1.0f || y != 1.0f)
        scaled({{0.0f, 1, 1}, {s, 1, 1}});
    if (clip.track == "appear")
        addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 0}, {s, 1, 1, 1, 1}});
    else if (clip.track == "vanish")
        addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 1, 1, 1, 1}, {s, 1, 1, 1, 0}});
    else if (clip.track == "dim")
        addTrack(timeline, Msg::Timeline::Track::COLOR,
                 {{0.0f, 1, 1, 1, 1}, {0.5f * s, 0.7f, 0.7f, 0.7f, 1}, {0.5f * s, 1, 1, 1, 1}});
}

/// Where the layer stands on the canvas: its quad's place, or centred where its row puts it (a holder has no size).
PixelRect layerPlace(const ElementLayer& layer, const PixelRect& quad)
{
    if (!layer.placed)
        return quad;
    const int w = layer.isHolder() ? 0 : quad.w, h = layer.isHolder() ? 0 : quad.h;
    return {static_cast<int>(std::lround(layer.atX - 0.5f * w)), static_cast<int>(std::lround(layer.atY - 0.5f * h)), w, h};
}

/// An element whose parts show quads (a slide track moves its layer instead): the root is as large as the first layer's quad, every layer sits where its
/// quad (or its row) puts it relative to that one, and each clip lasts as long as its longest layer track (0.2 s when no layer
/// animates in it). A layer without a track in a clip is hidden while the clip plays, one with a track shown.
bool buildLayeredAnimation(const ElementRow& element, const SourceData& data, Msg::BaseElement& root)
{
    auto placeOf = [&](const std::string& quad) { return data.geometry.find(quad); };
    const auto first = placeOf(element.layers.front().quad);
    if (first == data.geometry.end())
        return false;
    root.set_width(static_cast<float>(first->second.w));
    root.set_height(static_cast<float>(first->second.h));
    for (int index = 0; index < element.timelines; ++index) {
        float seconds = 0.0f;
        for (const ElementLayer& layer : element.layers)
            for (const LayerClip& c : layer.clips)
                seconds = c.index == index ? std::max(seconds, c.seconds) : seconds;
        rootClip(root, index, seconds > 0.0f ? seconds : 0.2f);
    }
    for (const std::string& part : element.parts) {
        auto layer = std::find_if(element.layers.begin(), element.layers.end(),
                                  [&](const ElementLayer& l) { return l.name == part; });
        // "medal~2" is a second layer named "medal", for files whose parts repeat a name
        const std::string name = part.substr(0, part.find('~'));
        if (layer == element.layers.end()) {
            addLayer(root, name, kCenter);
            continue;
        }
        PixelRect place;
        Msg::BaseElement* image = nullptr;
        if (layer->isHolder()) {
            place = layerPlace(*layer, {});
            image = addLayer(root, name, kCenter);
        } else {
            const auto quad = placeOf(layer->quad);
            const size_t slash = layer->quad.find('/');
            auto art = std::find_if(data.arts.begin(), data.arts.end(),
                                    [&](const ArtFile& a) { return a.psd == layer->quad.substr(0, slash); });
            if (quad == data.geometry.end() || art == data.arts.end())
                return false;
            place = layerPlace(*layer, quad->second);
            image = addImageLayer(root, data, name, art->symbol, layer->quad.substr(slash + 1), kCenter);
            image->set_width(static_cast<float>(place.w));
            image->set_height(static_cast<float>(place.h));
        }
        const float dx = (place.x + place.w * 0.5f) - (first->second.x + first->second.w * 0.5f);
        const float dy = (place.y + place.h * 0.5f) - (first->second.y + first->second.h * 0.5f);
        for (int index = 0; index < element.timelines; ++index) {
            auto c = std::find_if(layer->clips.begin(), layer->clips.end(),
                                  [&](const LayerClip& lc) { return lc.index == index; });
            if (c == layer->clips.end()) {
                emptyClip(image, index);
                continue;
            }
            Msg::Timeline* timeline = clip(image, index);
            // shown again by its own clips after another clip hid it (at the start and, as a lone action group is
            // dropped by the loader, again at the end)
            addTrack(timeline, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {c->seconds, 0.0f, 1.0f}});
            // a slide moves the layer in from, or out to, one height below its place; a sink moves it down by half
            // its height and leaves it there
            const float below = dy + static_cast<float>(place.h);
            if (c->track == "slidein")
                addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, dx, below}, {c->seconds, dx, dy}});
            else if (c->track == "slideout")
                addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, dx, dy}, {c->seconds, dx, below}});
            else if (c->track == "sink")
                addTrack(timeline, Msg::Timeline::Track::POSITION,
                         {{0.0f, dx, dy}, {c->seconds, dx, dy + 0.5f * static_cast<float>(place.h)}});
            else
                addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, dx, dy}, {c->seconds, dx, dy}});
            if (c->track != "slidein" && c->track != "slideout" && c->track != "sink")
                addLayerTrack(timeline, *c, *layer);
        }
    }
    return true;
}

/// How a spin-to-win layer moves in one of its clips.
enum class SpinTrack { Still, Pulse, Dim, SlideIn, SlideOut };

struct SpinClip {
    int index = 0;
    SpinTrack track;
    float seconds = 0.0f;
};

/// A spin-to-win layer at (x, y) from the canvas centre, turned by `turn` degrees (a skew of equal angles), in its
/// clips; every other of the eight clips gets an empty slot.
void addSpinToWinClips(Msg::BaseElement* layer, float x, float y, float turn, std::initializer_list<SpinClip> clips)
{
    constexpr int kSpinToWinClips = 8;
    for (int index = 0; index < kSpinToWinClips; ++index) {
        const SpinClip* c =
            std::find_if(clips.begin(), clips.end(), [&](const SpinClip& n) { return n.index == index; });
        if (c == clips.end()) {
            emptyClip(layer, index);
            continue;
        }
        const float s = c->seconds;
        Msg::Timeline* timeline = clip(layer, index);
        addTrack(timeline, Msg::Timeline::Track::ACTION, {{0.0f, 0.0f, 1.0f}, {s, 0.0f, 1.0f}});
        addTrack(timeline, Msg::Timeline::Track::SKEW, {{0.0f, turn, turn}, {s, turn, turn}});
        if (c->track == SpinTrack::SlideIn)
            addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, x, y + 200.0f}, {s, x, y}});
        else if (c->track == SpinTrack::SlideOut)
            addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, x, y}, {s, x, y + 200.0f}});
        else
            addTrack(timeline, Msg::Timeline::Track::POSITION, {{0.0f, x, y}, {s, x, y}});
        if (c->track == SpinTrack::Pulse)
            addTrack(timeline, Msg::Timeline::Track::SCALE, {{0.0f, 1, 1}, {0.5f * s, 1.15f, 1.15f}, {0.5f * s, 1, 1}});
        else if (c->track == SpinTrack::Dim)
            addTrack(timeline, Msg::Timeline::Track::COLOR, {{0.0f, 0.6f, 0.6f, 0.6f, 1}, {s, 0.6f, 0.6f, 0.6f, 1}});
    }
}

/// A drawn spin-to-win layer of its placed quad.
Msg::BaseElement* addSpinToWinImage(Msg::BaseElement& root, const SourceData& data, const std::string& name)
{
    Msg::BaseElement* image = addImageLayer(root, data, name, "IMG_SPIN2WIN", name, kCenter);
    const auto place = data.geometry.find("spintowin.psd/" + name);
    if (place != data.geometry.end()) {
        image->set_width(static_cast<float>(place->second.w));
        image->set_height(static_cast<float>(place->second.h));
    }
    return image;
}

Msg::BaseElement* addSpinToWinMarker(Msg::BaseElement& root, const std::string& name, float width, float height)
{
    Msg::BaseElement* marker = addLayer(root, name, kCenter);
    marker->set_width(width);
    marker->set_height(height);
    return marker;
}

/// The spin-to-win screen over the 640x960 canvas, positions from its centre, where the wheel turns. Clips: 0 the
/// countdown board (looping, "_timer_qty"), 1 the pointer and lamps flashing at a win, 2 the ready decoration
/// (looping), 3 the waiting decoration, 4 the glow, 5 the wheel with its eight sectors ("_item1" to "_item8",
/// "_item_qty1" to "_item_qty8"; sector i sits 45i degrees clockwise from the top), 6 and 7 a button holder
/// ("_button_animation_marker") sliding out and in.
void buildSpinToWin(const SourceData& data, Msg::BaseElement& root)
{
    constexpr float kPi = 3.14159265f;
    const float lengths[] = {1.0f, 1.0f, 1.0f, 0.5f, 0.3f, 0.3f, 0.3f, 0.4f};
    root.set_width(640.0f);
    root.set_height(960.0f);
    for (int index = 0; index < 8; ++index)
        rootClip(root, index, lengths[index]);
    for (const char* part : {"timer_rope", "timer_shadow", "timer_back"})
        addSpinToWinClips(addSpinToWinImage(root, data, part), 0.0f, -300.0f, 0.0f, {{0, SpinTrack::Still, 1.0f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "timer_light"), 0.0f, -330.0f, 0.0f, {{0, SpinTrack::Pulse, 1.0f}});
    addSpinToWinClips(addSpinToWinMarker(root, "_timer_qty", 220.0f, 44.0f), 0.0f, -290.0f, 0.0f,
                      {{0, SpinTrack::Still, 1.0f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "wheel"), 0.0f, 0.0f, 0.0f, {{5, SpinTrack::Still, 0.3f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "wheel_2"), 0.0f, 0.0f, 0.0f, {{5, SpinTrack::Still, 0.3f}});
    for (int sector = 0; sector < 8; ++sector) {
        const float angle = 45.0f * static_cast<float>(sector);
        const float dx = std::sin(angle * kPi / 180.0f);
        const float dy = -std::cos(angle * kPi / 180.0f);
        // turned a quarter more than the sector, so an icon turned back a quarter stands upright at the pointer
        const std::string number = std::to_string(sector + 1);
        addSpinToWinClips(addSpinToWinMarker(root, "_item" + number, 56.0f, 64.0f), 187.0f * dx, 187.0f * dy,
                          angle + 90.0f, {{5, SpinTrack::Still, 0.3f}});
        addSpinToWinClips(addSpinToWinMarker(root, "_item_qty" + number, 60.0f, 28.0f), 127.0f * dx, 127.0f * dy,
                          angle + 90.0f, {{5, SpinTrack::Still, 0.3f}});
    }
    addSpinToWinClips(addSpinToWinImage(root, data, "wheel_blur"), 0.0f, 0.0f, 0.0f, {{4, SpinTrack::Still, 0.3f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "arrow"), 0.0f, -235.0f, 0.0f, {{1, SpinTrack::Pulse, 1.0f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "lamp_1"), -250.0f, -190.0f, 0.0f, {{1, SpinTrack::Pulse, 0.5f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "lamp_2"), 250.0f, -190.0f, 0.0f, {{1, SpinTrack::Pulse, 0.5f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "candy"), -235.0f, 250.0f, 0.0f,
                      {{2, SpinTrack::Pulse, 1.0f}, {3, SpinTrack::Dim, 0.5f}});
    addSpinToWinClips(addSpinToWinImage(root, data, "spin_coin"), 235.0f, 250.0f, 0.0f,
                      {{2, SpinTrack::Pulse, 1.0f}, {3, SpinTrack::Dim, 0.5f}});
    addSpinToWinClips(addSpinToWinMarker(root, "_button_animation_marker", 200.0f, 80.0f), 0.0f, 0.0f, 0.0f,
                      {{6, SpinTrack::SlideOut, 0.3f}, {7, SpinTrack::SlideIn, 0.4f}});
}

}  // namespace

bool buildSampleAnimation(const std::string& symbol, const SourceData& data, Msg::BaseElement& root)
{
    root.set_type(Msg::BaseElement::FLASH_ANIMATION);
    if (symbol == "FL_STARTUP_FLASK")
        buildStartupFlask(data, root);
    else if (symbol == "FL_LOADING")
        buildLoading(root);
    else if (symbol == "FL_MAP_LOADING")
        buildMapLoading(data, root);
    else if (symbol == "FL_VIEW_TRANSITION_APERTURE")
        buildAperture(data, root);
    else if (symbol == "FL_GUBBO")
        buildGubbo(data, root);
    else if (symbol == "FL_STAR")
        buildStar(data, root);
    else if (symbol == "FL_ROPE_PARTICLES")
        buildFlash(data, root, "IMG_ROPE_PARTICLES", "pow_ray", 0.3f);
    else if (symbol == "FL_CANDY_PARTICLES")
        buildFlash(data, root, "IMG_CANDY_PARTICLES", "particle_drop", 0.5f);
    else if (symbol == "FL_TUTOR")
        buildTutor(data, root);
    else if (symbol == "FL_FIREFLY")
        buildFirefly(data, root);
    else if (symbol == "FL_BUTTERFLY")
        buildButterfly(data, root);
    else if (symbol.rfind("FL_MAP_PACK0", 0) == 0 && symbol.size() == 13 && symbol[12] >= '1' && symbol[12] <= '7')
        buildMapPage(data, root, symbol[12] - '1');
    else if (symbol == "FL_MAP_GUBBO")
        buildMapGubbo(data, root);
    else if (symbol == "FL_MAP_GATES")
        buildMapGates(data, root);
    else if (symbol == "FL_MAP_CHESTS")
        buildMapChests(data, root);
    else if (symbol == "FL_MAP_FRIEND")
        buildMapFriend(data, root);
    else if (symbol == "FL_SPIN2WIN")
        buildSpinToWin(data, root);
    else if (symbol == "FL_MAP_LEVEL")
        buildMapLevel(data, root);
    else if (auto element = data.elements.find(symbol); element != data.elements.end() && !element->second.layers.empty())
        return buildLayeredAnimation(element->second, data, root);
    else
        root.clear_type();
    return root.has_type();
}
