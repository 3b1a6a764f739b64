/*
 * Builds the banner panel that slides up from the bottom of a screen, finds the screen to put it
 * on and makes the slide itself. The parts are placed by their layout quads relative to the
 * background quad, so the artwork decides the positions. The panel starts one full height below
 * the bottom edge, which is where notificationSlide begins when given that same height.
 */
#include "game/progression/missions/NotificationContainer.h"

#include "game/progression/missions/MissionConfig.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"

#include <algorithm>

namespace {

constexpr ResourceId kBackground = IMG_MENU_POPUP_ACHIEV_popup_achiev;
constexpr int8_t kTopLeft = BaseElement::TOP | BaseElement::LEFT;
constexpr int8_t kNotificationContainerBottomCentre = BaseElement::BOTTOM | BaseElement::HCENTER;
// a deep orange and a deep red: the bright orange read at under 2:1 on the cream panel, and both lines need 4.5:1
constexpr RGBAColor kFirstLineColour{152.0f / 255.0f, 76.0f / 255.0f, 0.0f, 1.0f};
constexpr RGBAColor kSecondLineColour{182.0f / 255.0f, 32.0f / 255.0f, 0.0f, 1.0f};

/// At its own layout place on the background's canvas.
void placeOnBackground(BaseElement* element, ResourceId quad)
{
    element->setAnchors(kTopLeft, kTopLeft);
    Image::setElementPositionWithRelativeQuadOffset(element, kBackground, quad);
}

/// Scaled down to fit the area, then started at the area's left edge.
Text* fittedLine(ZString* string, ResourceId area, const RGBAColor& colour)
{
    // A null string becomes an empty line, so the panel is still built when a text is missing.
    Text* line = Text::createWithFontAndString(FNT_SMALL_FONT, string ? string : ZString::createWithUtf8(""));
    line->color = colour;
    const Vector box = Image::getQuadSize(area);
    float scale = 1.0f;
    // Text that fits keeps its size and is not enlarged. Otherwise the tighter side decides: a 300
    // by 50 line in a 200 by 40 box has ratios 0.67 and 0.8, and takes 0.67. The zero checks avoid
    // a division by zero.
    if (line->width > box.x || line->height > box.y)
        scale = std::min(line->width > 0.0f ? box.x / line->width : 1.0f, line->height > 0.0f ? box.y / line->height : 1.0f);
    line->setScale(scale);
    line->setAnchors(BaseElement::CENTER, kTopLeft);
    const Vector centre = Image::getRelativeQuadCenter(kBackground, area);
    line->setPosition(centre.x - (box.x - line->width * scale) / 2.0f, centre.y);
    return line;
}

} // namespace

BaseElement* createNotificationContainer(ResourceId icon, int32_t secondLine, ZString* firstLine, float& outWidth,
                                         float& outHeight, const char* name)
{
    BaseElement* container = BaseElement::create();
    container->setName(ZString::createWithUtf8(name));
    BaseElement* background = Image::createMirroredPair(kBackground);
    background->setAnchors(kNotificationContainerBottomCentre, kNotificationContainerBottomCentre);
    container->addChild(background);
    // The picture goes in before the frame, so the frame is the later child and lies over it.
    if (icon.value != -1) {
        Image* picture = Image::createWithQuad(icon);
        placeOnBackground(picture, icon);
        container->addChild(picture);
    }
    Image* frame = Image::createWithQuad(IMG_MENU_POPUP_ACHIEV_icon_frame);
    placeOnBackground(frame, IMG_MENU_POPUP_ACHIEV_icon_frame);
    container->addChild(frame);
    for (ResourceId decor : {IMG_MENU_POPUP_ACHIEV_decor_1, IMG_MENU_POPUP_ACHIEV_decor_2}) {
        Image* image = Image::createWithQuad(decor);
        placeOnBackground(image, decor);
        background->addChild(image);
    }
    background->addChild(fittedLine(firstLine, IMG_MENU_POPUP_ACHIEV_M_achiev_title_area, kFirstLineColour));
    background->addChild(
        fittedLine(MissionConfig::menuString(secondLine), IMG_MENU_POPUP_ACHIEV_M_achiev_text_area, kSecondLineColour));
    outWidth = background->width;
    outHeight = background->height;
    container->setAnchors(kNotificationContainerBottomCentre, kNotificationContainerBottomCentre);
    // Given the background's size and the same anchors, the container lines up with it. The icon
    // and frame need that, as they hang on the container but use offsets measured on the
    // background.
    container->setSize(outWidth, outHeight);
    // With bottom anchors, a y equal to the height puts the panel's top edge on the parent's
    // bottom edge.
    container->setPosition(0.0f, outHeight);
    return container;
}

View* notificationScreen()
{
    NX::Application* app = NX::Application::instance();
    View* root = app ? app->getRootController() : nullptr;
    if (!root)
        return nullptr;
    View* screen = root->getActiveViewOrSelf();
    if (View* inner = screen->getActiveChildView())
        return inner;
    return screen;
}

Timeline* notificationSlide(float x, float height)
{
    // The capacity matches the four keys below, so a further key needs a larger number here.
    Timeline* slide = Timeline::createWithMaxKeyFrames(4);
    slide->addKeyFrame(KeyFrame::makePosition(x, height, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    slide->addKeyFrame(KeyFrame::makePosition(x, 0.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.5f));
    // The same position as the key before makes the two-second hold.
    slide->addKeyFrame(KeyFrame::makePosition(x, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 2.0f));
    slide->addKeyFrame(KeyFrame::makePosition(x, height, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.5f));
    return slide;
}
