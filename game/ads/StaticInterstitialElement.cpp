/*
 * Builds and animates a full-screen view of one banner: a scaled picture that can be tapped, an
 * optional caption button and a close button. create() must be followed by init(), which adds the
 * children and starts the show animation. Touches are accepted once that has ended. Presses go out
 * through `onPressed` and leave the view open; closing plays the hide animation, whose end calls
 * `onClosed` and marks the element for removal.
 */
#include "game/ads/StaticInterstitialElement.h"

#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxkit/bms/ICache.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/FileTexture2D.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/KeyFrame.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

#include <string>

namespace mok2::bms {

namespace {

constexpr float kAnimationSeconds = 0.5f;
constexpr float kCloseTouchMargin = 15.0f;

// Two colour and two scale key frames fill the timeline's capacity of 4; another frame needs a
// larger one. Both pairs span the same half second, so fade and scaling end together.
Timeline* scaleAndFade(float fromAlpha, float toAlpha, float fromScale, float toScale)
{
    Timeline* timeline = Timeline::createWithMaxKeyFrames(4);
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, fromAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeColor(1, 1, 1, toAlpha, KeyFrame::FRAME_TRANSITION_LINEAR, kAnimationSeconds));
    timeline->addKeyFrame(KeyFrame::makeScale(fromScale, fromScale, KeyFrame::FRAME_TRANSITION_EASE_IN, 0.0f));
    timeline->addKeyFrame(KeyFrame::makeScale(toScale, toScale, KeyFrame::FRAME_TRANSITION_EASE_IN, kAnimationSeconds));
    return timeline;
}

/// The cache's picture of the banner, or null.
Image* bannerPicture(const NX3::Bms::BannerData& banner)
{
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    const auto cache = services->get<NX3::Bms::ICache>();
    const auto files = services->get<NX3::IFileSystem>();
    if (!cache || !files)
        return nullptr;
    // the cache's paths are relative and the root has no trailing separator
    std::string path = files->getLocationPath(cache->location());
    const std::string relative = cache->imagePath(banner);
    // The empty() test comes first since front() is undefined on an empty string. A root
    // "/data/cache" with "img/a.png" gives "/data/cache/img/a.png", and "/img/a.png" gives the
    // same path without a doubled separator.
    if (relative.empty() || relative.front() != '/')
        path += "/";
    path += relative;
    FileTexture2D* texture = FileTexture2D::create();
    if (!texture->initWithFile(ZString::createWithStdString(path), true, PIXEL_FORMAT_RGBA8888))
        return nullptr;
    return Image::createWithTexture(texture);
}

// Without preferences or a stored locale the result is an empty string, which is then what the
// banner's text is looked up with.
std::string currentLocale()
{
    ZString* locale = Preferences::instance
        ? Preferences::instance->getStringForKey(ZString::createWithCString("PREFS_LOCALE"), nullptr)
        : nullptr;
    return locale ? locale->getUtf8String() : std::string();
}

// Adapts an action without parameters to the button's handler type; the button argument is
// dropped.
void onClick(Button* button, std::function<void()> action)
{
    button->addClickHandler(std::make_shared<std::function<void(Button*)>>([action](Button*) { action(); }));
}

} // namespace

// The rule alternates across bands of height over width, split at 4:3, 14:9 and 16:9. A 400 by 800
// screen has ratio 2 and scales by height: a 500 by 800 picture gets 800 / 800 = 1 and extends 100
// beyond the width. At 1000 by 1600 the ratio is 1.6, so width decides. All sizes must be above
// zero.
float StaticInterstitialElement::backgroundScale(float screenWidth, float screenHeight, float imageWidth,
    float imageHeight)
{
    const float ratio = screenHeight / screenWidth;
    const float byWidth = screenWidth / imageWidth;
    const float byHeight = screenHeight / imageHeight;
    if (ratio < 1.3333334f)
        return byWidth;
    if (ratio < 1.5555556f)
        return byHeight;
    if (ratio < 1.7777778f)
        return byWidth;
    return byHeight;
}

// The element comes back autoreleased, so a caller that wants to keep it must have it retained,
// for example by adding it to a parent.
StaticInterstitialElement* StaticInterstitialElement::create()
{
    auto* element = new StaticInterstitialElement();
    element->autorelease();
    return element;
}

