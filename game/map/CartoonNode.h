#pragma once

#include "game/map/GraphNode.h"
#include "nxkit/ui/PopupDelegate.h"

#include <functional>

class CartoonNode;

/// The map screen, told about a cartoon node.
class CartoonNodeDelegate {
public:
    virtual void onCartoonQuestionShown(CartoonNode* node) = 0;
    virtual void onCartoonWatchRequested(CartoonNode* node) = 0;
    virtual void onCartoonQuestionClosed(CartoonNode* node) = 0;
    virtual void onCartoonRewardGranted(CartoonNode* node) = 0;
    virtual void onCartoonRewardClosed(CartoonNode* node) = 0;
    virtual void onCartoonReplayRequested(CartoonNode* node) = 0;
    virtual bool canInteract(CartoonNode* node) = 0;
    virtual ~CartoonNodeDelegate() = default;
};

/// A small screen on the map offering a cartoon episode for coins once, then as a replay.
/// Its bits are a preference keyed by the cartoon number; never queued. The popups live
/// above this library and are installed at start-up.
class CartoonNode : public GraphNode, public PopupDelegate {
public:
    /// Installed by the map screen: makes the node's element.
    static inline std::function<BaseElement*(CartoonNode*)> elementMaker;

    enum Bit : int32_t { Offered = 1, RewardPending = 2, Rewarded = 4, RewardHeld = 8 };
    enum QuestionButton : int32_t { Watch = 1, Decline = 2 };
    /// The coins of a cartoon when the ad configuration names none.
    static constexpr int32_t kDefaultCoins = 50;

    CartoonNode() : GraphNode(Cartoon) { }

    /// "PREFS_PLAYER_REWARDED__%1": the map screen records there that the coins were granted.
    static std::string rewardedKey(int32_t number);

    void initWithXML(XMLNode* element) override;
    /// Forgets the bits; the rewarded preference stays.
    void resetState() override;

    /// A touch: nothing unless the map screen lets it; offline only the connection message;
    /// else the question until the coins were granted, then a replay.
    void onPressed();
    /// Marks the cartoon offered and asks.
    void offerCartoon();
    void showQuestion();
    /// Shows the reward, grants the promised coins (none when nothing was promised) and
    /// marks the cartoon rewarded.
    void grantReward();
    void popupCustomButtonPressed(Popup* popup, int32_t buttonId) override;
    void popupDismissed(Popup* popup) override;

    int32_t getNumber() const { return number; }
    const std::string& getCartoonType() const { return cartoonType; }
    /// Empty for an unlisted or missing type; hasVideo tells them apart.
    const std::string& getVideoId() const { return videoId; }
    bool hasVideo() const { return hasType; }
    int32_t getPendingCoins() const { return pendingCoins; }
    void setDelegate(CartoonNodeDelegate* newDelegate) { delegate = newDelegate; }

    int32_t getBits() const;
    void setOffered(bool flag) { setBit(Offered, flag); }
    void setRewardPending(bool flag) { setBit(RewardPending, flag); }
    void setRewarded(bool flag) { setBit(Rewarded, flag); }
    void setRewardHeld(bool flag) { setBit(RewardHeld, flag); }
    bool isRewardPending() const { return getBits() & RewardPending; }
    bool isRewarded() const { return getBits() & Rewarded; }
    bool isRewardHeld() const { return getBits() & RewardHeld; }

    /// The coins the ad configuration promises for a cartoon.
    static inline std::function<int32_t()> configuredCoins = [] { return kDefaultCoins; };
    /// Shows the question with the coins and this node as delegate; the shown popup.
    static inline std::function<Popup*(CartoonNode*, int32_t coins)> showQuestionPopup;
    /// Shows the coins granted with this node as delegate; the shown popup.
    static inline std::function<Popup*(CartoonNode*, int32_t coins)> showRewardPopup;
    /// Shows the connection-failure message.
    static inline std::function<void()> showOfflineMessage;

protected:
    BaseElement* makeElement() override { return makeWith(elementMaker, this); }

private:
    std::string stateKey() const { return "MAP_CARTOON_NODE_STATE_" + std::to_string(number); }
    void setBit(int32_t bit, bool flag);

    CartoonNodeDelegate* delegate = nullptr;
    int32_t number = 0;
    std::string cartoonType;
    bool hasType = false;
    std::string videoId;
    std::string halvoId;
    int32_t pendingCoins = 0;
    Popup* questionPopup = nullptr;
    Popup* rewardPopup = nullptr;
};
