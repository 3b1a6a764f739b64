/*
 * Plays the part of an ad network from a script, so ad code can run its load, present and dismiss
 * paths with known results. A load request looks up its unit's script and queues an answer, which
 * update counts down and then sends to the ad's delegate; a scripted custom event takes over an
 * interstitial's load and presentation instead. The client holds plain pointers to queued owners,
 * banners and the presented ad, so each ad object removes itself through forget when destroyed.
 */
#include "nxkit/platform/host/DisplayAdClient.h"

#include "nxkit/platform/host/JsonScript.h"

#include <algorithm>

namespace {

const AdError kNoFill {"DisplayAdClient", 1, "No fill"};

/// An answer comes one frame after the request at the earliest.
int frameCount(const Json::Value& entry, const char* key)
{
    // Raises 0 and negative counts to 1, so "fill": 0 answers as early as "fill": 1.
    return std::max(1, static_cast<int>(scriptNumber(entry, key, 1)));
}

} // namespace

// The client is not destroyed at exit, so an ad object that dies late, such as a static one, can
// still call forget.
DisplayAdClient& DisplayAdClient::instance()
{
    static DisplayAdClient* client = new DisplayAdClient();
    return *client;
}

void DisplayAdClient::setUnitScript(const std::string& unit, const DisplayAdUnitScript& script)
{
    scripts[unit] = script;
}

// Requests already queued, registered custom events and the presented ad stay as they are.
void DisplayAdClient::forgetScripts()
{
    scripts.clear();
    lastRequests.clear();
    interstitialsMade = 0;
}

// Text that does not parse changes nothing. Otherwise units named in the text get a new script,
// while units it leaves out keep theirs.
bool DisplayAdClient::setScriptJson(const std::string& text)
{
    Json::Value root;
    if (!parseScriptObject(text, root)) {
        return false;
    }
    for (const std::string& unit : root.getMemberNames()) {
        const Json::Value& entry = root[unit];
        // An entry of the wrong type is skipped without failing the rest.
        if (!entry.isObject()) {
            continue;
        }
        DisplayAdUnitScript script;
        // The first key found decides: an entry with both "fill": 2 and "presentFails": 1 fills
        // after 2 frames. With none of the three keys the script keeps its default kind.
        if (entry.isMember("fill")) {
            script.kind = DisplayAdUnitScript::Fill;
            script.frames = frameCount(entry, "fill");
        } else if (entry.isMember("presentFails")) {
            script.kind = DisplayAdUnitScript::PresentFails;
            script.frames = frameCount(entry, "presentFails");
        } else if (entry.isMember("customEvent")) {
            script.kind = DisplayAdUnitScript::CustomEvent;
            script.customEventClass = scriptText(entry, "customEvent", "");
            script.parameter = scriptText(entry, "parameter", "");
        }
        scripts[unit] = script;
    }
    return true;
}

// Returns a copy, so an ad can go on using it if a delegate or a custom event changes the scripts.
// A unit without a script gets the default one.
DisplayAdUnitScript DisplayAdClient::scriptFor(const std::string& unit) const
{
    const auto it = scripts.find(unit);
    return it == scripts.end() ? DisplayAdUnitScript() : it->second;
}

void DisplayAdClient::registerCustomEvent(const std::string& className, CustomEventFactory factory)
{
    customEvents[className] = std::move(factory);
}

// Null for a class nobody registered; loadRequest then falls back to a queued answer.
std::unique_ptr<DFPCustomEventInterstitial> DisplayAdClient::makeCustomEvent(const std::string& className) const
{
    const auto it = customEvents.find(className);
    return it == customEvents.end() ? nullptr : it->second();
}

// Meant to run once a frame: a request queued with 2 frames is answered in the second call. All
// counts drop before the first answer runs, and addPending sets at least 1, so a request made from
// inside an answer waits for a later call.
void DisplayAdClient::update()
{
    for (Pending& p : pending) {
        --p.frames;
    }
    // one at a time: an answer may destroy another ad object, which forgets itself
    for (;;) {
        // The search starts over after each answer, because an answer may add or remove entries
        // and make an iterator invalid. Among due entries the one queued first goes first.
        const auto due = std::find_if(pending.begin(), pending.end(), [](const Pending& p) { return p.frames <= 0; });
        if (due == pending.end()) {
            return;
        }
        // Moved out and erased before the call, so the function stays alive even if its answer
        // destroys the owner and forget clears the queue.
        const std::function<void()> answer = std::move(due->answer);
        pending.erase(due);
        answer();
    }
}

