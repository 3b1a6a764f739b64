#pragma once

#include "game/map/GraphNode.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/PopupDelegate.h"

#include <functional>

class BaseElement;
class GatesNode;

namespace nxad {
class InterstitialSystem;
}

/// The map screen, told about a gate.
class GatesNodeDelegate {
public:
    virtual void onGatesOpened(GatesNode* node) = 0;
    virtual void onGatesBuyCoinsRequested(GatesNode* node) = 0;
    virtual bool canInteract(GatesNode* node) = 0;
    virtual ~GatesNodeDelegate() = default;
};

/// A gate blocking the path behind it until enough medals are owned, its countdown has
/// run out, it is bought or a video is watched. State (0 closed, 1 opening, 2 open) and
/// the countdown's start are preferences keyed by the gate number.
class GatesNode : public GraphNode, public PopupDelegate {
public:
    /// Installed by the map screen: makes the node's element.
    static inline std::function<BaseElement*(GatesNode*)> elementMaker;

    /// The analytics event "MAP_GATES_OPENED" of one opening.
    struct OpenedEvent {
        int32_t gateNumber = 0;
        /// "money", "medal", "timer", "ad" or "progress".
        std::string method;
        /// "main" or "side".
        std::string type;
        /// The coins paid for a bought gate; -1 when it opened another way.
        int32_t coinsSpent = -1;
    };
    enum PopupButton : int32_t { WatchVideo = 1, Buy = 2 };

    enum State : int32_t { Closed = 0, Opening = 1, Open = 2 };
    /// The wait of a gate without a usable "timeout".
    static constexpr int32_t kDefaultTimeoutSeconds = 24 * 60 * 60;

    GatesNode() : GraphNode(Gates) { }

    void initWithXML(XMLNode* element) override;
    void unlock(UnlockMethod method) override;
    bool isNextLevelUnlocked() override;
    LevelNode* getNextLevelNode() override;
    void resetState() override;
    /// Completes an opening in state 1; any other state finishes at once so the queue goes on.
    void process(ProcessingQueue* queue) override;

    /// The server's medals for the gate number when it has an entry, else the map's;
    /// -1: medals cannot open the gate.
    int32_t getRequiredMedals() const;
    bool isPreviousLevelCompleted();
    /// 0 open or over, -1 not started, else the seconds left. Virtual so that a popup
    /// can be shown for a scripted wait.
    virtual int64_t getWaitTime();
    /// medals -1 asks the medal total.
    bool canOpen(int32_t medals);
    /// Opens (and passes the opening on) when it can; else a main-line gate whose level is
    /// completed starts its countdown. True when it could open.
    bool update(int32_t medals);
    void open(UnlockMethod method);
    void completeOpening();
    void finishOpening();

    int32_t getState() const;
    /// The text after the first "_" of the id.
    const std::string& getNumber() const { return number; }
    int32_t getArtVariant() const { return artVariant; }
    int32_t getTimeoutSeconds() const { return timeoutSeconds; }
    int32_t getCost() const { return cost; }
    /// The "gate_number" the analytics report: index + 1 on the main line, + 10001 on a side branch.
    int32_t getGateNumber() const;
    void setDelegate(GatesNodeDelegate* newDelegate) { delegate = newDelegate; }

    /// Watch video (id 1) opens the gate once a rewarded video was watched to its end; buy (id 2) spends the cost
    /// and opens; a gate without a price only closes the popup.
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;

    /// A touch on the gate's element: a closed gate in front of a completed level shows its popup while the map
    /// lets it.
    void onTouched();
    /// The unlock popup, named kPopupName, over the screen shown now; main-line gates add their countdown, which
    /// closes the popup when it runs out. The popup's buttons come back to this node.
    void showGatesPopupInCurrentView();
    static constexpr char kPopupName[] = "gates_unlock_popup";

    OpenedEvent openedEvent(UnlockMethod method) const;
    /// Sends the opening to the analytics unless restored cloud data is being applied.
    void logGateOpenedEvent(UnlockMethod method) const;

    /// The server configuration's medals for a gate number, or the fallback; installed by
    /// the online start-up, which lives above this library.
    static inline std::function<int32_t(const std::string& number, int32_t fallback)> configuredMedals;
    /// Where openings are reported; the analytics above this library install it at start-up.
    static inline std::function<void(const OpenedEvent&)> reportOpened;
    /// Whether the cloud save is applying restored data right now (then openings are not
    /// reported); the cloud accessor installs it.
    static inline std::function<bool()> applyingCloudData = [] { return false; };
    /// The rewarded-video system of the watch-video button and of the map's other rewarded videos; the ads live
    /// above this library, so start-up installs it. Unset, the videos fail.
    static inline std::function<nxad::InterstitialSystem*()> videoSystem;

    /// The connection-failure message over the parent (the gate popup's screen, or the map's for its own
    /// videos); nothing without a parent.
    static void showConnectionFailure(BaseElement* parent);

protected:
    BaseElement* makeElement() override { return makeWith(elementMaker, this); }

private:
    void watchVideo(Popup* popup);
    void setState(int32_t state);
    std::string stateKey() const { return "MAP_GATES_STATE_" + number; }
    std::string timeoutKey() const { return "MAP_GATES_TIMEOUT_" + number; }

    std::string number;
    int32_t artVariant = 0;
    int32_t xmlMedals = -1;
    int32_t timeoutSeconds = kDefaultTimeoutSeconds;
    int32_t cost = -1;
    LevelNode* previousLevel = nullptr;
    GatesNodeDelegate* delegate = nullptr;
    /// The callbacks of the video started from this gate; replacing it ends the earlier one's.
    NX3::Subscription adHandle;
};
