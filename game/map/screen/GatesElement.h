#pragma once

#include "game/map/screen/GraphElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <functional>

class FlashAnimation;
class GatesNode;

/// A gate on the map, drawn from the gates' element file: the closed gate of its artwork with the medals it asks
/// for until it opens, then the open one. Opening plays the closed part's timeline (the door gives way) with a
/// flash over it. A waiting gate counts its wait down and tries to open when it runs out.
class GatesElement : public GraphElement, public TimelineDelegate {
public:
    static GatesElement* createForNode(GatesNode* node);
    const char* className() const override { return "GatesElement"; }

    /// The closed part's timeline with the flash and the sound; its end finishes the node's opening.
    void playOpening() override;
    void timelineFinished(Timeline* timeline) override;
    /// Layer 0 the gate without its label, layer 1 the label alone, above every node.
    void drawLayer(int32_t layer) override;
    BaseElement* getMedalLabel() const { return medalLabel; }
    FlashAnimation* getGateAnimation() const { return gateAnimation; }
    /// A touch on the gate is always taken; the node decides whether its popup shows.
    bool onTouchDown(const NX::Touch& touch) override;
    /// Also ends the wait once it has passed on the application's clock.
    void update(float delta) override;

    /// Built open, or its opening has played.
    bool isOpenShown() const { return openShown; }

    /// The length of a closed part's timeline in the element file.
    static constexpr float kOpeningSeconds = 0.5f;
    static constexpr float kWidth = 210.0f;
    static constexpr float kHeight = 115.0f;

private:
    GatesElement() = default;
    void build(GatesNode* gatesNode);
    void addMedalLabel();
    void startCountdown();
    int32_t closedPart() const;

    GatesNode* node = nullptr;
    FlashAnimation* gateAnimation = nullptr;
    /// Holds the opening flash, as large as the gate.
    BaseElement* labelHolder = nullptr;
    BaseElement* medalLabel = nullptr;
    /// The gate animation's child that the label pass draws alone; -1 without one.
    int32_t labelIndex = -1;
    bool openShown = false;
    /// The wait, counted on the application's clock: run once when more than the delay has passed since the start.
    std::function<void()> countdownDone;
    double countdownDelay = 0.0;
    double countdownStart = 0.0;
};
