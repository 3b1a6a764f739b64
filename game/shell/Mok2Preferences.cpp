/*
 * Brings the saved preferences to the current format at start-up and then serves small accessors
 * over them. init chooses by the stored format version: defaults for an empty store, upgrade steps
 * for a known version, or the data left alone. Both writing paths store the current version and
 * end with a save. The accessors for the push token, the video link and the ad-popup counter pass
 * false as the last argument and so leave saving to a later flush.
 */
#include "game/shell/Mok2Preferences.h"

#include "game/shell/BuildSwitches.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include <cstdlib>

namespace {

constexpr char kMok2PreferencesTag[] = "Preferences";

void removeCachedFile(const char* name)
{
    // a missing file is not an error
    if (ZString* path = ZNative::getCachesPath(ZString::createWithUtf8(name)))
        ZNative::removeFile(path);
}

void cancelAllLocalNotifications()
{
    // The list gives ids as text while the cancel call takes a number, so each id is parsed; text
    // without leading digits becomes 0.
    for (const ZNative::LocalNotification& notification : ZNative::getScheduledLocalNotifications())
        ZNative::cancelLocalNotification(std::atoi(notification.id.c_str()));
}

} // namespace

Mok2Preferences* Mok2Preferences::init()
{
    // before the base init, whose launch count is the first save
    keepNewerFormatUntouched();
    Preferences::init();
    if (!hasKey(PREFS_FORMAT_VERSION)) {
        // Stays true for this whole run. The next launch finds a format version, goes through
        // upgradeFrom and turns it off there.
        setBooleanForKey(true, PREFS_IS_FIRST_LAUNCH, false);
        writeFirstLaunchDefaults();
    } else {
        const int32_t version = getIntForKey(PREFS_FORMAT_VERSION, -1);
        // The current version goes through upgradeFrom as well: with 9 every versioned step is
        // skipped, and what remains is rewriting the version, clearing the first-launch flag and
        // saving.
        if (version >= 1 && version <= kFormatVersion) {
            upgradeFrom(version);
        } else {
            // a damaged value: rewriting defaults would lose the player's progress
            NX3::log(NX3::LogLevel::Warning, kMok2PreferencesTag, "Unknown preferences format version %1; saved data kept as it is",
                version);
        }
    }
    // Registered last, so that a token arriving through onPushToken is stored after the defaults
    // or the upgrade are done.
    ZNative::setPushesDelegate(this);
    return this;
}

void Mok2Preferences::keepNewerFormatUntouched()
{
    // Read straight from the store, because the base init has not run yet. The comparison is made
    // in 64 bits: a stored 4294967298 narrowed to 32 bits would become 2 and pass for an old
    // format.
    const NX3::PropertyValue stored = store().get(PREFS_FORMAT_VERSION->getUtf8String());
    // A missing or non-numeric value also returns here and is left for init to sort out.
    if (!stored.isNumber() || stored.int64Value() <= kFormatVersion)
        return;
    NX3::log(NX3::LogLevel::Warning, kMok2PreferencesTag,
             "Preferences format version %1 is newer than this build's %2; playing from defaults and leaving the saved file as it is",
             stored.int64Value(), kFormatVersion);
    store().keepFileUntouched();
}

void Mok2Preferences::dealloc()
{
    // The delegate is cleared before the base tears the object down, so that no push callback
    // reaches a dead object.
    ZNative::setPushesDelegate(nullptr);
    Preferences::dealloc();
}

// Applies the steps in ascending order, each tested against the version the data started from, so
// old data passes through all later steps in one run. Version 5 in an edition with ads, for
// example, skips the first three blocks, removes the map cache file, resets the friends count,
// removes the store cache file and ends at 9. A new step needs a higher kFormatVersion, or data
// already at 9 will never get it.
void Mok2Preferences::upgradeFrom(int32_t version)
{
    const bool adsFree = isAdsFreeBuild();
    if (version == 1) {
        cancelAllLocalNotifications();
        for (int32_t pack = 0; pack < kPackCount; ++pack) {
            // Packs with 20 or more of these medals get secret-level status 2; the others keep the
            // status they have.
            if (countMode2MedalsInPack(pack) >= 20)
                setSecretLevelStatus(pack, 2);
        }
    }
    if (version <= 2 && !adsFree)
        removeCachedFile("!_MapSelectController.xml");
    if (version <= 4 && !adsFree) {
        PurchaseHelper::reapplySelectedHat();
        EnergyHelper::clampEnergy();
    }
    // Data from version 1 or 2 has already lost this file in the step above; the second removal
    // then finds nothing, which removeCachedFile accepts.
    if (version <= 6 && !adsFree)
        removeCachedFile("!_MapSelectController.xml");
    // The same -1 that a first launch writes, so upgraded and new data start alike.
    if (version <= 7)
        setIntForKey(-1, PREFS_FACEBOOK_FRIENDS_COUNT, false);
    if (version <= 8 && !adsFree)
        removeCachedFile("store.xml");
    // Written after the steps: an upgrade cut short before this point still carries its old number
    // and runs again at the next launch.
    setIntForKey(kFormatVersion, PREFS_FORMAT_VERSION, false);
    setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
    savePreferences();
}

