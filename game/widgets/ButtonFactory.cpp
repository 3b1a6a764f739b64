/*
 * Assembles the menu buttons, counters and text buttons from art quads, animated backgrounds and
 * captions. Animated buttons pair a background resource with a content element and the indices of
 * its press and release timelines; plain ones pair a normal and a pressed element. Positions come
 * from offsets between quads in the art, so the anchors given to an element must match the points
 * between which its offset was measured. Missing backgrounds and fonts give empty elements, so the
 * caller still gets a button.
 */
#include "game/widgets/ButtonFactory.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/BouncingButton.h"
#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/Text.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/ToggleButton.h"

#include <memory>
#include <string>
#include <utility>

namespace {

constexpr const char* kButtonFactoryTag = "ButtonFactory";
constexpr int8_t kButtonFactoryTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr int8_t kBottomLeft = BaseElement::LEFT | BaseElement::BOTTOM;
constexpr int8_t kTopRight = BaseElement::RIGHT | BaseElement::TOP;
constexpr int8_t kLeftMiddle = BaseElement::LEFT | BaseElement::VCENTER;
constexpr int8_t kRightMiddle = BaseElement::RIGHT | BaseElement::VCENTER;
constexpr int32_t kAllStars = 504;

/// A big-font total where the art puts textQuad, its edge `side` held there and attached to the screen with
/// `attach`; the icon hangs on that same edge of the text, so it stays glued whatever the text's width.
Text* counter(const std::string& text, ResourceId textQuad, ResourceId icon, int8_t side, int8_t iconSide,
              int8_t attach)
{
    Text* label = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8(""));
    // The mask drops the vertical part of `side`: left-middle leaves just LEFT as the text
    // alignment.
    label->setAlign(side & (BaseElement::LEFT | BaseElement::RIGHT));
    label->setString(ZString::createWithStdString(text));
    // Changes the label's own anchor and passes its parent anchor back as it was.
    label->setAnchors(side, label->parentAnchor);
    const Vector at = Image::getQuadOffset(textQuad);
    label->setPosition(at.x, at.y);
    Image* image = Image::createWithQuad(icon);
    // Ties the icon's `iconSide` to the text's `side`. For the stars, the icon's right-middle
    // meets the text's left-middle, so the icon stands to the left of the number.
    image->setAnchors(iconSide, side);
    // The offset is measured between the same two points that were just anchored, which keeps the
    // gap drawn in the art.
    const Vector offset = Image::getRelativeQuadOffsetAligned(textQuad, side, icon, iconSide);
    image->setPosition(offset.x, offset.y);
    label->addChild(image);
    ScreenSizeMgr::attachElement(label, attach, 1);
    return label;
}

/// The layers of an animated background; an empty animation, with a log line, when the resource is not loaded.
BaseElement* background(int64_t resource, bool onlyPressAndRelease)
{
    // The reduced copy suits buttons that play timelines 0 and 1 alone; a button that names a
    // higher index needs the full copy.
    BaseElement* copy = onlyPressAndRelease ? createAnimationParts(resource, {0, 1})
                                            : FlashAnimation::createCopyOfResource(resource, true);
    if (!copy) {
        NX3::log(NX3::LogLevel::Warning, kButtonFactoryTag, "Button background %1 is not loaded: the button is empty", resource);
        // Callers hand the result straight to a button without a null check, so an empty animation
        // stands in for the missing one.
        return FlashAnimation::create();
    }
    return copy;
}

AnimatedButtonEx* animatedButton(int64_t resource, BaseElement* extra, int32_t pressed, int32_t released, int32_t id,
                                 ButtonDelegate* delegate)
{
    AnimatedButtonEx* button = AnimatedButtonEx::create(background(resource, false), extra, pressed, released, id);
    button->delegate = delegate;
    return button;
}

