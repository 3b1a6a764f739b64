/*
 * Draws the energy figure with a gauge to its left. Energy changes go through refresh, which sets
 * the text, measures it, resizes plate and indicator, moves the gauge and then turns the energy
 * into a stepped percent. The gauge converts that percent into two mask rotations and a stencil
 * comparison, which its draw uses to show part of the front picture. initWithBidDelegate builds
 * text, plate and gauge before the first refresh, since refresh uses all three unchecked.
 */
#include "game/map/statusbar/EnergyIndicator.h"

#include "game/map/statusbar/StatusBarSkin.h"
#include "game/widgets/StretchableImage.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/GLState.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/TransformStack.h"

#include <cmath>
#include <string>

namespace {

constexpr uint32_t kAlways = 0x0207;
constexpr uint32_t kEqual = 0x0202;
constexpr uint32_t kNotEqual = 0x0205;
constexpr uint32_t kKeep = 0x1E00;
constexpr uint32_t kReplace = 0x1E01;
constexpr int32_t kMaskValue = 2;

Image* centredImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return image;
}

RectangleElement* halfMask(Vector size, float centreX, int8_t anchor)
{
    RectangleElement* mask = RectangleElement::create();
    mask->filled = 1;
    mask->rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    // For a picture 100 wide the mask is 120 wide and turns about a point 60 from its middle, on
    // its inner edge. The surplus keeps a round picture covered at every angle.
    mask->setSize(size.x * 1.2f, size.y * 1.2f);
    mask->setRotationCenter(centreX * 1.2f, 0.0f);
    mask->setAnchors(anchor, BaseElement::CENTER);
    return mask;
}

void drawIfVisible(BaseElement* element)
{
    if (element && element->visible)
        element->draw();
}

} // namespace

EnergyIndicator::Indicator* EnergyIndicator::Indicator::alloc()
{
    return new Indicator();
}

EnergyIndicator::Indicator* EnergyIndicator::Indicator::initWithQuads(ResourceId backQuad, ResourceId fillQuad,
                                                                      ResourceId frontQuad)
{
    init();
    const Vector size = Image::getQuadSize(frontQuad);
    setSize(size.x, size.y);
    setAnchors(CENTER, CENTER);
    if (backQuad.value != -1) {
        back = centredImage(backQuad);
        addChild(back);
    }
    fill = centredImage(fillQuad);
    addChild(fill);
    front = centredImage(frontQuad);
    addChild(front);
    // each half mask turns about the gauge's centre, which lies on its inner edge
    maskRight = halfMask(size, -size.x * 0.5f, LEFT | VCENTER);
    addChild(maskRight);
    maskLeft = halfMask(size, size.x * 0.5f, RIGHT | VCENTER);
    addChild(maskLeft);
    setPercent(0.0f);
    return this;
}

void EnergyIndicator::Indicator::setPercent(float p)
{
    const bool full = p >= 100.0f;
    if (back)
        back->setEnabled(full);
    fill->setEnabled(!full);
    // Below half, the front shows where no mask lies: at 25 the right mask turns 90 degrees and
    // leaves the upper right quarter free. From half on it shows where a mask lies: at 75 the
    // right mask rests and the left one, at 270 degrees, covers the lower half, together three
    // quarters. At 100 both rest and cover everything.
    stencilFunc = p < 50.0f ? kNotEqual : kEqual;
    maskRight->rotation = p < 50.0f ? p * 0.02f * 180.0f : 0.0f;
    maskLeft->rotation = p >= 50.0f && !full ? (p - 50.0f) * 0.02f * 180.0f + 180.0f : 0.0f;
}

void EnergyIndicator::Indicator::draw()
{
    preDraw();
    drawIfVisible(back);
    drawIfVisible(fill);
    GLState* gl = GLState::current();
    // the masks of a gauge drawn before this one must not cut this one
    gl->clearStencil(0);
    gl->setStencilTestEnabled(true);
    // The masks only mark the stencil buffer and write alpha; with the colour channels closed they
    // leave no white on the screen.
    gl->setColorMask(false, false, false, true);
    gl->setStencilOp(kKeep, kKeep, kReplace);
    gl->setStencilFunc(kAlways, kMaskValue, kMaskValue);
    gl->setBlendFunc(BlendFactor::SRC_ALPHA, BlendFactor::ZERO);
    drawIfVisible(maskLeft);
    drawIfVisible(maskRight);
    gl->setColorMask(true, true, true, true);
    gl->setStencilOp(kKeep, kKeep, kKeep);
    // From here the stencil is read and no longer written, and the front picture passes only where
    // setPercent's comparison holds.
    gl->setStencilFunc(stencilFunc, kMaskValue, kMaskValue);
    gl->setBlendFunc(BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA);
    drawIfVisible(front);
    // Left on, the test would also cut whatever is drawn next.
    gl->setStencilTestEnabled(false);
    // what preDraw pushed, without the ordinary child pass: the children were drawn above
    restoreTransform();
    TransformStack::instance.popColor();
    restoreBlendingMode();
}

