/*
 * Builds the ads object as a holder the size of the pot picture, filled in a fixed order: the
 * turning glow, the button, a second pot picture and the camera badge. The element is the button's
 * delegate, so a press comes back to it. If the pot picture cannot be created, the element stays
 * without children and `getPotButton` returns null.
 */
#include "game/map/screen/AdsMapElement.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"

namespace {

// a picture of the atlas placed on the pot by the atlas' own layout; centred elements take the offset between
// the centres (the corners' offset put the glow and the camera badge beside the pot)
Image* potPicture(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    if (!image)
        return nullptr;
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    Image::setElementPositionWithRelativeQuadOffsetAligned(image, IMG_MAP_ASSETS_obj_gold_pot, BaseElement::CENTER,
                                                           quad, BaseElement::CENTER);
    return image;
}

// the button lays its faces out from its top-left corner
Image* potFace()
{
    Image* face = Image::createWithQuad(IMG_MAP_ASSETS_obj_gold_pot);
    if (face)
        face->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    return face;
}

// Runs from 0 to 360 degrees at a steady rate and replays. Both ends look the same, so the restart
// shows no jump. With `kGlowTurn` at 25 seconds the glow turns 14.4 degrees a second. It takes
// timeline index 0 of the element.
void turnForever(BaseElement* element, float seconds)
{
    Timeline* turn = Timeline::createWithMaxKeyFrames(2);
    turn->addKeyFrame(KeyFrame::makeRotation(0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    turn->addKeyFrame(KeyFrame::makeRotation(360.0f, KeyFrame::FRAME_TRANSITION_LINEAR, seconds));
    turn->setTimelineLoopType(Timeline::TIMELINE_REPLAY);
    element->addTimelineWithIndex(turn, 0);
    element->playTimeline(0);
}

} // namespace

SoloElement* AdsMapElement::initWithPos(float atX, float atY, SoloObject* object)
{
    SoloElement::initWithPos(atX, atY, object);
    // This picture only supplies the size and is never added as a child; the visible pots come
    // from `potFace` and `potPicture`.
    Image* pot = Image::createWithQuad(IMG_MAP_ASSETS_obj_gold_pot);
    if (!pot)
        return this;
    BaseElement* holder = BaseElement::createWithSize(pot->width, pot->height);
    holder->setAnchors(CENTER, CENTER);
    Image::setElementPositionWithRelativeQuadOffsetAligned(holder, IMG_MAP_ASSETS_M_box_gold_pot, BaseElement::CENTER,
                                                           IMG_MAP_ASSETS_obj_gold_pot, BaseElement::CENTER);
    width = holder->width;
    height = holder->height;
    addChild(holder);

    if (Image* glow = potPicture(IMG_MAP_ASSETS_fx_glow_coins_pot)) {
        turnForever(glow, kGlowTurn);
        holder->addChild(glow);
    }
    // Two separate pictures of the same quad, one for each face, so pressing does not swap the
    // artwork.
    Button* button = Button::createWithElements(potFace(), potFace(), 0);
    button->setAnchors(CENTER, CENTER);
    // The button is given the holder's size, so it covers the same area as the pot.
    button->width = holder->width;
    button->height = holder->height;
    button->delegate = this;
    potButton = button;
    holder->addChild(button);
    if (Image* front = potPicture(IMG_MAP_ASSETS_obj_gold_pot))
        holder->addChild(front);
    if (Image* camera = potPicture(IMG_MAP_ASSETS_icon_camera))
        holder->addChild(camera);
    return this;
}
