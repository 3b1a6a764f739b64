#include "GadgetArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

enum class Shape { Disc, Ring, Bar, Halo };

/// One anti-aliased shape, in the 640x960 set's pixels from the quad's top left. A disc, a ring and a halo are
/// centred at (x0, y0); a bar is a rounded bar from (x0, y0) to (x1, y1), `radius` half its width. A ring's hole is
/// `inner`; a halo fades from full at its centre to nothing at `radius`. A stroke of colour 0 clears what it covers.
struct Stroke {
    Shape shape = Shape::Disc;
    float x0 = 0.0f;
    float y0 = 0.0f;
    float x1 = 0.0f;
    float y1 = 0.0f;
    float radius = 0.0f;
    float inner = 0.0f;
    /// Straight RGBA; nibble-doubled channels survive the 4444 textures unchanged.
    uint32_t rgba = 0;
};

struct GadgetLayer {
    const char* symbol = nullptr;
    const char* layer = nullptr;
    /// Painted in order; none for a marker layer, which stays clear.
    std::vector<Stroke> strokes;
};

constexpr uint32_t kPinShadow = 0x00000066;
constexpr uint32_t kPinBrass = 0xCC9933FF;
constexpr uint32_t kPinBrassDark = 0x996622FF;
constexpr uint32_t kPinSteel = 0x8899AAFF;
constexpr uint32_t kPinSlot = 0x333344FF;
constexpr uint32_t kHolderIron = 0x554433FF;
constexpr uint32_t kHolderRivet = 0xDDBB44FF;
constexpr uint32_t kMagnetRed = 0xCC2222FF;
constexpr uint32_t kMagnetPole = 0xDDDDEEFF;
// the glow and the spiral are added to what is under them: dim, so the magnet stays red under its light
constexpr uint32_t kMagnetLight = 0x3366BBFF;
constexpr uint32_t kPumpLeather = 0xAA5533FF;
constexpr uint32_t kPumpFold = 0x773322FF;
constexpr uint32_t kCabin = 0xDD5533FF;
constexpr uint32_t kCabinWindow = 0xBBDDFFFF;
constexpr uint32_t kRotor = 0x444455FF;
constexpr uint32_t kSnailShell = 0xCC8844FF;
constexpr uint32_t kSnailSpiral = 0x885522FF;
constexpr uint32_t kSnailSkin = 0x99BB66FF;
constexpr uint32_t kSnailEye = 0x223322FF;
constexpr uint32_t kBalloonSkin = 0xDD3333FF;
constexpr uint32_t kBalloonShine = 0xFFBBBBFF;
constexpr uint32_t kBalloonKnot = 0xAA2222FF;
constexpr uint32_t kButtonRed = 0xDD3322FF;
constexpr uint32_t kButtonShine = 0xFF9988FF;
constexpr uint32_t kPlate = 0x667788FF;
constexpr uint32_t kPlateLip = 0x99AABBFF;
constexpr uint32_t kThrowerBlue = 0x3366AAFF;
constexpr uint32_t kThrowerStripe = 0x6699CCFF;
constexpr uint32_t kCreatureSkin = 0x66AA33FF;
constexpr uint32_t kCreatureBelly = 0xBBDD88FF;
constexpr uint32_t kEyeWhite = 0xFFFFFFFF;
constexpr uint32_t kPupil = 0x222222FF;
constexpr uint32_t kMouth = 0x772222FF;
constexpr uint32_t kTongue = 0xDD6677FF;
constexpr uint32_t kRayLight = 0xFFEE99FF;
constexpr uint32_t kFruitOrange = 0xEE8822FF;
constexpr uint32_t kFruitRed = 0xDD2233FF;
constexpr uint32_t kFruitGrape = 0x8855BBFF;
constexpr uint32_t kFruitBerry = 0xEE4477FF;
constexpr uint32_t kLeafGreen = 0x55AA33FF;
constexpr uint32_t kShine = 0xFFFFFF99;
constexpr uint32_t kClover = 0x44AA44FF;
constexpr uint32_t kCloverVein = 0x227722FF;
constexpr uint32_t kBombShell = 0x333344FF;
constexpr uint32_t kBombShine = 0x8888AAFF;
constexpr uint32_t kFuse = 0xAA8855FF;
constexpr uint32_t kSpark = 0xFFCC33FF;
constexpr uint32_t kBookaFur = 0x3355AAFF;
constexpr uint32_t kBookaBelly = 0x7799DDFF;
constexpr uint32_t kBookaPaw = 0x223366FF;
// the portal's light is added to what lies under it; its rims are half clear, so the character shows through
constexpr uint32_t kPortalLight = 0x553388FF;
constexpr uint32_t kPortalGlow = 0x7755AAFF;
constexpr uint32_t kPortalLines = 0xBB99FF99;
constexpr uint32_t kPortalWhite = 0xFFFFFF99;
constexpr uint32_t kPortalBlue = 0x66AAFF99;
constexpr uint32_t kFlameGlow = 0x663311FF;
constexpr uint32_t kFlameOrange = 0xFF8822FF;
constexpr uint32_t kFlameYellow = 0xFFDD44FF;
constexpr uint32_t kFireballRed = 0xEE5522FF;
constexpr uint32_t kFireballCore = 0xFFBB33FF;
constexpr uint32_t kClear = 0;

