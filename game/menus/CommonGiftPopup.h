#pragma once

#include "game/level/hud/GiftPopup.h"

#include <cstdint>
#include <vector>

class ZString;

/// The announcement of a reward the caller has already granted: a title, the chest that opens with light rays
/// turning behind it, the reward's icon and count, and an OK button (id 0) that closes the chest and then the
/// popup. Without the chest's art the icon and count stand alone and OK hides the popup at once.
class CommonGiftPopup : public GiftPopup {
public:
    /// Constructed, count 1, not initialised.
    static CommonGiftPopup* alloc() { return new CommonGiftPopup(); }

    const char* className() const override { return "CommonGiftPopup"; }

    using Mok2Popup::initWith;
    /// icon may be null; count −1 shows none. The popup, not shown.
    CommonGiftPopup* initWith(ZString* title, BaseElement* icon, int32_t count);
    /// The title's label shows the embedded elements inline; the chest's content is appended to them.
    CommonGiftPopup* initWithEmbedded(ZString* title, BaseElement* icon, int32_t count,
                                      std::vector<BaseElement*>& embedded);

    /// The rays' first clip ends: they shine on and turn.
    void timelineFinished(Timeline* timeline) override;
    void openGift() override;
    /// The rays go and the popup takes no more touches.
    void closeGift() override;

    /// The count's label, null when none is shown.
    BaseElement* getCountLabel() const { return countLabel; }
    BaseElement* getIcon() const { return icon; }
    BaseElement* getRays() const { return rays; }
    BaseElement* getRaysHolder() const { return raysHolder; }
    BaseElement* getOkButton() const { return okButton; }
    int32_t getOpenTimeline() const { return openTimeline; }
    int32_t getCloseTimeline() const { return closeTimeline; }

    /// The menu strings of the gift title and the OK caption.
    static constexpr int32_t kTitleText = 205;
    static constexpr int32_t kOkText = 206;
    /// The rays' clips: coming in, going, shining on.
    static constexpr int32_t kRaysIn = 4;
    static constexpr int32_t kRaysOut = 5;
    static constexpr int32_t kRaysLoop = 6;
    /// One turn of the rays, in seconds.
    static constexpr float kTurnTime = 25.0f;

protected:
    CommonGiftPopup() = default;

private:
    /// The chest and its rays in the content, or the bare icon and count when the art is not loaded.
    void buildGift(BaseElement* content, BaseElement* newIcon, int32_t count);
    void buildRays(BaseElement* content);

    BaseElement* countLabel = nullptr;
    BaseElement* icon = nullptr;
    BaseElement* rays = nullptr;
    BaseElement* raysHolder = nullptr;
    BaseElement* okButton = nullptr;
};
