/*
 * Builds and animates the tile that subclasses fill with pictures. init() creates the frame,
 * content box, press bounce and button, asking virtual getters for the quads. Previews come and go
 * later through loadPreview() and unloadPreview(), while the tile itself stays. A touch down
 * starts the bounce; the button's click plays the sound and calls onPressed(). A timeline id of -1
 * means that there is no such animation to play.
 */
#include "game/video/VideoElement.h"

#include "game/video/FuturePreview.h"
#include "game/video/VideoChannel.h"
#include "game/video/VideoPlayerManager.h"
#include "game/widgets/TapSound.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/ZButton.h"

#include <algorithm>

namespace {

/// The press bounce: down, over, under, rest.
Timeline* videoElementPressTimeline()
{
    // Each time is the length of the step to that key frame, so the bounce lasts 3/42 + 4/42 +
    // 5/42 + 7/42 = 19/42, about 0.45 seconds.
    Timeline* press = Timeline::createWithMaxKeyFrames(5);
    press->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    press->addKeyFrame(KeyFrame::makeScale(0.9f, 0.9f, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f / 14.0f));
    press->addKeyFrame(KeyFrame::makeScale(1.05f, 1.05f, KeyFrame::FRAME_TRANSITION_LINEAR, 2.0f / 21.0f));
    press->addKeyFrame(KeyFrame::makeScale(0.97f, 0.97f, KeyFrame::FRAME_TRANSITION_LINEAR, 5.0f / 42.0f));
    press->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f / 6.0f));
    return press;
}

}  // namespace

// Looked up on each call, so existing tiles notice a channel that is set later. The channel keeps
// ownership.
VideoPlayerManager* VideoElement::videoManager()
{
    VideoChannel* channel = VideoChannel::instance();
    return channel ? channel->getManager().get() : nullptr;
}

INewBadgeManager* VideoElement::badges()
{
    VideoPlayerManager* manager = videoManager();
    return manager ? manager->getBadgeManager().get() : nullptr;
}

BaseElement* VideoElement::init()
{
    if (!BaseElement::init())
        return nullptr;
    // Must come before createBackground(), which stores the id of the press timeline.
    appearTimeline = -1;
    pressTimeline = -1;
    createBackground();
    return this;
}

void VideoElement::dealloc()
{
    // Balances the retain in loadPreview() for a tile destroyed while its preview is shown.
    zReleaseAndSet(preview, static_cast<FuturePreview*>(nullptr));
    BaseElement::dealloc();
}

void VideoElement::createBackground()
{
    const ResourceId frameQuad = getFrameQuad();
    BaseElement* frame = Image::createFourfoldMirror(frameQuad);
    frame->setAnchors(CENTER, CENTER);
    // With the frame's size the tile shares its corners, so offsets measured from the frame quad
    // also hold from the tile's top left.
    width = frame->width;
    height = frame->height;
    const ResourceId decoration = getDecorationQuad();
    // An empty id means no decoration. The picture is added before the frame so that the frame
    // draws over it.
    if (!(decoration == ResourceId())) {
        Image* picture = Image::createWithQuad(decoration);
        picture->setAnchors(LEFT | TOP, LEFT | TOP);
        Image::setElementPositionWithRelativeQuadOffset(picture, frameQuad, decoration);
        addChild(picture);
    }
    addChild(frame);

    const Vector previewSize = Image::getQuadSize(getPreviewQuad());
    content = BaseElement::createWithSize(previewSize.x, previewSize.y);
    content->setAnchors(CENTER, CENTER);
    frame->addChild(content);

    pressTimeline = addTimeline(videoElementPressTimeline());

    // Both faces are empty elements, so the button shows nothing and needs an explicit size to be
    // touchable.
    ZButton* button = ZButton::create(BaseElement::create(), BaseElement::create(), -1, nullptr);
    button->setAnchors(CENTER, CENTER);
    button->setSize(content->width, content->height);
    // disablePressAnimation() finds the button by this name.
    button->setName(ZString::createWithUtf8("button"));
    content->addChild(button);
    // the button lives inside the tile, so the tile outlives every click
    button->addClickHandler(std::make_shared<std::function<void(ZButton*)>>([this](ZButton*) {
        playTapSound();
        onPressed();
    }));
}

bool VideoElement::onTouchDown(const NX::Touch& touch)
{
    // The right and bottom edges are excluded: a tile at 100 with width 50 takes x from 100 up to,
    // but not including, 150.
    const bool onTile = touch.x >= drawX && touch.x < drawX + width && touch.y >= drawY && touch.y < drawY + height;
    if (onTile && pressTimeline != -1)
        playTimeline(pressTimeline);
    return BaseElement::onTouchDown(touch);
}