/// A label of the caption on one line, shrunk to fit inside the text area, centred where the text area stands on
/// the face. The area keeps the face's margin: a caption wrapped to two lines filled the face edge to edge.
BaseElement* caption(ZString* text, ResourceId face, ResourceId textArea)
{
    // A null caption is treated as an empty string, here and in the other text builders below.
    TextLabelBuilder builder(text ? text : ZString::createWithUtf8(""));
    // white reads on every face colour
    builder.setFont(FNT_BIG_FONT)
        .setSecondFont(FNT_BIG_FONT)
        .setColor(1.0f, 1.0f, 1.0f, 1.0f)
        .setAlignment(BaseElement::HCENTER)
        .setSingleLine()
        .setMaxSize(Image::getQuadSize(textArea));
    BaseElement* label = builder.build();
    label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // A centre-to-centre offset, to match the centre anchors set just before it.
    const Vector at = Image::getRelativeQuadOffsetAligned(face, BaseElement::CENTER, textArea, BaseElement::CENTER);
    label->setPosition(at.x, at.y);
    return label;
}

/// An image of the icon placed, from the round face's top-left corner, where the art puts the quad `place`.
BaseElement* roundIcon(ResourceId icon, ResourceId place)
{
    Image* image = Image::createWithQuad(icon);
    image->setName(ZString::createWithUtf8("icon"));
    image->setAnchors(kButtonFactoryTopLeft, kButtonFactoryTopLeft);
    // `place` may differ from `icon`: the corner button puts whichever icon it is given at one
    // fixed quad, while the other round buttons pass the icon's own quad.
    Image::setElementPositionWithRelativeQuadOffset(image, IMG_MENU_BUTTON_ROUND_btn_round_idle, place);
    return image;
}

/// Buttons a little larger than the design on screens a little larger than it keep their design size.
void fitToScreen(Button* button)
{
    const float inverse = ScreenSizeMgr::inverseScaleX;
    // The range is tested on X alone, and both axes are then scaled by their own factor. An
    // inverse of 0.95 shrinks the button to 95 percent; 0.8 or 1.2 leaves its scale untouched.
    if (inverse >= 0.9f && inverse <= 1.0f)
        button->setScale(ScreenSizeMgr::inverseScaleX, ScreenSizeMgr::inverseScaleY);
}

Button* twoStateButton(BaseElement* normal, BaseElement* pressed, int32_t id, ButtonDelegate* delegate)
{
    Button* button = Button::createWithElements(normal, pressed, id);
    button->delegate = delegate;
    return button;
}

} // namespace

AnimatedButtonEx* createAnimatedButtonWithContent(BaseElement* content, int32_t id, ButtonDelegate* delegate)
{
    // On this background 0 is the press timeline and 1 the release timeline.
    AnimatedButtonEx* button = animatedButton(FL_MENU_BUTTON_SHORT, content, 0, 1, id, delegate);
    // Top-left anchors let two such buttons lie exactly over each other, as the animated toggle
    // needs for its two states.
    button->setAnchors(kButtonFactoryTopLeft, kButtonFactoryTopLeft);
    return button;
}

AnimatedButtonEx* createRoundAnimatedButtonWithContent(BaseElement* content, int32_t id, ButtonDelegate* delegate)
{
    AnimatedButtonEx* button = animatedButton(FL_MENU_BUTTON_ROUND, content, 0, 1, id, delegate);
    button->setAnchors(kButtonFactoryTopLeft, kButtonFactoryTopLeft);
    return button;
}

AnimatedButtonEx* createCaptionButton(ZString* text, int32_t id, ButtonDelegate* delegate)
{
    BaseElement* label =
        caption(text, IMG_MENU_BUTTON_SHORT_button_short_idle, IMG_MENU_BUTTON_SHORT_M_button_text_area);
    return animatedButton(FL_MENU_BUTTON_SHORT, label, 0, 1, id, delegate);
}

AnimatedButtonEx* createCaptionButtonAlt(ZString* text, int32_t id, ButtonDelegate* delegate)
{
    BaseElement* label = caption(text, IMG_MENU_BUTTON_LONG_button_idle, IMG_MENU_BUTTON_LONG_M_button_text_area);
    // The long background is played with timelines 2 and 3, not the 0 and 1 used for the short and
    // round ones. Changing the resource means changing the indices with it.
    return animatedButton(FL_MENU_BUTTON_LONG, label, 2, 3, id, delegate);
}

