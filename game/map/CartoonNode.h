#pragma once

#include "game/map/GraphNode.h"

/// A small screen on the map offering a cartoon episode for coins once, then as a replay.
/// Its bits are a preference keyed by the cartoon number; never queued, never unlocked.
class CartoonNode : public GraphNode {
public:
    enum Bit : int32_t { Offered = 1, RewardPending = 2, Rewarded = 4, RewardHeld = 8 };

    CartoonNode() : GraphNode(Cartoon) { }

    void initWithXML(XMLNode* element) override;
    void unlock(UnlockMethod) override { }
    void resetState() override;

    const std::string& getNumber() const { return number; }
    const std::string& getCartoonType() const { return cartoonType; }
    int32_t getBits() const;
    void setOffered(bool flag) { setBit(Offered, flag); }
    void setRewardPending(bool flag) { setBit(RewardPending, flag); }
    void setRewarded(bool flag) { setBit(Rewarded, flag); }
    void setRewardHeld(bool flag) { setBit(RewardHeld, flag); }
    bool isRewardPending() const { return getBits() & RewardPending; }
    bool isRewarded() const { return getBits() & Rewarded; }
    bool isRewardHeld() const { return getBits() & RewardHeld; }

private:
    std::string stateKey() const { return "MAP_CARTOON_NODE_STATE_" + number; }
    void setBit(int32_t bit, bool flag);

    std::string number;
    std::string cartoonType;
};
