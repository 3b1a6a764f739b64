/*
 * Holds the path shut at a map gate and opens it by medals, countdown, coins or a rewarded video.
 * Whichever way is used, open stores the Opening state, queues the node and passes the unlock on
 * to the nodes behind. The queue then calls process, which stores Open and plays the view's
 * opening if there is one, and finishOpening tells the delegate and releases the queue. State and
 * countdown start live in preferences under keys built from the number, so initWithXML must run
 * before they are read.
 */
#include "game/map/GatesNode.h"

#include "game/map/MapValues.h"

#include "game/map/GatesPopup.h"
#include "game/map/LevelNode.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/widgets/PopupFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialLauncher.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kTag[] = "MapStructure";
constexpr int32_t kConnectionFailureText = 106;

ZString* key(const std::string& text)
{
    return ZString::createWithStdString(text);
}

// The art variant of a "type" text: its number after "_", minus 1; 0 without "_".
int32_t artVariantOf(const std::string& type)
{
    const size_t underscore = type.find('_');
    if (underscore == std::string::npos)
        return 0;
    // "gate_3" gives 2: the text after the first "_" is "3", and variants count from 0.
    return ZString::intValueOfUtf8(std::string_view(type).substr(underscore + 1)) - 1;
}

} // namespace

void GatesNode::initWithXML(XMLNode* element)
{
    // made once: every gate of every load asks for them
    static ZString* const kType = ZString::newWithUtf8("type");
    static ZString* const kMedals = ZString::newWithUtf8("medals");
    static ZString* const kTimeout = ZString::newWithUtf8("timeout");
    static ZString* const kCost = ZString::newWithUtf8("cost");
    // The fields are reset after the base call, so a repeated init keeps nothing from the earlier
    // element.
    GraphNode::initWithXML(element);
    xmlMedals = -1;
    cost = -1;
    timeoutSeconds = kDefaultTimeoutSeconds;
    number = numberFromId();
    // values read as text and numbers straight from the element, without a string object for each
    artVariant = static_cast<int32_t>(
        mapIntegerOf(element, "art variant", artVariantOf(element->getUtf8Attribute(kType, "")), 0, kMaxGateArtVariant));

    if (!element->hasAttribute(kMedals))
        NX3::log(NX3::LogLevel::Warning, kTag, "gate '%1' has no medals: medals cannot open it", getId());
    else
        xmlMedals = static_cast<int32_t>(mapInteger(element, kMedals, -1, -kMaxGateMedals, kMaxGateMedals));

    // A timeout of 90 becomes 5400 seconds; a result of 0 keeps the default of 86400.
    const int64_t minutes = mapInteger(element, kTimeout, 0, 0, kMaxGateMinutes);
    if (minutes > 0)
        timeoutSeconds = static_cast<int32_t>(minutes * 60);
    cost = static_cast<int32_t>(mapInteger(element, kCost, -1, -1, kMaxGateCost));

    // An opening interrupted before it completed is settled without animation. This needs the
    // number set above, as the state key contains it.
    if (getState() == Opening)
        setState(Open);
}

int32_t GatesNode::getRequiredMedals() const
{
    return configuredMedals ? configuredMedals(number, xmlMedals) : xmlMedals;
}

int32_t GatesNode::getState() const
{
    return readState(stateKey(), Closed);
}

void GatesNode::setState(int32_t state)
{
    writeState(stateKey(), state, false);
}

bool GatesNode::isPreviousLevelCompleted()
{
    // Walks up the parents to the nearest level and keeps it for later calls. With no level above,
    // the answer is false.
    if (!previousLevel) {
        for (GraphNode* above = getParent(); above && !previousLevel; above = above->getParent()) {
            if (above->getType() == Level)
                previousLevel = static_cast<LevelNode*>(above);
        }
    }
    return previousLevel && isLevelCompleted(previousLevel->getPack(), previousLevel->getLevel());
}

int64_t GatesNode::getWaitTime()
{
    // An open gate answers 0 before its stored start is looked at, so it counts as over even if
    // its countdown never began.
    if (getState() == Open)
        return 0;
    Preferences* preferences = Preferences::instance;
    const double start = preferences ? preferences->getDoubleForKey(key(timeoutKey()), 0.0) : 0.0;
    // A stored start of 0.0 means that no countdown has begun.
    if (!isPreviousLevelCompleted() || start == 0.0)
        return -1;
    // With a timeout of 86400, a start at 1000 and the time now 4600, 82800 seconds are left. The
    // fraction is cut off, so half a second left already returns 0, and an overdue countdown is
    // held at 0 to stay apart from -1.
    const double left = timeoutSeconds - (ZNative::getCurrentTime() - start);
    return static_cast<int64_t>(std::max(left, 0.0));
}

