/*
 * Builds the two popups of the event from layout boxes in the popup art and reports when they have
 * gone. create makes the object and calls init, which asks the subclass for its content, sizes the
 * frame to it and makes the popup its own delegate. The button calls close, which starts hiding
 * and runs the callback; the end of the hide timeline then posts the subclass's event on the bus.
 * The helpers nest boxes, each child being placed relative to the box of its parent.
 */
#include "game/features/coinfruits/Popups.h"

#include "game/features/coinfruits/Events.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"

#include <memory>

namespace mok2::coinfruits {

namespace {

constexpr int32_t kTopLeft = BaseElement::LEFT | BaseElement::TOP;
constexpr uint32_t kTextColour = 0x1E5F84;

/// The content's own layout box; every other box is placed relative to it.
constexpr ResourceId kContentBox = IMG_POPUP_M_popup_back_top_coins;

/// Top left at where the box lies in the layout, relative to the base box.
void placeAt(BaseElement* element, ResourceId base, ResourceId box)
{
    // Both anchors are the top left corner, so the position counts from the parent's corner. The
    // base must therefore be the box at which the parent itself was placed, or the element ends up
    // shifted by the difference.
    element->setAnchors(kTopLeft, kTopLeft);
    const Vector at = Image::getRelativeQuadOffset(base, box);
    element->setPosition(at.x, at.y);
}

/// An element of the box's size at the box, with the child centred in it.
BaseElement* area(ResourceId base, ResourceId box, BaseElement* child)
{
    const Vector size = Image::getQuadSize(box);
    BaseElement* element = BaseElement::create();
    element->setSize(size.x, size.y);
    placeAt(element, base, box);
    child->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    element->addChild(child);
    return element;
}

// The ribbon is a holder of the left end's box size; both ends and the text are placed relative to
// that box, so the text and the right end may reach beyond the holder.
BaseElement* createTitle(int32_t title)
{
    const ResourceId box = IMG_POPUP_M_title_ribbon_left_coins;
    BaseElement* ribbon = BaseElement::create();
    const Vector size = Image::getQuadSize(box);
    ribbon->setSize(size.x, size.y);
    placeAt(ribbon, kContentBox, box);
    Image* left = Image::createWithQuad(IMG_POPUP_title_ribbon_left);
    placeAt(left, box, box);
    ribbon->addChild(left);
    // the mirrored end lies inside its box's right edge, as the left end starts at its box's left edge
    Image* right = Image::createWithQuad(IMG_POPUP_title_ribbon_left);
    right->scaleX = -1.0f;
    placeAt(right, box, IMG_POPUP_M_title_ribbon_right_coins);
    // Moves the image by the spare width of its box so that the right edges meet: a 50 wide image
    // in a 60 wide box moves 10 to the right.
    right->x += Image::getQuadSize(IMG_POPUP_M_title_ribbon_right_coins).x - right->width;
    ribbon->addChild(right);
    const Vector textSize = Image::getQuadSize(IMG_POPUP_M_title_ribbon_txt_coins);
    TextLabelBuilder label(ResourceId(STR_MENU, title));
    ribbon->addChild(area(box, IMG_POPUP_M_title_ribbon_txt_coins,
                          label.setAlignment(BaseElement::HCENTER).setMaxSize(textSize).build()));
    return ribbon;
}

BaseElement* createText(int32_t text)
{
    TextLabelBuilder label(ResourceId(STR_MENU, text));
    RichText* body = label.setOption()
                         .setMaxSize(Image::getQuadSize(IMG_POPUP_M_title_ribbon_txt_coins))
                         .setAlignment(BaseElement::HCENTER)
                         .setColorRGB(kTextColour)
                         .build();
    body->scaleX = 1.25f;
    body->scaleY = 1.25f;
    return area(kContentBox, IMG_POPUP_M_txt_popup_coins, body);
}

BaseElement* createButton(int32_t caption, std::function<void()> action)
{
    const ResourceId box = IMG_POPUP_M_button_ok_coins;
    const Vector size = Image::getQuadSize(box);
    BaseElement* holder = BaseElement::create();
    holder->setSize(size.x, size.y);
    placeAt(holder, kContentBox, box);
    Button* button = Button::createWithElements(Image::createWithQuad(IMG_MENU_BUTTON_LONG_button_idle_green),
                                                Image::createWithQuad(IMG_MENU_BUTTON_LONG_button_pressed_green), -1);
    button->setSize(size.x, size.y);
    // The box relative to itself gives no offset, so the button fills its holder from the top left
    // corner.
    placeAt(button, box, box);
    // An empty std::function would throw when called, so without an action the button gets no
    // handler.
    if (action)
        button->addClickHandler(std::make_shared<std::function<void(Button*)>>([action](Button*) { action(); }));
    holder->addChild(button);
    TextLabelBuilder label(ResourceId(STR_MENU, caption));
    holder->addChild(area(box, IMG_POPUP_M_txt_btn_ok_coins,
                          label.setAlignment(BaseElement::HCENTER)
                              .setMaxSize(Image::getQuadSize(IMG_POPUP_M_txt_btn_ok_coins))
                              .build()));
    return holder;
}

template <typename Event>
void post()
{
    // Without a bus the event is dropped, and the popup still closes normally.
    if (const auto bus = NX3::getEventBus())
        bus->post(Event{});
}

} // namespace

PopupBase* PopupBase::init()
{
    // The content comes first because the frame takes its height. The call is virtual and reaches
    // the subclass because init runs after construction, not inside the constructor.
    BaseElement* content = createContent();
    initWithFrameQuads(IMG_POPUP_popup_back_top, IMG_POPUP_popup_back_middle, IMG_POPUP_popup_back_bottom,
                       content->height);
    delegate = this;
    addChild(content);
    return this;
}

BaseElement* PopupBase::createContent(ResourceId picture, int32_t title, int32_t text, int32_t button)
{
    const Vector top = Image::getQuadOffset(kContentBox);
    const Vector bottom = Image::getQuadPoint(IMG_POPUP_M_popup_back_bottom_coins, BaseElement::BOTTOM);
    BaseElement* content = BaseElement::create();
    // The height runs from the top of the content box to the lower edge of the bottom box: edges
    // at 100 and 700 give 600.
    content->setSize(Image::getQuadSize(kContentBox).x, bottom.y - top.y);
    content->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    Image* image = Image::createWithQuad(picture);
    // The picture's own quad is also its layout box, so no separate box is passed for it.
    placeAt(image, kContentBox, picture);
    content->addChild(image);
    content->addChild(createTitle(title));
    content->addChild(createText(text));
    // The handler keeps a plain pointer to the popup, so the button must not outlive it; it sits
    // inside the popup's own content.
    content->addChild(createButton(button, [this] { close(); }));
    return content;
}

void PopupBase::close()
{
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(getRandomOf2());
    // Hiding starts before the callback runs. The callback therefore marks the press of the
    // button, while the event marks the end of the animation.
    hide();
    if (onClose)
        onClose();
}

void PopupBase::timelineFinished(Timeline* timeline)
{
    // Other timelines may end here as well, so the finished one is compared with the hide
    // timeline. The count is checked first because that timeline may not exist.
    if (hideTimelineIndex < timelinesCount() && timeline == getTimeline(hideTimelineIndex))
        postHidden();
    Popup::timelineFinished(timeline);
}

StartPopup* StartPopup::create()
{
    // The autorelease gives up the creator's reference, so a caller that wants to keep the popup
    // must retain it or hand it to an owner that does.
    auto* popup = new StartPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

BaseElement* StartPopup::createContent()
{
    // Menu string ids in the order title, text, button caption.
    return PopupBase::createContent(IMG_POPUP_pic_collect_coins, 618, 619, 622);
}

void StartPopup::postHidden()
{
    post<events::StartPopupShown>();
}

EndPopup* EndPopup::create()
{
    auto* popup = new EndPopup();
    popup->init();
    popup->autorelease();
    return popup;
}

BaseElement* EndPopup::createContent()
{
    return PopupBase::createContent(IMG_POPUP_pic_gubbo_coins, 620, 621, 44);
}

void EndPopup::postHidden()
{
    post<events::EndPopupShown>();
}

} // namespace mok2::coinfruits