void DisplayAdClient::closePresented(bool tapped)
{
    if (DFPInterstitial* ad = presented) {
        // Cleared before dismiss, so an ad that the delegate presents from the callback is not
        // wiped afterwards.
        presented = nullptr;
        ad->dismiss(tapped);
    }
}

// Reports the click and leaves the ad presented; closePresented is what takes it down.
void DisplayAdClient::clickPresented()
{
    if (presented)
        presented->click();
}

void DisplayAdClient::addBannerView(DFPBannerView* view)
{
    // Adding a view twice keeps one entry.
    if (std::find(banners.begin(), banners.end(), view) == banners.end())
        banners.push_back(view);
}

void DisplayAdClient::removeBannerView(DFPBannerView* view)
{
    std::erase(banners, view);
}

void DisplayAdClient::addPending(const void* owner, int frames, std::function<void()> answer)
{
    pending.push_back({owner, std::max(frames, 1), std::move(answer)});
}

// Queued answers capture their owner's address, so they have to go before the owner does. The
// owner is an untyped address because interstitials and banners share the queue.
void DisplayAdClient::forget(const void* owner)
{
    std::erase_if(pending, [owner](const Pending& p) { return p.owner == owner; });
    std::erase_if(banners, [owner](const DFPBannerView* view) { return view == owner; });
    if (presented == owner) {
        presented = nullptr;
    }
}

DFPInterstitial::DFPInterstitial(std::string adUnitID)
    : unit(std::move(adUnitID))
{
    ++DisplayAdClient::instance().interstitialsMade;
}

DFPInterstitial::~DFPInterstitial() { DisplayAdClient::instance().forget(this); }

// A custom event answers through the callbacks further down, and nothing is queued for it. If its
// class is not registered, the request is queued like the others, and answer then reports no fill.
void DFPInterstitial::loadRequest(const DFPRequest& value)
{
    request = value;
    DisplayAdClient::instance().lastRequests[unit] = value;
    const DisplayAdUnitScript script = DisplayAdClient::instance().scriptFor(unit);
    if (script.kind == DisplayAdUnitScript::CustomEvent) {
        customEvent = DisplayAdClient::instance().makeCustomEvent(script.customEventClass);
        if (customEvent) {
            // Set before the request, so an event that answers at once already has somewhere to
            // report.
            customEvent->setDelegate(this);
            customEvent->requestInterstitialAdWithParameter(script.parameter, "", request);
            return;
        }
    }
    presentFails = script.kind == DisplayAdUnitScript::PresentFails;
    // no fill answers in a frame too: never inside the caller's request
    DisplayAdClient::instance().addPending(
        this, script.kind == DisplayAdUnitScript::NoFill ? 1 : script.frames, [this] { answer(); });
}

// Looks the kind up again, so a script changed while the request waited decides between received
// and failed. An ad whose presentation will fail still loads normally.
void DFPInterstitial::answer()
{
    const DisplayAdUnitScript::Kind kind = DisplayAdClient::instance().scriptFor(unit).kind;
    if (kind == DisplayAdUnitScript::Fill || kind == DisplayAdUnitScript::PresentFails) {
        // Set before the delegate hears of it, so the delegate may present the ad from inside the
        // callback.
        ready = true;
        if (delegate != nullptr) {
            delegate->interstitialDidReceiveAd(this);
        }
    } else if (delegate != nullptr) {
        delegate->interstitialDidFailToReceiveAdWithError(this, kNoFill);
    }
}

void DFPInterstitial::presentFromRootViewController(const std::shared_ptr<void>& viewController)
{
    if (!ready) {
        if (delegate != nullptr) {
            delegate->interstitialDidFailToPresentScreen(this);
        }
        return;
    }
    // One load allows one presentation, even a failing one; presenting again without a new load
    // reports a failure.
    ready = false;
    // The custom event shows its own screen, so the ad is not recorded as presented and
    // closePresented does not reach it.
    if (customEvent) {
        customEvent->presentFromRootViewController(viewController);
        return;
    }
    if (presentFails) {
        if (delegate != nullptr) {
            delegate->interstitialDidFailToPresentScreen(this);
        }
        return;
    }
    // Recorded before the delegate is told, so a delegate that closes the ad at once finds it.
    DisplayAdClient::instance().setPresented(this);
    if (delegate != nullptr) {
        delegate->interstitialWillPresentScreen(this);
    }
}