bool GatesNode::canOpen(int32_t medals)
{
    const int32_t required = getRequiredMedals();
    // These tests come before the countdown and the medals, so neither can open a gate whose
    // previous level is not completed.
    if (required == -1 || !isPreviousLevelCompleted())
        return false;
    if (getWaitTime() == 0)
        return true;
    return (medals == -1 ? getTotalMedals() : medals) >= required;
}

bool GatesNode::update(int32_t medals)
{
    if (canOpen(medals)) {
        // The countdown takes precedence: a gate that is over its wait reports Timer even when the
        // medals would also do.
        const UnlockMethod method = getWaitTime() == 0 ? Timer : Medal;
        // A gate already opening or open only passes the request on; going through open again
        // would count, queue and report it twice.
        if (getState() != Closed)
            GraphNode::unlock(method);
        else
            unlock(method);
        return true;
    }
    // The start is written only while none is stored, otherwise each update would begin the wait
    // again.
    Preferences* preferences = Preferences::instance;
    if (preferences && getLineKind() == MainLine && getState() == Closed && isPreviousLevelCompleted()
        && preferences->getDoubleForKey(key(timeoutKey()), 0.0) == 0.0)
        preferences->setDoubleForKey(ZNative::getCurrentTime(), key(timeoutKey()), true);
    return false;
}

void GatesNode::unlock(UnlockMethod method)
{
    const int32_t state = getState();
    // When this test fails the request stops here and the nodes behind are not reached.
    if (state != Opening && state != Open && canOpen(-1))
        open(method);
}

bool GatesNode::isNextLevelUnlocked()
{
    return canOpen(-1) && GraphNode::isNextLevelUnlocked();
}

LevelNode* GatesNode::getNextLevelNode()
{
    // A gate that cannot open hides the levels behind it from the search.
    return canOpen(-1) ? GraphNode::getNextLevelNode() : nullptr;
}

void GatesNode::resetState()
{
    // Both keys go, so the gate is closed again and its wait is unstarted until update stores a
    // new start.
    removeState(stateKey());
    removeState(timeoutKey());
}

void GatesNode::open(UnlockMethod method)
{
    incrementPrefsCounter(getLineKind() == MainLine ? GENERAL_GATES_OPENED : ADDITIONAL_GATES_OPENED);
    // The state must be Opening before the node is queued, because process finishes a node in any
    // other state without opening it. Nothing here checks canOpen, which lets a purchase or a
    // video open the gate without enough medals.
    setState(Opening);
    ProcessingQueue::instance()->add(this);
    logGateOpenedEvent(method);
    GraphNode::unlock(method);
}

GatesNode::OpenedEvent GatesNode::openedEvent(UnlockMethod method) const
{
    // The method value is the index, so the order must follow the enum from Money to Progress; a
    // value outside that range gives an empty text.
    static const char* const kMethods[] = {"money", "medal", "timer", "ad", "progress"};
    const bool side = getLineKind() == SideBranch;
    return {getGateNumber(), method >= Money && method <= Progress ? kMethods[method] : "", side ? "side" : "main",
        method == Money ? cost : -1};
}

void GatesNode::logGateOpenedEvent(UnlockMethod method) const
{
    if (applyingCloudData && applyingCloudData())
        return;
    if (reportOpened)
        reportOpened(openedEvent(method));
}

void GatesNode::showConnectionFailure(BaseElement* parent)
{
    if (!parent)
        return;
    ZString* text = TextResources::findString(ResourceId(STR_MENU, kConnectionFailureText));
    Mok2Popup* message = PopupFactory::createMessagePopupRT(text ? text : ZString::createWithUtf8(""), true, false, {});
    if (!message)
        return;
    parent->addChild(message);
    message->playTimeline(0);
}