Stroke disc(float x, float y, float r, uint32_t rgba)
{
    return {Shape::Disc, x, y, 0.0f, 0.0f, r, 0.0f, rgba};
}

Stroke ring(float x, float y, float r, float inner, uint32_t rgba)
{
    return {Shape::Ring, x, y, 0.0f, 0.0f, r, inner, rgba};
}

Stroke bar(float x0, float y0, float x1, float y1, float halfWidth, uint32_t rgba)
{
    return {Shape::Bar, x0, y0, x1, y1, halfWidth, 0.0f, rgba};
}

Stroke halo(float x, float y, float r, uint32_t rgba)
{
    return {Shape::Halo, x, y, 0.0f, 0.0f, r, 0.0f, rgba};
}

/// A round fruit of the fruit challenge in a 64 px quad: its skin, a shine and a leaf on a stalk.
std::vector<Stroke> fruit(uint32_t skin)
{
    return {disc(32.0f, 36.0f, 24.0f, skin), disc(24.0f, 28.0f, 6.0f, kShine), bar(32.0f, 14.0f, 34.0f, 6.0f, 2.0f, kFuse),
            bar(36.0f, 9.0f, 46.0f, 6.0f, 4.0f, kLeafGreen)};
}

/// One tongue of fire standing on its base in a 40 by 60 px quad, an inner one over it.
std::vector<Stroke> flame(uint32_t outer, uint32_t inner)
{
    return {disc(20.0f, 44.0f, 14.0f, outer), bar(20.0f, 44.0f, 20.0f, 8.0f, 7.0f, outer), disc(20.0f, 47.0f, 8.0f, inner),
            bar(20.0f, 47.0f, 20.0f, 28.0f, 4.0f, inner)};
}

/// A brass gear centred at (c, c): ten teeth around a disc, a groove and three spokes, so that its turn shows.
std::vector<Stroke> gear(float c)
{
    std::vector<Stroke> strokes;
    for (int tooth = 0; tooth < 10; ++tooth) {
        const float a = static_cast<float>(tooth) * 0.6283185f;
        strokes.push_back(disc(c + 19.0f * std::cos(a), c + 19.0f * std::sin(a), 4.75f, kPinBrass));
    }
    strokes.push_back(disc(c, c, 19.0f, kPinBrass));
    strokes.push_back(ring(c, c, 15.0f, 12.0f, kPinBrassDark));
    for (float a : {0.0f, 2.0943951f, 4.1887902f})
        strokes.push_back(bar(c, c, c + 12.0f * std::cos(a), c + 12.0f * std::sin(a), 2.5f, kPinBrassDark));
    return strokes;
}