AnimatedButtonEx* createIconButton(ResourceId icon, int32_t id, ButtonDelegate* delegate)
{
    AnimatedButtonEx* button =
        AnimatedButtonEx::create(background(FL_MENU_BUTTON_ROUND, true), roundIcon(icon, icon), 0, 1, id);
    button->delegate = delegate;
    return button;
}

BouncingButton* createBouncingIconButton(ResourceId icon, int32_t id, ButtonDelegate* delegate)
{
    // The bounce is timeline 2, which is why this button takes the full background where the plain
    // icon button takes the reduced one.
    BouncingButton* button =
        BouncingButton::create(background(FL_MENU_BUTTON_ROUND, false), roundIcon(icon, icon), 0, 1, 2, id);
    button->delegate = delegate;
    return button;
}

AnimatedButtonEx* createCornerButton(int32_t id, ButtonDelegate* delegate, ResourceId icon, bool attachToScreen)
{
    // The icon goes where the art puts the `back` quad, so different icons share one spot on the
    // face.
    AnimatedButtonEx* button =
        animatedButton(FL_MENU_BUTTON_ROUND, roundIcon(icon, IMG_MENU_BUTTON_ROUND_back), 0, 1, id, delegate);
    button->setAnchors(kBottomLeft, kBottomLeft);
    // Without attachment the button keeps its bottom-left anchors and is placed relative to
    // whatever parent the caller adds it to.
    if (attachToScreen)
        ScreenSizeMgr::attachElement(button, kBottomLeft, 1);
    return button;
}

BaseElement* createIconCaptionContent(ZString* text, ResourceId icon)
{
    const ResourceId face = IMG_MENU_BUTTON_LONG_button_idle;
    const ResourceId textArea = IMG_MENU_BUTTON_LONG_M_fb_text_area;
    const Vector size = Image::getQuadSize(face);
    // The content is an empty box the size of the face and centred on the button, so offsets
    // measured on the face hold inside it.
    BaseElement* content = BaseElement::createWithSize(size.x, size.y);
    content->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // Puts the element's centre where the art has the centre of `quad`, measured from the centre
    // of the face.
    auto centreOn = [face](BaseElement* element, ResourceId quad) {
        element->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        const Vector at = Image::getRelativeQuadOffsetAligned(face, BaseElement::CENTER, quad, BaseElement::CENTER);
        element->setPosition(at.x, at.y);
    };
    // If no label can be made, the content still gets its icon. The text is given the width of the
    // text area, not a single-line limit as in `caption`.
    if (Text* label = Text::createWithFontStringAndWidth(FNT_BIG_FONT, text ? text : ZString::createWithUtf8(""),
                                                         BaseElement::HCENTER, Image::getQuadSize(textArea).x)) {
        centreOn(label, textArea);
        content->addChild(label);
    }
    Image* image = Image::createWithQuad(icon);
    centreOn(image, icon);
    content->addChild(image);
    return content;
}

AnimatedButtonEx* createFacebookButton(ZString* text, int32_t id, ButtonDelegate* delegate)
{
    // Timelines 2 and 3 again, as for the other button on the long background.
    return animatedButton(FL_MENU_BUTTON_LONG, createIconCaptionContent(text, IMG_MENU_BUTTON_LONG_fb), 2, 3, id,
                          delegate);
}

AnimatedButtonEx* createFacebookIconButton(int32_t id, ButtonDelegate* delegate)
{
    Image* icon = Image::createWithQuad(IMG_MENU_BUTTON_SHORT_fb);
    icon->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // The icon is centred on the short face's text area and not on its own place in the art, so it
    // sits where a caption would.
    const Vector at = Image::getRelativeQuadOffsetAligned(IMG_MENU_BUTTON_SHORT_button_short_idle, BaseElement::CENTER,
                                                          IMG_MENU_BUTTON_SHORT_M_button_text_area, BaseElement::CENTER);
    icon->setPosition(at.x, at.y);
    return animatedButton(FL_MENU_BUTTON_SHORT, icon, 0, 1, id, delegate);
}