void Mok2Preferences::writeFirstLaunchDefaults()
{
    // The debug keys are written only when debugging is enabled; otherwise they stay absent from
    // the store.
    if (isDebugEnabled()) {
        setBooleanForKey(false, SHAPES_ON, false);
        setBooleanForKey(false, DRAG_EVERYTHING_ON, false);
        setBooleanForKey(false, START_IN_GAME_ON, false);
        setBooleanForKey(false, USE_LOCAL_LEVELS, false);
        setBooleanForKey(false, LOW_RENDERING, false);
        setBooleanForKey(false, STRATOSHPERE_RENDER, false);
        setBooleanForKey(true, FETCH_STORE, false);
        setBooleanForKey(false, DEBUG_INFORMATION, false);
        setBooleanForKey(true, DEV_PREFS_USE_LW_REPLAYS, false);
    }
    // The presence of this key is what init tests, so writing it keeps the defaults from being
    // applied again over the player's progress at the next launch.
    setIntForKey(kFormatVersion, PREFS_FORMAT_VERSION, false);
    setBooleanForKey(true, PREFS_PLAY_INTRO, false);
    setIntForKey(0, PREFS_GAME_MUSIC, false);
    setIntForKey(3, PREFS_STORE_LAST_POWERUP_PRODUCT, false);
    setIntForKey(7, PREFS_STORE_LAST_CUSTOMIZATION_PRODUCT, false);
    setIntForKey(SoundMgr::defaultState(), ZString::createWithUtf8("AUDIO_STATE"), false);
    setBooleanForKey(false, PREFS_HINTS_GIFT_PASSED, false);
    setIntForKey(0, PREFS_LOSE_SEQUENCE_COUNTER, false);
    setBooleanForKey(false, PREFS_PUSH_SERVER_REGISTRATION_REQUESTED, false);
    setBooleanForKey(false, PREFS_POWERUPS_USED, false);
    setIntForKey(-1, PREFS_MAX_EPISODE_INDEX, false);
    setBooleanForKey(false, PREFS_FTP_2ND_3RD_MEDALS_INTRODUCED, false);
    setIntForKey(-1, PREFS_FACEBOOK_FRIENDS_COUNT, false);
    setBooleanForKey(false, PREFS_SPIN_TO_WIN_SPIN_OPENED, true);
    // One starting item of each kind is put in the Selected state, so the player begins with a
    // complete set.
    for (const char* item : {"hat1", "candyskin1", "fingertrace1", "itemset1"})
        PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Selected, false);
    setLevelUnlocked(0, 0, true);
    setIntForKey(0, PREFS_LAST_WATCHED_PACK_ON_PAGE_SELECT, false);
    resetSecretLevels();
    // the run's clock: a headless run with a set clock keeps the same first day (and analytics cohort) every time
    setDoubleForKey(NX3::systemSeconds(), PREFS_FIRST_LAUNCH_DATE, false);
    setIntForKey(0, PREFS_PLAYED_DAYS, false);
    EnergyHelper::resetEnergy(true);
    savePreferences();
}

void Mok2Preferences::setPushToken(ZString* token)
{
    // A null token leaves the one stored earlier in place.
    if (token)
        setStringForKey(token, PREFS_PUSH_TOKEN, false);
}

ZString* Mok2Preferences::getPushToken()
{
    return getStringForKey(PREFS_PUSH_TOKEN, nullptr);
}

void Mok2Preferences::setVideoLinkPopup(ZString* link)
{
    setBooleanForKey(true, PREFS_PLAYER_POPUP_LINK_VIDEO_EXIST, false);
    if (link)
        setStringForKey(link, PREFS_PLAYER_POPUP_LINK_VIDEO, false);
}

bool Mok2Preferences::hasVideoLinkPopup()
{
    return getBooleanForKey(PREFS_PLAYER_POPUP_LINK_VIDEO_EXIST, false);
}

// The flag decides whether there is a link to show, and the link text lies under a key of its own.
// Clearing turns off just the flag: the old text stays stored, but this method no longer returns
// it. With the flag on and no text stored, the result is an empty string.
ZString* Mok2Preferences::takeVideoLinkPopup(bool clear)
{
    if (!hasVideoLinkPopup())
        return ZString::createWithUtf8("");
    ZString* link = getStringForKey(PREFS_PLAYER_POPUP_LINK_VIDEO, nullptr);
    if (clear)
        clearVideoLinkPopup();
    return link ? link : ZString::createWithUtf8("");
}

void Mok2Preferences::clearVideoLinkPopup()
{
    setBooleanForKey(false, PREFS_PLAYER_POPUP_LINK_VIDEO_EXIST, false);
}

void Mok2Preferences::incrementDisableAdPopupViews()
{
    setIntForKey((getDisableAdPopupViews() + 1) % 10000, PREFS_DISABLE_AD_POPUP_VIEWS, false);
}

int32_t Mok2Preferences::getDisableAdPopupViews()
{
    return getIntForKey(PREFS_DISABLE_AD_POPUP_VIEWS, 0);
}
