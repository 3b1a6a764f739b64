/*
 * Runs a cartoon offer on the map, from the press through the question to the reward. The question
 * fixes the promised coins in `pendingCoins`, the answer goes to the delegate, and `grantReward`
 * pays that sum. Progress is stored as bits under a key made from the cartoon number, so nodes
 * with the same number share it.
 */
#include "game/map/CartoonNode.h"

#include "game/map/MapValues.h"
#include "game/shell/CoinsWallet.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/Popup.h"

#include <map>

namespace {

// "map_cartoon"
constexpr int32_t kCartoonGainReason = 5;

// The episodes on the video service, by the node's "type".
const std::map<std::string, std::string>& episodes()
{
    static const std::map<std::string, std::string> table = {
        {"type_1", "rpCandyEp01"}, {"type_2", "rpCandyEp02"}, {"type_3", "rpCandyEp03"}, {"type_4", "rpCandyEp04"},
        {"type_5", "rpCandyEp05"}, {"type_6", "rpCandyEp06"}, {"type_7", "rpCandyEp07"},
    };
    return table;
}

} // namespace

std::string CartoonNode::rewardedKey(int32_t number)
{
    return "PREFS_PLAYER_REWARDED__" + std::to_string(number);
}

void CartoonNode::initWithXML(XMLNode* element)
{
    static ZString* const kType = ZString::newWithUtf8("type");
    static ZString* const kHalvoId = ZString::newWithUtf8("halvo_id");
    GraphNode::initWithXML(element);
    // read as text straight from the element, without a string object for each
    const int64_t written = ZString::longLongValueOfUtf8(numberFromId());
    // A negative or too large number becomes 0, and the node then uses the stored state of cartoon
    // 0.
    number = written >= 0 && written <= kMaxMapCartoonNumber ? static_cast<int32_t>(written) : 0;
    if (number != written)
        NX3::log(NX3::LogLevel::Warning, "MapStructure", "cartoon id '%1' names a number outside 0 to %2; read as 0", getId(),
            kMaxMapCartoonNumber);
    if (element->hasAttribute(kType)) {
        hasType = true;
        cartoonType = element->getUtf8Attribute(kType, "");
        const auto episode = episodes().find(cartoonType);
        videoId = episode == episodes().end() ? std::string() : episode->second;
    }
    if (element->hasAttribute(kHalvoId))
        halvoId = element->getUtf8Attribute(kHalvoId, "");
}

int32_t CartoonNode::getBits() const
{
    return readState(stateKey(), 0);
}

void CartoonNode::setBit(int32_t bit, bool flag)
{
    // Reads the stored bits first so the others survive: setting 4 on 1 stores 5, clearing 1 from
    // 5 stores 4.
    writeState(stateKey(), flag ? getBits() | bit : getBits() & ~bit, false);
}

void CartoonNode::resetState()
{
    removeState(stateKey());
}

void CartoonNode::onPressed()
{
    if (!delegate || !delegate->canInteract(this))
        return;
    // Checked before the reward, so a replay needs the connection as well.
    if (!ZNative::isInternetReachable()) {
        if (showOfflineMessage)
            showOfflineMessage();
        return;
    }
    Preferences* preferences = Preferences::instance;
    // The preference decides here, not the `Rewarded` bit, so a cartoon still replays after
    // `resetState`. Without preferences it counts as not rewarded.
    const bool rewarded = preferences && preferences->getBooleanForKey(ZString::createWithStdString(rewardedKey(number)), false);
    if (rewarded)
        delegate->onCartoonReplayRequested(this);
    else
        showQuestion();
}

void CartoonNode::offerCartoon()
{
    setOffered(true);
    showQuestion();
}

void CartoonNode::showQuestion()
{
    pendingCoins = configuredCoins ? configuredCoins() : kDefaultCoins;
    questionPopup = showQuestionPopup ? showQuestionPopup(this, pendingCoins) : nullptr;
    if (questionPopup)
        questionPopup->setName(ZString::createWithUtf8("CartoonQuestionPopup"));
    if (delegate)
        delegate->onCartoonQuestionShown(this);
}

void CartoonNode::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    // Both popups report here. A button of the reward popup only hides it; any other popup's
    // button is read as the answer to the question.
    if (!popup || popup != rewardPopup) {
        if (delegate && buttonId == Watch)
            delegate->onCartoonWatchRequested(this);
        else if (delegate && buttonId == Decline)
            delegate->onCartoonQuestionClosed(this);
    }
    if (popup)
        popup->hide();
}

void CartoonNode::popupDismissed(Popup* popup)
{
    if (popup && popup == rewardPopup && delegate)
        delegate->onCartoonRewardClosed(this);
    // Both pointers are dropped whichever popup closed, after the comparison above has used
    // `rewardPopup`.
    questionPopup = nullptr;
    rewardPopup = nullptr;
}

void CartoonNode::grantReward()
{
    rewardPopup = showRewardPopup ? showRewardPopup(this, pendingCoins) : nullptr;
    // The coins are paid even when no reward popup is installed.
    if (pendingCoins > 0)
        addCoins(pendingCoins, kCartoonGainReason, kFreeCoins);
    if (delegate)
        delegate->onCartoonRewardGranted(this);
    // Zeroed after the delegate call, which can still read the sum; another call without a new
    // question pays nothing.
    pendingCoins = 0;
    setBit(Rewarded, true);
}