// A null banner is accepted: the picture and the caption button are left out and the close button
// remains.
StaticInterstitialElement* StaticInterstitialElement::init(const std::shared_ptr<NX3::Bms::BannerData>& shownBanner)
{
    if (!BaseElement::init())
        return nullptr;
    const Vector design = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_DESIGN);
    setSize(design.x, design.y);
    setAnchorAndParentAnchor(CENTER);
    banner = shownBanner;
    // Alpha 0 and scale 0 match the first key frames of the show timeline, so the view does not
    // flash at full size before it starts.
    color = RGBAColor {1, 1, 1, 0};
    setScale(0.0f);
    setFlag(FLAG_TOUCHABLE, false);

    Timeline* showing = scaleAndFade(0, 1, 0, 1);
    showing->onFinished = [this](Timeline*) { setFlag(FLAG_TOUCHABLE, true); };
    addTimelineWithIndex(showing, TIMELINE_SHOW);
    Timeline* hiding = scaleAndFade(1, 0, 1, 0);
    hiding->onFinished = [this](Timeline*) { hideFinished(); };
    addTimelineWithIndex(hiding, TIMELINE_HIDE);

    createBackground();
    createActionButton();
    createCloseButton();
    playTimeline(TIMELINE_SHOW);
    return this;
}

void StaticInterstitialElement::createBackground()
{
    Image* picture = banner ? bannerPicture(*banner) : nullptr;
    // Without a picture there is no tap area either, but the caption button can still report a
    // press.
    if (!picture)
        return;
    picture->setAnchorAndParentAnchor(CENTER);
    ScreenSizeMgr::attachElement(picture, CENTER, ScreenSizeMgr::ANCHOR_SCREEN);
    const Vector screen = ScreenSizeMgr::getAnchorSize(ScreenSizeMgr::ANCHOR_SCREEN);
    picture->setScale(backgroundScale(screen.x, screen.y, picture->width, picture->height));

    // the whole picture is a button with nothing drawn
    BaseElement* face = BaseElement::createWithSize(picture->width, picture->height);
    // The button takes two faces; an empty element and its copy give it the picture's size with
    // nothing visible. As a child of the picture it scales along with it.
    Button* tapArea = Button::createWithElements(face, face->copy(true, true, false), -1);
    tapArea->setAnchorAndParentAnchor(CENTER);
    onClick(tapArea, [this] { pressed(); });
    picture->addChild(tapArea);

    background = picture;
    addChild(picture);
}

void StaticInterstitialElement::createActionButton()
{
    const std::string locale = currentLocale();
    const std::string caption = banner ? banner->text(locale) : std::string();
    // A caption that is not empty implies a banner, so the second test can dereference it.
    if (caption.empty() || banner->isTextHidden(locale))
        return;
    AnimatedButtonEx* button = createCaptionButtonAlt(ZString::createWithStdString(caption), -1, nullptr);
    button->setAnchorAndParentAnchor(BOTTOM | HCENTER);
    button->setPosition(0.0f, -0.5f * button->height);
    onClick(button, [this] { pressed(); });
    ScreenSizeMgr::attachElement(button, BOTTOM | HCENTER, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    addChild(button);
}

void StaticInterstitialElement::createCloseButton()
{
    AnimatedButtonEx* button = createPopupCloseButton(-1, nullptr);
    button->setAnchorAndParentAnchor(TOP | RIGHT);
    button->touchAreaIncreaseLeft = kCloseTouchMargin;
    button->touchAreaIncreaseRight = kCloseTouchMargin;
    button->touchAreaIncreaseTop = kCloseTouchMargin;
    button->touchAreaIncreaseBottom = kCloseTouchMargin;
    onClick(button, [this] { close(); });
    ScreenSizeMgr::attachElement(button, TOP | RIGHT, ScreenSizeMgr::ANCHOR_SAFE_AREA);
    addChild(button);
}

void StaticInterstitialElement::pressed()
{
    if (onPressed)
        onPressed();
}

void StaticInterstitialElement::close()
{
    // A second close request while hiding is ignored, otherwise the animation would start over and
    // `onClosed` would be delayed.
    if (isTimelinePlaying(TIMELINE_HIDE))
        return;
    // The key can close the view while it is still appearing, so the show timeline is stopped
    // before the hide timeline takes over the same properties.
    stopActiveTimelines();
    playTimeline(TIMELINE_HIDE);
}

void StaticInterstitialElement::hideFinished()
{
    setFlag(FLAG_TOUCHABLE, false);
    // Called before the element is marked for removal, so the callback still finds it in place.
    if (onClosed)
        onClosed();
    markedForRemoval = true;
}

// Key 0 closes the view even during the show animation, when touches are off. The result is true
// for other keys too, although they do nothing here.
bool StaticInterstitialElement::onKeyDown(int32_t key)
{
    if (key == 0)
        close();
    return true;
}

} // namespace mok2::bms
