/*
 * Keeps a rotation position over the banners picked by the base class and decides when one forced
 * banner is due. A new configuration replaces the list but not index, so index has to be wrapped
 * or brought back into range before it is used. For the forced banner, shouldForceShow answers for
 * the session, forcedBanner selects it, and markForceShown silences both until reset.
 */
#include "game/banners/CurtainBannerSystem.h"

#include "game/banners/BaseBanner.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/RangedNumber.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <sstream>
#include <string>

namespace {

} // namespace

CurtainBannerSystem* CurtainBannerSystem::initWithLocation(int32_t location)
{
    if (!initWithId(0, location))
        return nullptr;
    forceShowId = -1;
    forcedBannerId = -1;
    index = 0;
    curtainSessions = 1;
    forcedShown = false;
    return this;
}

// The filter comes first, so a banner it rejects costs no image check.
bool CurtainBannerSystem::isEligible(BaseBanner* banner) const
{
    return banner && (!filter || filter(banner)) && banner->validateImage() != 0;
}

// Checks the image file of every banner the filter passes, on each call.
int32_t CurtainBannerSystem::eligibleCount() const
{
    int32_t eligible = 0;
    for (int32_t i = 0; i < banners->count(); ++i)
        eligible += isEligible(banners->objectAtIndex(i)) ? 1 : 0;
    return eligible;
}

bool CurtainBannerSystem::hasBanners() const
{
    return eligibleCount() > 0;
}

bool CurtainBannerSystem::hasSeveralBanners() const
{
    return eligibleCount() > 1;
}

void CurtainBannerSystem::cacheWithXMLNode(XMLNode* root)
{
    BaseBannerSystem::cacheWithXMLNode(root);
    // Also told for a null root, and before the session period and forced banner are read, so a
    // delegate asking for those here still sees the earlier values.
    if (delegate)
        delegate->onCurtainBannersUpdated(hasSeveralBanners());
    if (!root)
        return;
    constexpr char kSessions[] = "bms_game_parameter_curtain_sessions";
    if (XMLNode* sessions = root->findChild(ZString::createWithCString(kSessions), false)) {
        // a period of sessions: 0 shows the forced banner only in the second session
        curtainSessions = NX3::RangedNumber::fromText(sessions->text ? sessions->text->getUtf8String() : std::string(), 0,
            NX3::RangedNumber::kMaxCount, NX3::LogTags::Ads, kSessions);
    }
    if (XMLNode* forceShow = root->findChild(ZString::createWithCString("forceshow"), false))
        readForceShow(forceShow);
}

// The order of the banners decides which listed id wins, not the order of the list.
void CurtainBannerSystem::readForceShow(XMLNode* forceShow)
{
    std::vector<std::string> pieces;
    std::istringstream list(forceShow->text ? forceShow->text->getUtf8String() : std::string());
    for (std::string piece; std::getline(list, piece, ',');)
        pieces.push_back(piece);
    // With banners 7 and 9 in document order and the list 9,7, banner 7 is forced.
    for (int32_t i = 0; i < banners->count(); ++i) {
        const std::string id = std::to_string(banners->objectAtIndex(i)->id);
        for (const std::string& piece : pieces) {
            if (piece == id) {
                forceShowId = forceShow->getIntAttribute(ZString::createWithCString("id"), 0);
                forcedBannerId = banners->objectAtIndex(i)->id;
                return;
            }
        }
    }
}

BaseBanner* CurtainBannerSystem::currentBanner()
{
    if (index >= banners->count() || index < 0)
        index = 0;
    return banners->count() > 0 ? banners->objectAtIndex(index) : nullptr;
}

void CurtainBannerSystem::step(int32_t direction)
{
    // With fewer than two usable banners the position stays, which also keeps the modulo below
    // from dividing by zero.
    if (!hasSeveralBanners())
        return;
    const int32_t count = banners->count();
    const int32_t start = index;
    do {
        // Adding count keeps the value from going negative: from 0 with direction -1 and 3
        // banners, (0 - 1 + 3) % 3 is 2.
        index = (index + direction + count) % count;
    } while (!isEligible(banners->objectAtIndex(index)) && index != start);
}

void CurtainBannerSystem::next()
{
    step(1);
}

void CurtainBannerSystem::previous()
{
    step(-1);
}

void CurtainBannerSystem::switchToNextWeighted()
{
    const int32_t count = banners->count();
    bool any = false;
    // The loop below ends only on a banner that qualifies, so one must exist; if it is the only
    // one, the loop comes back to it.
    for (int32_t i = 0; i < count && !any; ++i) {
        BaseBanner* banner = banners->objectAtIndex(i);
        any = banner->weight > 0 && isEligible(banner);
    }
    if (!any)
        return;
    do {
        index = (index + 1) % count;
    } while (banners->objectAtIndex(index)->weight <= 0 || !isEligible(banners->objectAtIndex(index)));
}

// Handing the banner out does not use it up: until markForceShown runs, later calls can return it
// again. The session number is left to shouldForceShow.
BaseBanner* CurtainBannerSystem::forcedBanner()
{
    if (forceShowId == -1 || forcedBannerId == -1 || forcedShown)
        return nullptr;
    for (int32_t i = 0; i < banners->count(); ++i) {
        BaseBanner* banner = banners->objectAtIndex(i);
        if (banner->id == forcedBannerId && isEligible(banner)) {
            index = i;
            banner->shown = true;
            return banner;
        }
    }
    return nullptr;
}

bool CurtainBannerSystem::shouldForceShow() const
{
    if (forceShowId == -1 || forcedBannerId == -1 || forcedShown)
        return false;
    const int64_t session = NX::iOSSessionHelper::getSessionNumber();
    const int64_t period = curtainSessions;
    // Period 1 means every session from the second on; the remainder below would be 0 each time
    // and never match.
    if (session >= 2 && period == 1)
        return true;
    // Tests whether (session - 1) modulo period is 1. Period 3 gives sessions 2, 5, 8: for 5 the
    // quotient is 1 and 4 - 3 = 1. Period 0 takes quotient 0, so only session 2 fits.
    const int64_t quotient = period != 0 ? (session - 1) / period : 0;
    return (session - 1) - period * quotient == 1;
}

void CurtainBannerSystem::markForceShown()
{
    if (forceShowId != -1)
        forcedShown = true;
}

void CurtainBannerSystem::setFilter(std::function<bool(BaseBanner*)> newFilter)
{
    filter = std::move(newFilter);
    // The list may have shrunk since index was set, and the check below reads the banner at index.
    if (index < 0 || index >= banners->count())
        index = 0;
    if (banners->count() > 0 && !isEligible(banners->objectAtIndex(index)))
        next();
}