const std::vector<GadgetLayer>& gadgetLayers()
{
    static const std::vector<GadgetLayer> layers = {
        // a free pin: a turning steel disc with a slot under a fixed brass ring
        {"IMG_BINDING_TRIGGER_PUMP", "binding_rotating_shadow", {disc(23.0f, 24.0f, 20.0f, kPinShadow)}},
        {"IMG_BINDING_TRIGGER_PUMP", "binding_rotating_body",
         {disc(18.0f, 18.0f, 16.0f, kPinSteel), bar(7.0f, 18.0f, 29.0f, 18.0f, 3.0f, kPinSlot)}},
        {"IMG_BINDING_TRIGGER_PUMP", "binding_rotating", {ring(20.0f, 20.0f, 19.5f, 14.0f, kPinBrass)}},
        // a locked pin: a steel nut with a cross, turned with the locked body
        {"IMG_BINDING_TRIGGER_PUMP", "binding_locked_shadow", {disc(27.0f, 28.0f, 19.0f, kPinShadow)}},
        {"IMG_BINDING_TRIGGER_PUMP", "binding_locked",
         {disc(20.0f, 20.0f, 19.0f, kPinSteel), bar(9.0f, 20.0f, 31.0f, 20.0f, 3.0f, kPinSlot),
          bar(20.0f, 9.0f, 20.0f, 31.0f, 3.0f, kPinSlot)}},
        // a motorised pin: a brass gear over its shadow, both turning, a steel hub over them
        {"IMG_BINDING_TRIGGER_PUMP", "binding_motorized_shadow", {disc(28.0f, 28.0f, 25.0f, kPinShadow)}},
        {"IMG_BINDING_TRIGGER_PUMP", "binding_motorized_body", gear(26.0f)},
        {"IMG_BINDING_TRIGGER_PUMP", "binding_motorized", {disc(12.0f, 12.0f, 8.0f, kPinSteel), disc(12.0f, 12.0f, 3.0f, kPinSlot)}},
        {"IMG_BINDING_TRIGGER_PUMP", "_rotating_point", {}},
        {"IMG_BINDING_TRIGGER_PUMP", "_center", {}},
        // a locked pin to the world: an iron strap across the plank, a riveted cap over it
        {"IMG_WOOD_PLANK", "plank_holder_bottom", {bar(14.0f, 6.0f, 14.0f, 54.0f, 9.0f, kHolderIron)}},
        {"IMG_WOOD_PLANK", "plank_holder_top", {disc(12.0f, 12.0f, 10.0f, kHolderIron), disc(12.0f, 12.0f, 5.0f, kHolderRivet)}},
        // a pump: leather bellows folded in three, narrowing towards the nozzle above them
        {"IMG_BINDING_TRIGGER_PUMP", "pump_base",
         {bar(8.0f, 49.0f, 52.0f, 49.0f, 8.0f, kPumpLeather), bar(14.0f, 34.0f, 46.0f, 34.0f, 7.0f, kPumpFold),
          bar(20.0f, 20.0f, 40.0f, 20.0f, 6.0f, kPumpLeather), bar(26.0f, 8.0f, 34.0f, 8.0f, 5.0f, kPumpFold)}},
        {"IMG_BINDING_TRIGGER_PUMP", "pump_nose",
         {bar(12.0f, 6.0f, 12.0f, 28.0f, 5.0f, kPinBrass), ring(12.0f, 6.0f, 6.0f, 3.0f, kPinBrassDark)}},
        // a helicopter: a round cabin with a window and a tail boom, a blurred rotor on its mast above
        {"IMG_HELICOPTER_THROWER", "body_h",
         {bar(10.0f, 22.0f, 10.0f, 34.0f, 5.0f, kCabin), bar(10.0f, 32.0f, 44.0f, 32.0f, 5.0f, kCabin),
          bar(66.0f, 0.0f, 66.0f, 10.0f, 3.0f, kRotor), bar(50.0f, 60.0f, 84.0f, 60.0f, 2.5f, kRotor),
          disc(66.0f, 34.0f, 27.0f, kCabin), disc(77.0f, 28.0f, 11.0f, kCabinWindow)}},
        {"IMG_HELICOPTER_THROWER", "disk_2", {bar(6.0f, 8.0f, 134.0f, 8.0f, 3.0f, kRotor), disc(76.0f, 8.0f, 6.0f, kRotor)}},
        // a snail facing left: a spiral shell on a long foot that reaches down to the outline it crawls
        {"IMG_SNAIL", "shell",
         {disc(35.0f, 30.0f, 27.0f, kSnailShell), ring(37.0f, 32.0f, 18.0f, 13.0f, kSnailSpiral),
          disc(38.0f, 33.0f, 6.0f, kSnailSpiral)}},
        {"IMG_SNAIL", "body",
         {bar(11.0f, 17.0f, 89.0f, 17.0f, 11.0f, kSnailSkin), disc(13.0f, 11.0f, 11.0f, kSnailSkin),
          disc(8.0f, 8.0f, 2.5f, kSnailEye)}},
        // hidden in its shell, the snail rests on the foot it drew in, its head inside: a pad along the outline that
        // swells up round the shell's rim, so the shell sits in it
        {"IMG_SNAIL", "feet", {bar(10.0f, 27.0f, 70.0f, 27.0f, 12.0f, kSnailSkin), disc(40.0f, 17.0f, 14.0f, kSnailSkin)}},
        // a balloon: a red skin with a shine, its knot below
        {"IMG_BALLOON", "base",
         {disc(50.0f, 52.0f, 44.0f, kBalloonSkin), disc(34.0f, 34.0f, 9.0f, kBalloonShine),
          bar(50.0f, 94.0f, 50.0f, 106.0f, 4.0f, kBalloonSkin), bar(44.0f, 109.0f, 56.0f, 109.0f, 3.0f, kBalloonKnot)}},
        // a small balloon flying off, and one ray of a burst
        {"IMG_BALLOON", "small",
         {disc(20.0f, 20.0f, 17.0f, kBalloonSkin), disc(13.0f, 13.0f, 4.0f, kBalloonShine),
          bar(20.0f, 37.0f, 20.0f, 45.0f, 2.5f, kBalloonKnot)}},
        {"IMG_BALLOON", "pow_ray", {bar(10.0f, 6.0f, 10.0f, 54.0f, 4.0f, kRayLight)}},
        // a trigger: a red cap over a steel plate, the plate drawn over the cap's foot so that the cap sinks into it
        {"IMG_BINDING_TRIGGER_PUMP", "button_top",
         {bar(10.0f, 12.0f, 50.0f, 12.0f, 8.0f, kButtonRed), bar(17.0f, 8.0f, 35.0f, 8.0f, 2.0f, kButtonShine)}},
        {"IMG_BINDING_TRIGGER_PUMP", "button_base",
         {bar(8.0f, 11.0f, 72.0f, 11.0f, 8.0f, kPlate), bar(9.0f, 5.0f, 71.0f, 5.0f, 2.0f, kPlateLip)}},
        // a thrower: a blue cup in front of its load; a steel spring under it, shown while it holds one
        {"IMG_HELICOPTER_THROWER", "body_t",
         {bar(8.0f, 17.0f, 72.0f, 17.0f, 6.0f, kThrowerBlue), bar(5.0f, 3.0f, 9.0f, 17.0f, 4.0f, kThrowerBlue),
          bar(75.0f, 3.0f, 71.0f, 17.0f, 4.0f, kThrowerBlue), bar(16.0f, 19.0f, 64.0f, 19.0f, 1.5f, kThrowerStripe)}},
        {"IMG_HELICOPTER_THROWER", "spring_1",
         {bar(12.0f, 26.0f, 48.0f, 19.0f, 2.5f, kPinSteel), bar(48.0f, 19.0f, 12.0f, 12.0f, 2.5f, kPinSteel),
          bar(12.0f, 12.0f, 48.0f, 5.0f, 2.5f, kPinSteel)}},
        // the body the gremlin and the frog share: a round green creature looking right, big eyes on top, a wide
        // mouth on the right where the frog's tongue comes out
        {"IMG_GREMLIN_FROG_BOOKA", "body_g",
         {disc(48.0f, 44.0f, 35.0f, kCreatureSkin), disc(50.0f, 52.0f, 22.0f, kCreatureBelly),
          disc(34.0f, 18.0f, 13.0f, kCreatureSkin), disc(62.0f, 18.0f, 13.0f, kCreatureSkin),
          disc(34.0f, 18.0f, 9.0f, kEyeWhite), disc(62.0f, 18.0f, 9.0f, kEyeWhite), disc(37.0f, 19.0f, 4.0f, kPupil),
          disc(65.0f, 19.0f, 4.0f, kPupil), bar(62.0f, 40.0f, 83.0f, 40.0f, 3.0f, kMouth)}},
        {"IMG_GREMLIN_FROG_BOOKA", "tongue_end_1", {disc(12.0f, 12.0f, 10.0f, kTongue)}},
        {"IMG_GREMLIN_FROG_BOOKA", "tongue_copy", {bar(0.0f, 9.0f, 32.0f, 9.0f, 6.0f, kTongue)}},
        // a magnet: a red horseshoe opening upwards, the side its body turns to the candy, with light poles; its glow
        // and spiral add their light while it is on
        {"IMG_MAGNET", "base",
         {ring(24.0f, 24.0f, 21.0f, 8.0f, kMagnetRed), bar(24.0f, 0.0f, 24.0f, 24.0f, 8.0f, kClear),
          bar(9.0f, 6.0f, 9.0f, 12.0f, 6.0f, kMagnetPole), bar(39.0f, 6.0f, 39.0f, 12.0f, 6.0f, kMagnetPole)}},
        {"IMG_MAGNET", "glow", {halo(40.0f, 40.0f, 40.0f, kMagnetLight)}},
        // the fruit challenge's four kinds, alike but for their skins
        {"IMG_FRUITS", "jelly_c_01", fruit(kFruitOrange)},
        {"IMG_FRUITS", "jelly_a_01", fruit(kFruitRed)},
        {"IMG_FRUITS", "jelly_g_01", fruit(kFruitGrape)},
        {"IMG_FRUITS", "jelly_s_01", fruit(kFruitBerry)},
        // a four-leaf clover on its stalk, a darker vein across each leaf
        {"IMG_CLOVER", "clover",
         {bar(40.0f, 40.0f, 52.0f, 74.0f, 3.0f, kCloverVein), disc(40.0f, 24.0f, 15.0f, kClover),
          disc(40.0f, 56.0f, 15.0f, kClover), disc(24.0f, 40.0f, 15.0f, kClover), disc(56.0f, 40.0f, 15.0f, kClover),
          bar(40.0f, 14.0f, 40.0f, 66.0f, 1.5f, kCloverVein), bar(14.0f, 40.0f, 66.0f, 40.0f, 1.5f, kCloverVein)}},
        // a bomb: a dark round shell with a shine, its fuse burning at the top right
        {"IMG_BOMB", "bomb",
         {bar(44.0f, 22.0f, 54.0f, 10.0f, 3.0f, kFuse), disc(56.0f, 8.0f, 6.0f, kSpark), disc(30.0f, 38.0f, 24.0f, kBombShell),
          disc(22.0f, 30.0f, 6.0f, kBombShine), bar(38.0f, 18.0f, 44.0f, 22.0f, 5.0f, kBombShell)}},
        // the booka: a round blue creature with a pale belly and big eyes; while ropes hold it, it raises its arms
        {"IMG_GREMLIN_FROG_BOOKA", "body_b",
         {disc(42.0f, 44.0f, 38.0f, kBookaFur), disc(42.0f, 54.0f, 22.0f, kBookaBelly), disc(30.0f, 30.0f, 10.0f, kEyeWhite),
          disc(54.0f, 30.0f, 10.0f, kEyeWhite), disc(31.0f, 32.0f, 4.5f, kPupil), disc(53.0f, 32.0f, 4.5f, kPupil),
          bar(34.0f, 50.0f, 50.0f, 50.0f, 2.5f, kMouth)}},
        {"IMG_GREMLIN_FROG_BOOKA", "hand_right_b",
         {bar(26.0f, 44.0f, 10.0f, 10.0f, 6.0f, kBookaFur), bar(84.0f, 44.0f, 100.0f, 10.0f, 6.0f, kBookaFur),
          disc(10.0f, 9.0f, 8.0f, kBookaPaw), disc(100.0f, 9.0f, 8.0f, kBookaPaw)}},
        // the teleport's portal: light added over the level, a ring of lines, and rims the character shows through
        {"IMG_TELEPORT", "more_light", {halo(120.0f, 100.0f, 100.0f, kPortalGlow)}},
        {"IMG_TELEPORT", "light", {halo(100.0f, 80.0f, 80.0f, kPortalLight)}},
        {"IMG_TELEPORT", "lines_last", {ring(80.0f, 60.0f, 58.0f, 54.0f, kPortalLines), ring(80.0f, 60.0f, 46.0f, 43.0f, kPortalLines)}},
        {"IMG_TELEPORT", "white_last", {ring(60.0f, 40.0f, 39.0f, 33.0f, kPortalWhite)}},
        {"IMG_TELEPORT", "blue_last_3", {ring(70.0f, 50.0f, 49.0f, 42.0f, kPortalBlue)}},
        // a burning shape's flames: a glow added under them, three tongues of fire taking turns; the third, red round
        // a yellow core, is drawn as it is and also stands larger behind each tongue as its ember
        {"IMG_FLAMES", "add_glow", {halo(30.0f, 40.0f, 30.0f, kFlameGlow)}},
        {"IMG_FLAMES", "leaf", flame(kFlameOrange, kFlameYellow)},
        {"IMG_FLAMES", "spark", flame(kFireballRed, kFlameOrange)},
        {"IMG_FLAMES", "spark_2", flame(kFireballRed, kFlameYellow)},
        // the fireball: a glowing red ball with a hot core
        {"IMG_FIREBALL", "body", {disc(28.0f, 28.0f, 26.0f, kFireballRed), disc(24.0f, 24.0f, 12.0f, kFireballCore)}},
        {"IMG_MAGNET", "fx_01",
         {ring(30.0f, 20.0f, 18.0f, 16.0f, kMagnetLight), ring(30.0f, 20.0f, 11.0f, 9.5f, kMagnetLight)}},
    };
    return layers;
}

