/*
 * Builds two-state toggles from a single icon: the plain icon for state 0, and a half-transparent
 * copy under a disable mark for state 1. The two public factories pick a kind and its matching
 * art, a shared helper lays out both contents, and `initWith` puts each on an animated button.
 * Those inner buttons carry ids 0 and 1 and report to the toggle, while the caller's id and
 * delegate belong to the toggle itself.
 */
#include "game/widgets/AnimatedToggleButton.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr int8_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;

/// The art of one toggle kind.
struct ToggleArt {
    ResourceId idle;
    ResourceId disableMark;
};

// Anchored top-left to top-left, the icon stands as far from the content's corner as the art puts
// it from the idle face's corner.
Image* iconImage(ResourceId icon, const ToggleArt& art)
{
    Image* image = Image::createWithQuad(icon);
    image->setAnchors(kTopLeft, kTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(image, art.idle, icon);
    return image;
}

AnimatedToggleButton* createToggleButton(int32_t kind, const ToggleArt& art, ResourceId icon, int32_t id,
                                         ButtonDelegate* delegate)
{
    Image* off = iconImage(icon, art);
    // the dimmed icon keeps the mark at full strength
    Image* on = iconImage(icon, art);
    on->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
    on->passColorToChildren = false;
    Image* mark = Image::createWithQuad(art.disableMark);
    mark->setAnchors(kTopLeft, kTopLeft);
    // The mark is a child of the icon, so its offset is measured from the icon's quad and not from
    // the button face.
    Image::setElementPositionWithRelativeQuadOffset(mark, icon, art.disableMark);
    on->addChild(mark);
    AnimatedToggleButton* toggle = AnimatedToggleButton::alloc()->initWith(kind, off, on, id);
    toggle->autorelease();
    toggle->delegate = delegate;
    return toggle;
}

} // namespace

AnimatedToggleButton* AnimatedToggleButton::alloc()
{
    return new AnimatedToggleButton();
}

AnimatedToggleButton* AnimatedToggleButton::initWith(int32_t kind, BaseElement* offContent, BaseElement* onContent,
                                                     int32_t id)
{
    if (!BaseElement::init())
        return nullptr;
    buttonId = id;
    if (kind == Short) {
        firstButton = createAnimatedButtonWithContent(offContent, 0, this);
        secondButton = createAnimatedButtonWithContent(onContent, 1, this);
    } else if (kind == Round) {
        firstButton = createRoundAnimatedButtonWithContent(offContent, 0, this);
        secondButton = createRoundAnimatedButtonWithContent(onContent, 1, this);
    }
    // With a kind that is neither Short nor Round and no buttons stored before, both pointers are
    // still null and initialisation ends here.
    if (!firstButton || !secondButton)
        return nullptr;
    firstButton->parentAnchor = kTopLeft;
    secondButton->parentAnchor = kTopLeft;
    // The toggle takes its size from the state 0 button alone.
    setSize(firstButton->width, firstButton->height);
    addChildWithIndex(firstButton, 0);
    addChildWithIndex(secondButton, 1);
    secondButton->setEnabled(false);
    return this;
}

AnimatedToggleButton* createShortToggleButton(ResourceId icon, int32_t id, ButtonDelegate* delegate)
{
    return createToggleButton(AnimatedToggleButton::Short,
                              {IMG_MENU_BUTTON_SHORT_button_short_idle, IMG_MENU_BUTTON_SHORT_ico_disable}, icon, id,
                              delegate);
}

AnimatedToggleButton* createRoundToggleButton(ResourceId icon, int32_t id, ButtonDelegate* delegate)
{
    return createToggleButton(AnimatedToggleButton::Round,
                              {IMG_MENU_BUTTON_ROUND_btn_round_idle, IMG_MENU_BUTTON_ROUND_ico_disable}, icon, id,
                              delegate);
}
