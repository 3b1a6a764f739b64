/*
 * Shows a plain background that fills the screen and can lay a sponsored picture over it. init
 * builds and adds the plain one; each setMode call first drops the picture on show and, for mode
 * 1, asks the channel's manager for one without waiting. Nothing here retries, so a caller that
 * got false has to call setMode(1) again later. Both fields hold a reference of their own beside
 * the tree's, given up in dealloc.
 */
#include "game/video/FeaturedBackground.h"

#include "game/video/VideoChannel.h"
#include "game/video/VideoPlayerManager.h"
#include "game/widgets/ScreenBackgrounds.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/BlendingMode.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TiledImage.h"

#include <chrono>

namespace {

/// Scaled to cover the whole screen in both directions, whatever the picture's size.
constexpr int32_t kFillWholeScreen = ScreenSizeMgr::ATTACH_STRETCH_X | ScreenSizeMgr::ATTACH_STRETCH_Y;
/// Centred as well.
constexpr int32_t kCoverWholeScreen = static_cast<int32_t>(BaseElement::HCENTER | BaseElement::VCENTER) | kFillWholeScreen;

BaseElement* createPlainFeaturedBackground()
{
    Image* back = Image::createWithQuad(IMG_YOUTUBE_PLAYER_bgr);
    ScreenSizeMgr::attachElement(back, kCoverWholeScreen, ScreenSizeMgr::ANCHOR_SCREEN);
    back->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    back->passTransformationsToChildren = false;

    // the outer picture passes no transformation on: the inner one takes the same scale itself
    Image* inner = Image::createWithQuad(IMG_YOUTUBE_PLAYER_bgr);
    inner->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    ScreenSizeMgr::attachElement(inner, kFillWholeScreen, ScreenSizeMgr::ANCHOR_SCREEN);
    inner->blendingMode = BLENDING_NORMAL;
    back->addChild(inner);

    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    TiledImage* pattern = TiledImage::createWithQuad(IMG_YOUTUBE_PLAYER_pattern, false);
    pattern->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    // The pattern repeats its tile, so it is given the screen's size directly instead of being
    // stretched to it like the two pictures.
    pattern->width = screen.x;
    pattern->height = screen.y;
    pattern->blendingMode = BLENDING_ADDITIVE;
    back->addChild(pattern);
    return back;
}

/// The sponsored picture when the manager has it now; null otherwise, never waiting.
BaseElement* readySponsorPicture()
{
    VideoChannel* channel = VideoChannel::instance();
    if (!channel || !channel->getManager())
        return nullptr;
    std::future<TextureReference> future = channel->getManager()->getSponsoredBackground();
    // A wait of zero seconds only polls. A deferred future reports deferred, not ready, and so
    // counts as no picture too.
    if (!future.valid() || future.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return nullptr;
    TextureReference texture = future.get();
    return createTextureBackground(texture.get());
}

} // namespace

FeaturedBackground* FeaturedBackground::create()
{
    auto* background = new FeaturedBackground();
    background->autorelease();
    return background->init() ? background : nullptr;
}

BaseElement* FeaturedBackground::init()
{
    if (!BaseElement::init())
        return nullptr;
    BaseElement* plain = createPlainFeaturedBackground();
    plain->retain();
    defaultBackground = plain;
    sponsorPicture = nullptr;
    setAnchors(CENTER, CENTER);
    addChild(defaultBackground);
    return this;
}

void FeaturedBackground::dealloc()
{
    zReleaseAndSet(defaultBackground, static_cast<BaseElement*>(nullptr));
    zReleaseAndSet(sponsorPicture, static_cast<BaseElement*>(nullptr));
    BaseElement::dealloc();
}

bool FeaturedBackground::setMode(int32_t mode)
{
    if (sponsorPicture) {
        // the next update removes it, so a call from inside the tree's update is safe
        sponsorPicture->visible = false;
        sponsorPicture->markedForRemoval = true;
        // Only the field's reference goes here; the tree keeps its own until it removes the
        // picture.
        zReleaseAndSet(sponsorPicture, static_cast<BaseElement*>(nullptr));
    }
    // The old picture is already gone at this point for mode 1 too, so a repeated call with 1
    // replaces it, or leaves the plain background alone when none is ready.
    if (mode != 1)
        return false;
    BaseElement* picture = readySponsorPicture();
    if (!picture)
        return false;
    picture->retain();
    sponsorPicture = picture;
    addChild(sponsorPicture);
    return true;
}
