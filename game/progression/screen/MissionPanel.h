#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>

class TimerElement;

/// The strip along the bottom of the level start hub with the most urgent mission: its
/// text, its progress and reward (or the sponsor's art and character), and a countdown to
/// the end of its window. Built once; only the countdown moves. Empty with no active mission.
class MissionPanel : public BaseElement {
public:
    /// Sponsorship events' place of the panel.
    static constexpr int32_t kSponsorPlace = 4;

    /// Initialised and autoreleased.
    static MissionPanel* create();
    const char* className() const override { return "MissionPanel"; }
    MissionPanel* init() override;

    /// The row of the left image, the text and the timer frame; null when empty.
    BaseElement* content = nullptr;
    TimerElement* timer = nullptr;
    /// The gauge's whole percent (default look), −1 otherwise.
    int32_t gaugePercent = -1;
    /// The reward icon's quad index (default look), −1 otherwise.
    int32_t rewardQuad = -1;
    bool sponsored = false;

private:
    MissionPanel() = default;
};