Text* createStarsCounter()
{
    // For 37 stars the text reads "37/504". Its left edge is the fixed one, so a longer number
    // grows to the right, away from the icon.
    return counter(std::to_string(getTotalStars()) + "/" + std::to_string(kAllStars),
                   IMG_MENU_PACK_SELECT_M_stars_total, IMG_MENU_PACK_SELECT_star_icon, kLeftMiddle, kRightMiddle,
                   kButtonFactoryTopLeft);
}

Text* createCloversCounter()
{
    // The mirror image of the stars counter: the right edge is held, the icon hangs to its right,
    // and a longer number grows to the left.
    return counter(std::to_string(getTotalClovers()), IMG_MENU_PACK_SELECT_M_clovers_total,
                   IMG_MENU_PACK_SELECT_clover_icon, kRightMiddle, kLeftMiddle, kTopRight);
}

AnimatedButtonEx* createPopupCloseButton(int32_t id, ButtonDelegate* delegate)
{
    // There is no extra content, and the button plays just 0 and 1, so the reduced background is
    // enough.
    AnimatedButtonEx* button = AnimatedButtonEx::create(background(FL_POPUP, true), nullptr, 0, 1, id);
    button->delegate = delegate;
    // Together with the anchors below, this puts the button's centre 8.5 left of and 10 below the
    // parent's top-right corner.
    button->setPosition(-8.5f, 10.0f);
    button->setAnchors(BaseElement::CENTER, kTopRight);
    return button;
}

namespace {

/// The big-font text and its pressed copy grown by 1.2; both null when the font is not loaded.
std::pair<Text*, Text*> pressableTexts(ZString* text)
{
    ZString* string = text ? text : ZString::createWithUtf8("");
    Text* normal = Text::createWithFontAndString(FNT_BIG_FONT, string);
    Text* pressed = Text::createWithFontAndString(FNT_BIG_FONT, string);
    // Either text missing makes both null, which lets callers test the first of the pair and rely
    // on the second.
    if (!normal || !pressed) {
        NX3::log(NX3::LogLevel::Warning, kButtonFactoryTag, "The big font is not loaded: the text button is empty");
        return {nullptr, nullptr};
    }
    pressed->setScale(1.2f);
    return {normal, pressed};
}

} // namespace

Button* createTextButton(ZString* text, int32_t id, ButtonDelegate* delegate)
{
    const auto [normal, pressed] = pressableTexts(text);
    // Without the font the caller still gets a button with its id and delegate, but with empty
    // states and no widened touch area.
    if (!normal)
        return twoStateButton(BaseElement::create(), BaseElement::create(), id, delegate);
    Button* button = twoStateButton(normal, pressed, id, delegate);
    // Widens the touch area by 10 units on each side of the text.
    button->setTouchAreaIncrease(10.0f, 10.0f, 10.0f, 10.0f);
    return button;
}

ToggleButton* createTextToggleButton(ZString* offText, ZString* onText, int32_t id, ButtonDelegate* delegate)
{
    const auto [offNormal, offPressed] = pressableTexts(offText);
    const auto [onNormal, onPressed] = pressableTexts(onText);
    ToggleButton* toggle = ToggleButton::alloc();
    toggle->autorelease();
    // Testing the two normal texts is enough, since each pressed one is null exactly when its
    // partner is. If either caption fails, both states become empty elements, so the toggle is
    // never half filled.
    if (offNormal && onNormal)
        toggle->initWithElements(offNormal, offPressed, onNormal, onPressed, id);
    else
        toggle->initWithElements(BaseElement::create(), BaseElement::create(), BaseElement::create(),
                                 BaseElement::create(), id);
    toggle->delegate = delegate;
    toggle->setTouchAreaIncrease(10.0f, 10.0f, 10.0f, 10.0f);
    return toggle;
}

