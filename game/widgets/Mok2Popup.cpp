/*
 * Gives a popup its three-piece frame, a tap sound on the back key and a dimming layer.
 * `initWithDefaultFrame` goes through the virtual `initWith`, so a subclass that overrides it also
 * changes the standard popup.
 */
#include "game/widgets/Mok2Popup.h"

#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

constexpr int32_t kBackKey = 0;
/// The dimming layer is this many screens wide and tall, so it covers the screen wherever the popup stands.
constexpr float kDimScreens = 10000.0f;

} // namespace

Mok2Popup* Mok2Popup::initWith(ResourceId top, ResourceId middle, ResourceId bottom, float height)
{
    if (!initWithFrameQuads(top, middle, bottom, height))
        return nullptr;
    setName(ZString::createWithUtf8("Mok2Popup"));
    return this;
}

Mok2Popup* Mok2Popup::initWithDefaultFrame(bool swallowsTouches, float height)
{
    if (!initWith(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom, height))
        return nullptr;
    modal = swallowsTouches;
    return this;
}

bool Mok2Popup::onKeyDown(int32_t key)
{
    // The sound is an addition: the key still goes to `Popup`, which decides what it does.
    if (key == kBackKey)
        playTapSound();
    return Popup::onKeyDown(key);
}

void Mok2Popup::addDimBackground(Popup* popup)
{
    // The dimming goes into the popup's first child, so that child must exist beforehand; a null
    // popup or one without it is left unchanged.
    BaseElement* layer = popup ? popup->getChild(0) : nullptr;
    if (!layer)
        return;
    RectangleElement* dim = RectangleElement::create();
    dim->filled = 1;
    dim->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.5f};
    dim->blendingMode = 0;
    dim->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Centred and far oversized, so a popup standing off centre or moving uncovers no edge: a
    // width of 640 gives 6,400,000.
    dim->setSize(ScreenSizeMgr::fullWidth * kDimScreens, ScreenSizeMgr::fullHeight * kDimScreens);
    layer->addChild(dim);
}