// A tap that also closes the ad reports leaving the application first, then the dismissal.
void DFPInterstitial::dismiss(bool tapped)
{
    if (delegate == nullptr) {
        return;
    }
    if (tapped) {
        delegate->interstitialWillLeaveApplication(this);
    }
    delegate->interstitialDidDismissScreen(this);
}

void DFPInterstitial::click()
{
    if (delegate != nullptr) {
        delegate->interstitialWillLeaveApplication(this);
    }
}

// From here on the custom event's callbacks are passed on as this ad's own, so the delegate sees
// the same calls whichever side supplied the ad.
void DFPInterstitial::customEventInterstitialDidReceiveAd(DFPCustomEventInterstitial*)
{
    ready = true;
    if (delegate != nullptr) {
        delegate->interstitialDidReceiveAd(this);
    }
}

void DFPInterstitial::customEventInterstitialDidFailAd(DFPCustomEventInterstitial*, const AdError& error)
{
    if (delegate != nullptr) {
        delegate->interstitialDidFailToReceiveAdWithError(this, error);
    }
}

void DFPInterstitial::customEventInterstitialWillPresent(DFPCustomEventInterstitial*)
{
    if (delegate != nullptr) {
        delegate->interstitialWillPresentScreen(this);
    }
}

// Not passed on: the delegate learns of a tap when the event reports leaving the application.
void DFPInterstitial::customEventInterstitialWasClicked(DFPCustomEventInterstitial*) { }

void DFPInterstitial::customEventInterstitialWillLeaveApplication(DFPCustomEventInterstitial*)
{
    if (delegate != nullptr) {
        delegate->interstitialWillLeaveApplication(this);
    }
}

// Not passed on either; the delegate is told once the dismissal is complete.
void DFPInterstitial::customEventInterstitialWillDismiss(DFPCustomEventInterstitial*) { }

void DFPInterstitial::customEventInterstitialDidDismiss(DFPCustomEventInterstitial*)
{
    if (delegate != nullptr) {
        delegate->interstitialDidDismissScreen(this);
    }
}

DFPBannerView::DFPBannerView(AdSize size)
{
    frame.width = size.width;
    frame.height = size.height;
}

DFPBannerView::~DFPBannerView() { DisplayAdClient::instance().forget(this); }

// The outcome is fixed here and captured, unlike an interstitial's, which is looked up when
// answered. Kinds other than Fill fail after one frame. The delegate is read when the answer runs,
// so it may be set after the request.
void DFPBannerView::loadRequest(const DFPRequest& request)
{
    DisplayAdClient& client = DisplayAdClient::instance();
    client.lastRequests[unit] = request;
    const DisplayAdUnitScript script = client.scriptFor(unit);
    const bool fill = script.kind == DisplayAdUnitScript::Fill;
    client.addPending(this, fill ? script.frames : 1, [this, fill] {
        if (delegate == nullptr) {
            return;
        }
        if (fill) {
            delegate->adViewDidReceiveAd(this);
        } else {
            delegate->adViewDidFailToReceiveAdWithError(this, kNoFill);
        }
    });
}

void DFPBannerView::addToRootView()
{
    inRootView = true;
    DisplayAdClient::instance().addBannerView(this);
}

// Takes the view off the screen list but leaves a queued answer in place, so its delegate still
// hears the result of a load.
void DFPBannerView::removeFromSuperview()
{
    inRootView = false;
    DisplayAdClient::instance().removeBannerView(this);
}

// The frame stores its corner, so half the size is taken off: a 320 by 50 banner centred at (160,
// 25) gets its corner at (0, 0). The size must be set beforehand, as the constructor does.
void DFPBannerView::setCenter(float x, float y)
{
    frame.x = x - frame.width * 0.5f;
    frame.y = y - frame.height * 0.5f;
}

void DFPBannerView::tap()
{
    if (delegate != nullptr) {
        delegate->adViewWillLeaveApplication(this);
    }
}