EnergyIndicator* EnergyIndicator::alloc()
{
    return new EnergyIndicator();
}

float EnergyIndicator::gaugePercent(int32_t energy, int32_t maxPool, bool unlimited, int32_t steps)
{
    if (unlimited)
        return 100.0f;
    // a pool of 0 or below (a damaged preference, the developer menu's steps) has nothing to divide by
    if (maxPool <= 0 || steps <= 0)
        return 0.0f;
    const float step = 1.0f / static_cast<float>(steps);
    const float fraction = static_cast<float>(energy) / static_cast<float>(maxPool);
    // Energy 23 of 100 in 10 steps is 2.3 steps, rounded up to 3, so 30. The small subtraction
    // keeps an exact 3 that float division makes slightly larger from becoming 4. Energy above the
    // pool gives more than 100, which setPercent treats as full; a negative one gives 0.
    return std::max(0.0f, step * std::ceil(fraction / step - 1e-4f) * 100.0f);
}

EnergyIndicator* EnergyIndicator::initWithBidDelegate(int32_t buttonId, ButtonDelegate* delegate)
{
    init();
    const bool hasButton = buttonId != -1 && delegate;
    BaseElement* content = BaseElement::create();
    content->setAnchors(RIGHT | TOP, RIGHT | TOP);
    plate = StatusBarSkin::createPlate();
    plate->setAnchors(RIGHT | TOP, RIGHT | TOP);
    plate->setPosition(0.0f, 9.0f);
    plate->scaleX = -1.0f;
    // Created even without a button and then only disabled, because refresh resizes it either way.
    plate->setEnabled(hasButton);
    content->addChild(plate);
    text = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8(""));
    text->setAnchors(RIGHT | VCENTER, RIGHT | VCENTER);
    text->x = -gapText;
    content->addChild(text);
    gauge = Indicator::alloc()->initWithQuads(IMG_MAP_COMMON_energy_glow, IMG_MAP_COMMON_energy_empty,
                                              IMG_MAP_COMMON_energy_icon);
    gauge->autorelease();
    gauge->setAnchors(RIGHT | VCENTER, RIGHT | VCENTER);
    content->addChild(gauge);
    const float height = StatusBarSkin::height();
    setSize(gapLeft + gapText + gapGauge + gauge->width, height);
    content->setSize(200.0f, height);
    if (hasButton) {
        // mirrored twice: the skin faces the other way, the content inside it is turned back
        // as wide as the content, whose gauge and figure reach left of the indicator's own box
        addChild(StatusBarSkin::createButton(content, buttonId, delegate, content->width, height, RIGHT | TOP, true));
    } else {
        addChild(content);
    }
    refresh(EnergyHelper::getCurrentEnergy());
    EnergyHelper::addEnergyChangedDelegate(this);
    setName(ZString::createWithUtf8("energyIndicator"));
    return this;
}

void EnergyIndicator::dealloc()
{
    EnergyHelper::removeEnergyChangedDelegate(this);
    BaseElement::dealloc();
}

void EnergyIndicator::energyChanged(int32_t energy)
{
    refresh(energy);
}

void EnergyIndicator::refresh(int32_t energy)
{
    const bool unlimited = EnergyHelper::isUnlimited();
    // The temporary from to_string lives until the end of this full expression, so its c_str must
    // be used up inside it.
    text->setString(ZString::createWithUtf8(unlimited ? "\u221E" : std::to_string(energy).c_str()));
    const float newWidth = std::floor(text->width + gauge->width + gapLeft + gapText + gapGauge);
    plate->setSize(newWidth, plate->height);
    width = newWidth;
    // With the default gaps and a text 60 wide, the gauge's right edge sits 82 left of the
    // content's.
    gauge->x = -(text->width + gapText + gapGauge);
    percent = gaugePercent(energy, EnergyHelper::getMaxPool(), unlimited, steps);
    gauge->setPercent(percent);
}