float lengthOf(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

/// Signed distance from the shape's edge, negative inside, in the stroke's pixels.
float distanceTo(const Stroke& s, float x, float y)
{
    switch (s.shape) {
    case Shape::Disc:
    case Shape::Halo:
        return lengthOf(x - s.x0, y - s.y0) - s.radius;
    case Shape::Ring: {
        const float d = lengthOf(x - s.x0, y - s.y0);
        return std::max(d - s.radius, s.inner - d);
    }
    case Shape::Bar: {
        const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
        const float span = dx * dx + dy * dy;
        const float t = span > 0.0f ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / span, 0.0f, 1.0f) : 0.0f;
        return lengthOf(x - s.x0 - t * dx, y - s.y0 - t * dy) - s.radius;
    }
    }
    return 1.0f;
}

/// Premultiplied "over" of a straight colour at the given coverage; colour 0 takes the coverage away instead.
void paintOver(RgbaImage& image, int x, int y, uint32_t rgba, float coverage)
{
    uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.w + x) * 4];
    if (rgba == kClear) {
        for (int c = 0; c < 4; ++c)
            p[c] = static_cast<uint8_t>(std::lround(p[c] * (1.0f - coverage)));
        return;
    }
    const float a = static_cast<float>(rgba & 0xFF) / 255.0f * coverage;
    for (int c = 0; c < 3; ++c) {
        const float source = static_cast<float>((rgba >> (24 - 8 * c)) & 0xFF);
        p[c] = static_cast<uint8_t>(std::lround(source * a + p[c] * (1.0f - a)));
    }
    p[3] = static_cast<uint8_t>(std::lround(255.0f * a + p[3] * (1.0f - a)));
}

