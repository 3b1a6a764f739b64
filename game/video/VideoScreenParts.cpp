/*
 * Shared building steps for video screens: an episode container under the top cut, a back key, a
 * back button and small reads from the preferences. The artwork quads give containerTop, and
 * createScreenContainer uses that one value both to place the container and to shorten it. The
 * pending link is read and cleared by separate calls, so a caller that has dealt with it must
 * clear it itself.
 */
#include "game/video/VideoScreenParts.h"

#include "game/shell/Mok2Preferences.h"
#include "game/video/EpisodeContainer.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/View.h"

namespace {

constexpr float kVideoScreenContainerWidth = 640.0f;

Mok2Preferences* videoScreenPreferences()
{
    // Null when there is no preferences object or it is of another class, so callers test the
    // result first.
    return dynamic_cast<Mok2Preferences*>(Preferences::instance);
}

} // namespace

namespace VideoScreenParts {

float containerTop()
{
    constexpr int8_t kTopCentre = BaseElement::TOP | BaseElement::HCENTER;
    return Image::getRelativeQuadOffsetAligned(IMG_YOUTUBE_PLAYER_M_screen, kTopCentre, IMG_YOUTUBE_PLAYER_cut_top, kTopCentre).y;
}

EpisodeContainer* createScreenContainer(EpisodeContainerDelegate* delegate)
{
    const float top = containerTop();
    // Taken as a difference because the top edge need not be at 0: edges at -40 and 520 give 560,
    // and a top of 100 leaves 460 for the container.
    const float screenHeight = ScreenSizeMgr::getScreenBottomLeft().y - ScreenSizeMgr::getScreenTopLeft().y;
    EpisodeContainer* container = EpisodeContainer::create(delegate, kVideoScreenContainerWidth, screenHeight - top);
    if (!container)
        return nullptr;
    container->x = 0.0f;
    container->y = top - ScreenSizeMgr::getScreenTopLeft().y;
    return container;
}

void addBackKey(View* screen, const std::function<void()>& onBack)
{
    if (screen->keyHandlers.find(kBackKey) != screen->keyHandlers.end())
        return;
    // The handler keeps its own copy of onBack, so the caller's function object may be gone by the
    // time the key is pressed.
    screen->setKeyHandler(kBackKey, [onBack]() {
        onBack();
        return true;
    });
}

BaseElement* createBackButton(View* screen)
{
    return createCornerButton(kBackButton, dynamic_cast<ButtonDelegate*>(screen), IMG_MENU_BUTTON_ROUND_back, true);
}

std::string pendingVideoLink()
{
    Mok2Preferences* preferences = videoScreenPreferences();
    if (!preferences || !preferences->hasVideoLinkPopup())
        return {};
    return preferences->takeVideoLinkPopup(false)->getUtf8String();
}

void clearPendingVideoLink()
{
    if (Mok2Preferences* preferences = videoScreenPreferences())
        preferences->clearVideoLinkPopup();
}

std::string currentLanguage()
{
    ZString* stored = Preferences::instance ? Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr) : nullptr;
    return stored ? stored->getUtf8String() : std::string();
}

} // namespace VideoScreenParts
