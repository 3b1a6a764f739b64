/*
 * Draws the loading picture and decides when it may give way to the next screen. init builds the
 * lasting background and caption, while reset picks a character and rebuilds the animated part for
 * each showing. setProgress fills the picture and at 100 starts a short countdown in update, which
 * plays the closing clip; the clip's end arrives in timelineFinished and sets finished. The loaded
 * flag and closingTimer carry this state from call to call, and reset puts both back.
 */
#include "game/app/LoadingView.h"

#include "game/level/CharacterIntroPopup.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/CroppedImage.h"
#include "game/shell/MenuStrings.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <vector>

namespace {

constexpr int32_t kLoadingViewFillScreen = 0x312;
constexpr int32_t kLoadingViewScaleToScreen = 0x3012;
constexpr int32_t kCaptionQuad = 18;
constexpr float kClosingDelay = 0.5f;

// Frame and fill are quads of the loading image, character is a quad of the character intro image,
// and scale fits that character into the frame.
struct Picture {
    int32_t frame = 0;
    int32_t fill = 0;
    int32_t character = 0;
    float scale = 0.0f;
};

// Indexed by picture number, the same number choosePicture takes from the met characters, so the
// order of the rows matters.
constexpr Picture kPictures[LoadingView::kPictureCount] = {
    {40, 42, 10, 0.57f}, {28, 30, 6, 0.63f}, {31, 33, 7, 0.61f}, {25, 27, 5, 0.61f},
    {37, 39, 9, 0.56f},  {34, 36, 8, 0.69f}, {22, 24, 11, 0.61f}, {19, 21, 3, 0.60f},
};

ResourceId loadingQuad(int32_t part)
{
    return ResourceId(IMG_LOADING, part);
}

/// The part shows from now on: parts outside the animation's first clip start hidden.
void addToPart(FlashAnimation* animation, const char* part, BaseElement* element)
{
    // An animation without a part of this name leaves the element out.
    if (BaseElement* holder = animation->getChildWithName(ZString::createWithUtf8(part))) {
        holder->visible = true;
        holder->addChild(element);
    }
}

Image* centredImage(ResourceId quad)
{
    Image* image = Image::createWithQuad(quad);
    image->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return image;
}

} // namespace

LoadingView* LoadingView::create()
{
    auto* view = new LoadingView();
    view->init();
    view->autorelease();
    return view;
}

LoadingView* LoadingView::init()
{
    BaseElement::init();
    RectangleElement* sky = RectangleElement::create();
    sky->filled = 1;
    sky->rectColor = RGBAColor{0.0f, 0.7294f, 0.9686f, 1.0f};
    sky->setAnchors(CENTER, CENTER);
    addChild(sky);
    ScreenSizeMgr::attachElement(sky, kLoadingViewFillScreen, 0);
    if (BaseElement* backdrop = FlashAnimation::createCopyOfResource(FL_LOADING, true)) {
        backdrop->setAnchors(CENTER, CENTER);
        addChild(backdrop);
    }
    Image* vignette = Image::createWithQuad(ResourceId(IMG_VIGNETTE, 0));
    vignette->color = RGBAColor{0.0431f, 0.5686f, 0.8275f, 1.0f};
    vignette->setAnchors(CENTER, CENTER);
    addChild(vignette);
    ScreenSizeMgr::attachElement(vignette, kLoadingViewScaleToScreen, 0);
    if (Text* text = Text::createWithFontAndString(FNT_BIG_FONT, menuString(33))) {
        // navy: white read at 2.5:1 on the sky
        text->color = RGBAColor{12.0f / 255.0f, 40.0f / 255.0f, 80.0f / 255.0f, 1.0f};
        text->setAnchors(CENTER, LEFT | TOP);
        const Vector centre = Image::getRelativeQuadCenter(loadingQuad(0), loadingQuad(kCaptionQuad));
        text->setPosition(centre.x, centre.y);
        addChild(text);
    }
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    return this;
}

void LoadingView::dealloc()
{
    // The animation may outlive this view if something else retains it, so it must not keep a
    // pointer to it.
    if (animation)
        animation->setTimelinesDelegate(nullptr);
    BaseElement::dealloc();
}

