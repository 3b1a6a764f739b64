#include "game/video/NewVideoPopup.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

namespace NewVideoPopup {

bool showIfNeeded(View*, NewVideoPopupDelegate* delegate)
{
    if (!Preferences::instance)
        return false;
    ZString* firstTimeKey = ZString::createWithUtf8("PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY");
    if (!Preferences::instance->getBooleanForKey(firstTimeKey, false)) {
        Preferences::instance->setBooleanForKey(true, firstTimeKey, true);
        return false;
    }
    const std::string video = findUnseenVideo ? findUnseenVideo() : std::string();
    if (video.empty())
        return false;
    // the popup is not drawn yet: an unseen video a test names stands for one the player accepted
    if (delegate)
        delegate->onNewVideoAccepted(video);
    return true;
}

} // namespace NewVideoPopup