void paintStroke(RgbaImage& image, const PixelRect& quad, const Stroke& stroke, float scale)
{
    for (int y = std::max(0, quad.y); y < std::min(image.h, quad.y + quad.h); ++y)
        for (int x = std::max(0, quad.x); x < std::min(image.w, quad.x + quad.w); ++x) {
            // pixel centres, back in the stroke's set
            const float sx = (static_cast<float>(x - quad.x) + 0.5f) / scale;
            const float sy = (static_cast<float>(y - quad.y) + 0.5f) / scale;
            const float edge = distanceTo(stroke, sx, sy);
            const float fade = stroke.shape == Shape::Halo ? std::min(-edge / stroke.radius, 1.0f) : 1.0f;
            const float coverage = std::clamp(0.5f - edge * scale, 0.0f, 1.0f) * fade;
            if (coverage > 0.0f)
                paintOver(image, x, y, stroke.rgba, coverage);
        }
}

} // namespace

bool paintGadgetQuad(RgbaImage& image, const std::string& symbol, const std::string& layer, const PixelRect& quad,
                     float scale)
{
    for (const GadgetLayer& known : gadgetLayers()) {
        if (symbol != known.symbol || layer != known.layer)
            continue;
        for (const Stroke& stroke : known.strokes)
            paintStroke(image, quad, stroke, scale);
        return true;
    }
    return false;
}
