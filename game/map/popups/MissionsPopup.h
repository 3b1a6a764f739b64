#pragma once

#include "game/progression/missions/MissionManagerDelegate.h"
#include "game/widgets/Mok2Popup.h"

#include <cstdint>
#include <vector>

class BaseElement;
class MissionInstance;
class MissionProgressAnimatedIndicator;
class VBox;
class ZString;

/// The player's missions: a row for each running mission (its text, a gauge around the reward's gift and the time
/// left, green above three hours, orange below) and for each mission completed within its window ("collected").
/// Rebuilt when the missions change and once when the nearest deadline falls under three hours; hides itself once
/// no mission is left. With a sponsor, the sponsor's art and a banner that opens the sponsor's link.
class MissionsPopup : public Mok2Popup, public MissionManagerDelegate {
public:
    /// Null without active missions: the map then shows nothing. Otherwise the popup, not shown.
    static MissionsPopup* create();
    const char* className() const override { return "MissionsPopup"; }
    void dealloc() override;
    void update(float delta) override;
    /// The gauges start filling once the popup has appeared.
    void timelineFinished(Timeline* timeline) override;
    /// The sponsor's banner opens its link; the close button closes.
    void onButtonPressed(int32_t buttonId) override;
    /// Drops the content; the next update rebuilds it.
    void onMissionsChanged() override;

    /// Seconds left under which the rows turn orange.
    static constexpr int64_t kUrgentSeconds = 10799;
    /// The name of every row's gauge.
    static constexpr char kGaugeName[] = "missionProgressAnimatedIndicator";

    BaseElement* getContent() const { return content; }

    BaseElement* content = nullptr;
    bool rebuiltForDeadline = false;
    ZString* sponsorLink = nullptr;
    int32_t sponsorCampaign = 0;

private:
    MissionsPopup() = default;
    MissionsPopup* init() override;
    /// The column of rows and its height; null when no mission is active.
    VBox* createMissionPopupContent(float& height);
    void addRow(VBox* column, MissionInstance& mission);
    void dropContent();

    /// The gauges of the current content, held by it.
    std::vector<MissionProgressAnimatedIndicator*> gauges;
};