// Any setting but kCyclePictures is returned as it is. Otherwise the candidate after the last
// shown one is taken, wrapping at the end: with 2, 5 and 7 met, 5 leads to 7 and 7 leads to 2. A
// last picture that is not among them gives the first candidate, and an empty list gives picture
// 0.
int32_t LoadingView::choosePicture(const std::vector<int32_t>& candidates, int32_t setting, int32_t shownLast)
{
    if (setting != kCyclePictures)
        return setting;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (candidates[i] == shownLast)
            return candidates[(i + 1) % candidates.size()];
    return candidates.empty() ? 0 : candidates.front();
}

void LoadingView::reset()
{
    shownLast = choosePicture(CharacterIntroPopup::getShownCharacters(), pictureSetting, shownLast);
    buildPicture(shownLast);
    loaded = false;
    finished = false;
    closingTimer = -1.0f;
}

void LoadingView::buildPicture(int32_t picture)
{
    // A number outside the table leaves the present picture as it is.
    if (picture < 0 || picture >= kPictureCount)
        return;
    if (animation) {
        // Detached first, so that removing the old animation cannot report an end to this view.
        // progressPicture sits inside that animation and is dropped along with it.
        animation->setTimelinesDelegate(nullptr);
        removeChild(animation);
        animation = nullptr;
        progressPicture = nullptr;
    }
    const Picture& p = kPictures[picture];
    Image* frame = centredImage(loadingQuad(p.frame));
    progressPicture = CroppedImage::createWithQuad(loadingQuad(p.fill));
    progressPicture->setAnchors(CENTER, CENTER);
    Image* character = centredImage(ResourceId(IMG_CHARACTER_INTRO, p.character));
    character->setScale(p.scale, p.scale);
    // The flash uses the same quad as the frame, so the two outlines match.
    Image* flash = centredImage(loadingQuad(p.frame));
    animation = createAnimationParts(FL_LOADING, {1});
    if (!animation)
        return;
    addToPart(animation, "_jump_back", frame);
    addToPart(animation, "_jump_back", progressPicture);
    addToPart(animation, "_jump", character);
    addToPart(animation, "_flash", flash);
    animation->stopActiveTimelines();
    // Playing clip 1 and stopping it at once readies the closing clip without letting it run. The
    // delegate is set only afterwards, since an end reported here would finish the view before
    // anything is loaded.
    animation->playTimeline(1);
    animation->stopTimeline(1);
    animation->setTimelinesDelegate(this);
    animation->setAnchors(CENTER, LEFT | TOP);
    Image::setElementPositionWithRelativeQuadCenter(animation, loadingQuad(0), loadingQuad(p.fill));
    addChild(animation);
}

void LoadingView::setProgress(float percent)
{
    // Once 100 has been seen, later values are ignored until reset, so the countdown cannot be
    // started again.
    if (loaded)
        return;
    if (progressPicture)
        progressPicture->fraction = percent / 100.0f;
    // Needs exactly 100: a value of 99.9 fills the picture to 0.999 but does not start the
    // closing.
    if (percent == 100.0f) {
        closingTimer = kClosingDelay;
        loaded = true;
    }
}

void LoadingView::update(float delta)
{
    BaseElement::update(delta);
    // A timer of -1 means no countdown is running, either before 100 or after the closing has
    // begun.
    if (!loaded || closingTimer == -1.0f)
        return;
    // With steps of 0.2 s the timer goes 0.5, 0.3, 0.1 and then below zero, so the closing starts
    // on the third update.
    closingTimer -= delta;
    if (closingTimer > 0.0f)
        return;
    closingTimer = -1.0f;
    if (progressPicture)
        progressPicture->visible = false;
    // The end of this clip sets finished. Without an animation no such call would come and the
    // loading screen would stay up for good, so the flag is set directly.
    if (animation)
        animation->playTimeline(1);
    else
        finished = true;
    if (SoundMgr* sounds = SoundMgr::instance())
        sounds->play(SND_LOADING_FINISHED);
}

// Takes the end of any timeline as the closing's end, which holds because the delegate is attached
// only after the clip has been readied.
void LoadingView::timelineFinished(Timeline*)
{
    finished = true;
}