void VideoElement::addAppearAnimation(float delay)
{
    // In both tracks the second key repeats the first value, which holds it for the delay. With a
    // delay of 0.5 the tile is opaque at about 0.67 seconds and settles at full scale at about
    // 0.87.
    Timeline* appear = Timeline::createWithMaxKeyFrames(5);
    appear->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    appear->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 0.0f, KeyFrame::FRAME_TRANSITION_LINEAR, delay));
    appear->addKeyFrame(KeyFrame::makeColor(1.0f, 1.0f, 1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_LINEAR, 1.0f / 6.0f));
    appear->addKeyFrame(KeyFrame::makeScale(0.1f, 0.1f, KeyFrame::FRAME_TRANSITION_IMMEDIATE, 0.0f));
    appear->addKeyFrame(KeyFrame::makeScale(0.1f, 0.1f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, delay));
    appear->addKeyFrame(KeyFrame::makeScale(1.03f, 1.03f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 2.0f / 15.0f));
    appear->addKeyFrame(KeyFrame::makeScale(0.97f, 0.97f, KeyFrame::FRAME_TRANSITION_EASE_IN_OUT, 2.0f / 15.0f));
    appear->addKeyFrame(KeyFrame::makeScale(1.0f, 1.0f, KeyFrame::FRAME_TRANSITION_EASE_OUT, 0.1f));
    appearTimeline = addTimeline(appear);
}

void VideoElement::playAppearAnimation()
{
    if (appearTimeline != -1)
        playTimeline(appearTimeline);
}

void VideoElement::disablePressAnimation()
{
    // The timeline stays attached, but onTouchDown() has no id left to play.
    pressTimeline = -1;
    if (BaseElement* button = content->getChildWithName(ZString::createWithUtf8("button")))
        button->setScale(1.3f);
}

void VideoElement::loadPreview()
{
    if (preview)
        return;
    // A null result leaves the member empty, so a later call tries again.
    preview = createPreview();
    if (!preview)
        return;
    // Keeps the member pointer valid independently of the content box's children.
    preview->retain();
    preview->setAnchors(CENTER, CENTER);
    preview->setSize(content->width, content->height);
    content->addChild(preview);
    if (!vignette) {
        const Vector size = Image::getQuadSize(getVignetteQuad());
        vignette = Image::createWithQuad(IMG_YOUTUBE_PLAYER_frame_vignette);
        vignette->scaleToSize(size.x, size.y, false, false);
        vignette->setAnchors(CENTER, CENTER);
        content->addChild(vignette);
    }
}

void VideoElement::unloadPreview()
{
    if (!preview)
        return;
    // Only flagged for removal here. The member is cleared at once, so hasPreview() turns false
    // and loadPreview() can make a new one.
    preview->markedForRemoval = true;
    zReleaseAndSet(preview, static_cast<FuturePreview*>(nullptr));
}

bool VideoElement::isPreviewLoading() const
{
    return preview && !preview->isLoaded();
}

void VideoElement::setBadgeVisible(bool show)
{
    // Asking for the state already shown does nothing, so updateBadge() may be called repeatedly.
    if (show && !badge) {
        // The box gives size and place, while the picture is the same for every tile; with no box,
        // the picture's own quad is used.
        const ResourceId box = getBadgeQuad() == ResourceId() ? IMG_YOUTUBE_PLAYER_new_badge : getBadgeQuad();
        badge = Image::createWithQuad(IMG_YOUTUBE_PLAYER_new_badge);
        badge->scaleToSize(Image::getQuadSize(box).x, Image::getQuadSize(box).y, false, true);
        badge->setAnchors(LEFT | TOP, LEFT | TOP);
        Image::setElementPositionWithRelativeQuadOffset(badge, getFrameQuad(), box);
        addChild(badge);
    } else if (!show && badge) {
        removeChild(badge);
        // The badge is not retained, so the pointer must not outlive the removal.
        badge = nullptr;
    }
}

std::pair<float, float> VideoElement::spacingFrom(ResourceId previewBox, ResourceId rightBox, ResourceId belowBox)
{
    // If the right box lies 260 from the preview box and the tile is 240 wide, the gap is 20.
    // Boxes closer than the tile's size give a negative gap.
    const float right = Image::getRelativeQuadOffset(previewBox, rightBox).x;
    const float below = Image::getRelativeQuadOffset(previewBox, belowBox).y;
    return {right - width, below - height};
}