void GatesNode::watchVideo(Popup* popup)
{
    BaseElement* screen = popup ? popup->parent : nullptr;
    if (!ZNative::isInternetReachable()) {
        // the gate popup stays
        showConnectionFailure(screen);
        return;
    }
    nxad::InterstitialSystem* system = videoSystem ? videoSystem() : nullptr;
    if (!system) {
        NX3::log(NX3::LogLevel::Warning, kTag, "gate '%1': no video system", number);
        showConnectionFailure(screen);
        return;
    }
    // a rewarded video from the map to open a gate
    Events::AdsContext context;
    context.type = 2;
    context.location = 3;
    context.reason = 6;
    context.rewarded = true;
    // The video's callbacks use the popup later, so it is held here and released in the finished
    // callback.
    if (popup)
        popup->retain();
    nxad::InterstitialLauncher launcher(system);
    launcher
        .setOnShown([this](const nxad::events::Shown& shown) {
            // the gate is the reward for watching: a video closed early opens nothing
            if (!shown.completed) {
                NX3::log(NX3::LogLevel::Info, kTag, "gate '%1': the video was closed before its end", number);
                return;
            }
            open(Ad);
            // Opening only queues the node; starting the queue sets it going. The state was
            // written with save off, hence the explicit save after it.
            ProcessingQueue::instance()->start();
            if (Preferences::instance)
                Preferences::instance->savePreferences();
        })
        .setOnFailed([popup](const nxad::events::Failed&) { showConnectionFailure(popup ? popup->parent : nullptr); })
        .setOnFinished([popup](const NX3::Any&) {
            if (!popup)
                return;
            // Hiding comes first because the release may destroy the popup.
            popup->hide();
            popup->release();
        })
        .setPayload(NX3::Any(context));
    adHandle = launcher.show();
}

void GatesNode::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    if (buttonId == WatchVideo) {
        watchVideo(popup);
        return;
    }
    if (buttonId != Buy)
        return;
    if (popup)
        popup->hide();
    // Only a negative cost means no price; a cost of 0 goes on to spendCoins.
    if (cost < 0) {
        NX3::log(NX3::LogLevel::Warning, kTag, "gate '%1' has no price and cannot be bought", number);
        return;
    }
    // When the coins cannot be spent the gate stays closed and the delegate is asked to offer
    // more.
    if (!spendCoins(cost, getLineKind() == MainLine ? 1 : 2)) {
        if (delegate)
            delegate->onGatesBuyCoinsRequested(this);
        return;
    }
    open(Money);
    ProcessingQueue::instance()->start();
    if (Preferences::instance)
        Preferences::instance->savePreferences();
}

void GatesNode::onTouched()
{
    if (delegate && delegate->canInteract(this) && getState() == Closed && isPreviousLevelCompleted())
        showGatesPopupInCurrentView();
}

namespace {

BaseElement* shownScreen()
{
    View* root = WidgetHooks::findRootView();
    return root ? root->getDeepestActiveView() : nullptr;
}

} // namespace

void GatesNode::showGatesPopupInCurrentView()
{
    Mok2Popup* popup = nullptr;
    if (getLineKind() == SideBranch) {
        popup = GatesPopup::createPopup(this);
    } else {
        // The callback looks the popup up by name when the countdown ends instead of keeping a
        // pointer, so a popup that is already gone is simply not found.
        popup = GatesPopup::createPopupWithTimer(this, [] {
            BaseElement* screen = shownScreen();
            BaseElement* shown = screen ? screen->getChildWithName(ZString::createWithUtf8(kPopupName)) : nullptr;
            if (shown)
                shown->hide();
        });
    }
    if (!popup)
        return;
    popup->delegate = this;
    // The timer callback finds the popup by this name, so the two must match.
    popup->setName(ZString::createWithUtf8(kPopupName));
    popup->show();
}

void GatesNode::process(ProcessingQueue* queue)
{
    if (getState() == Opening)
        completeOpening();
    else
        queue->finish(this);
}

void GatesNode::completeOpening()
{
    // Open is stored before the animation, so another process call during it would finish the node
    // and not replay it.
    setState(Open);
    // With a view, the queue stays on this gate until finishOpening is called.
    if (NodeView* shown = getView())
        shown->playOpening();
    else
        finishOpening();
}

void GatesNode::finishOpening()
{
    if (delegate)
        delegate->onGatesOpened(this);
    ProcessingQueue::instance()->finish(this);
}

int32_t GatesNode::getGateNumber() const
{
    // Index 2 gives 3 on the main line and 10003 on a side branch, so the two kinds stay apart
    // while the main line has at most 10000 gates.
    return getIndex() + (getLineKind() == SideBranch ? 10001 : 1);
}
