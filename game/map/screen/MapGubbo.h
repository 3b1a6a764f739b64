#pragma once

#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class FlashAnimation;
namespace mok2::visuals {
class AppearanceElement;
}
class GraphNode;
class LevelNode;
class MapGubbo;

/// The walker of the character.
class MapGubboDelegate {
public:
    virtual ~MapGubboDelegate() = default;
    virtual void onJumpStarted(MapGubbo* character, GraphNode* from) = 0;
    /// The character stands at the node: a jump ended there, or there was nothing to jump to.
    virtual void onArrived(MapGubbo* character, GraphNode* at) = 0;
};

/// The title character on the map. It stands on a level, which blinks, and jumps from one node
/// to another along an arc: it crouches (take-off), rises to 75 units above the higher end,
/// falls onto the target and lands; the target starts blinking at touch-down.
class MapGubbo : public BaseElement, public TimelineDelegate, public PurchaseHelper::PurchaseStateChangedDelegate {
public:
    /// Autoreleased, standing on the node.
    static MapGubbo* createOnNode(LevelNode* node);
    const char* className() const override { return "MapGubbo"; }
    void dealloc() override;

    void setDelegate(MapGubboDelegate* newDelegate) { delegate = newDelegate; }
    void setTargetNode(GraphNode* node) { targetNode = node; }
    GraphNode* getCurrentNode() const { return currentNode; }
    GraphNode* getTargetNode() const { return targetNode; }

    /// Jumps from the current node to the target; with no target (or the same node) only
    /// reports the arrival.
    void jumpToNextNode();
    /// Whether the movement is playing.
    bool isJumping();
    /// The apex of a jump between two points.
    static Vector apexOf(Vector from, Vector to);

    /// The three hat parts of the hat; the hat counts as shown again when the character next comes into view.
    void putOnHat(ZString* hatId);
    void onStateChanged(ZString* itemId, int32_t state) override;
    void timelineFinished(Timeline* timeline) override;
    /// Placed on the node it stands on first.
    void show() override;
    /// A jump in flight stops where it is.
    void hide() override;

    /// The lengths of the take-off, rise, fall and landing.
    float phaseLength(int32_t phase);

    static constexpr float kJumpHeight = 75.0f;
    static constexpr int32_t kMovement = 0;

private:
    MapGubbo() = default;
    void build(LevelNode* node);
    void playPhase(int32_t phase);

    MapGubboDelegate* delegate = nullptr;
    GraphNode* currentNode = nullptr;
    GraphNode* targetNode = nullptr;
    /// The character's figure; null without its element file, when a plain figure stands in.
    FlashAnimation* animation = nullptr;
    /// Tells when the character first comes into view, so the hat's showing is counted.
    mok2::visuals::AppearanceElement* appearanceDetector = nullptr;
    NX3::Subscription appearedSubscription;
};