Button* createImageButton(ResourceId normal, ResourceId pressed, int32_t id, ButtonDelegate* delegate,
                          bool placeAtQuadOffset, float pressedScale)
{
    Image* pressedImage = Image::createWithQuad(pressed);
    pressedImage->setScale(pressedScale);
    // Keeps the offset the art has between the two quads, so the pressed image lines up with the
    // normal one even if their quads start at different points.
    Image::setElementPositionWithRelativeQuadOffset(pressedImage, normal, pressed);
    Button* button = twoStateButton(Image::createWithQuad(normal), pressedImage, id, delegate);
    // Moves the whole button to where the art puts the normal quad; otherwise the caller positions
    // it.
    if (placeAtQuadOffset)
        Image::setElementPositionWithQuadOffset(button, normal);
    fitToScreen(button);
    return button;
}

Button* createButtonFromElement(BaseElement* element, int32_t id, ButtonDelegate* delegate, float pressedScale)
{
    // Both states are copies, so the caller's element is neither adopted nor scaled. Each copy is
    // autoreleased here, and the button is what keeps it from then on.
    BaseElement* pressed = element->copy(true, true, false);
    pressed->autorelease();
    pressed->setScale(pressedScale);
    BaseElement* normal = element->copy(true, true, false);
    normal->autorelease();
    return twoStateButton(normal, pressed, id, delegate);
}

Button* createShadowedTextButton(ResourceId string, int32_t id, ButtonDelegate* delegate)
{
    const ResourceId idle = IMG_MENU_AGEPOPUP_pp_button_idle;
    const ResourceId down = IMG_MENU_AGEPOPUP_pp_button_pressed;
    const ResourceId textArea = IMG_MENU_AGEPOPUP_M_pp_button_text;
    ZString* text = TextResources::findString(string);
    // An unknown string id gives an empty caption and not a failure.
    TextLabelBuilder builder(text ? text : ZString::createWithUtf8(""));
    // the caption may shrink as far as it must to stay on the button, on one line: two spilled out of it
    builder.setFont(FNT_SMALL_FONT)
        .setSecondFont(FNT_SMALL_FONT)
        .setScaleRange(0.000001f, 1.0f)
        .setSingleLine()
        .setMaxSize(Image::getQuadSize(textArea))
        .setAlignment(BaseElement::HCENTER);
    // Takes the face as a parameter because the idle and pressed quads can stand at different
    // places in the art; each caption is centred on the text area as seen from its own face.
    auto place = [&](BaseElement* label, ResourceId face) {
        label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        const Vector at = Image::getRelativeQuadOffsetAligned(face, BaseElement::CENTER, textArea, BaseElement::CENTER);
        label->setPosition(at.x, at.y);
        return label;
    };
    Image* normal = Image::createWithQuad(idle);
    // a deeper blue than the art's: the caption reads at 5:1 on the pale face (the art's made 3.9:1)
    normal->addChild(place(builder.setColor(52 / 255.0f, 104 / 255.0f, 145 / 255.0f, 1.0f).build(), idle));
    // The pressed state is a box of the idle size with its face centred inside, so a pressed quad
    // of another size still shares the idle face's centre.
    BaseElement* pressed = BaseElement::createWithSize(Image::getQuadSize(idle).x, Image::getQuadSize(idle).y);
    Image* pressedFace = Image::createWithQuad(down);
    pressedFace->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    pressed->addChild(pressedFace);
    // The same builder makes the second caption, so font, scale range and size limit carry over
    // and only the colour changes.
    pressed->addChild(place(builder.setColor(0.3921569f, 0.6862745f, 0.8431373f, 1.0f).build(), down));
    Button* button = twoStateButton(normal, pressed, id, delegate);
    // Centres the pressed box on the button.
    pressed->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    fitToScreen(button);
    return button;
}

Button* Factory::createButton(QuadId quad, const std::function<void()>& onClick)
{
    // Both states use the same quad, so a press looks no different. The button has id -1 and no
    // delegate set here; clicks go through the handler below.
    Button* button = Button::createWithElements(Image::createWithQuad(quad), Image::createWithQuad(quad), -1);
    // An empty function adds no handler, since calling an empty `std::function` would throw on the
    // first click.
    if (onClick) {
        // The lambda stores its own copy of `onClick`, so the caller's function may go out of
        // scope, and it drops the button argument that the handler type passes.
        button->addClickHandler(
            std::make_shared<std::function<void(Button*)>>([onClick](Button*) { onClick(); }));
    }
    return button;
}
