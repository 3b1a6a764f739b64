#pragma once

#include "game/widgets/screen/DailySpinDelegate.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

class FlashAnimation;

/// The ads-free edition's daily reward over the main menu: four butterflies fly in, the player taps one, and each
/// turns into a reward card; the tapped one pays the prize drawn for it, the others show what else could have
/// come. One tap only; the reward is granted at the tap. Without its art it logs, opens and closes at once.
class DailySpin : public BaseElement, public TimelineDelegate {
public:
    static constexpr int32_t kButterflies = 4;
    /// The booster's gain reason ("daily_gift").
    static constexpr int32_t kGainReason = 10;
    /// The icon's scale on the cards that were not tapped.
    static constexpr float kOtherIconScale = 0.76f;
    /// Paid for a special item when the player owns every candidate.
    static constexpr int32_t kAllOwnedCoins = 1000;

    /// Autoreleased, not initialised.
    static DailySpin* create();
    const char* className() const override { return "DailySpin"; }
    /// The delegate is stored, not retained.
    DailySpin* initWithDelegate(DailySpinDelegate* newDelegate);
    void update(float delta) override;
    /// Every touch-down is taken: the menu below gets none while the daily spin is up.
    bool onTouchDown(const NX::Touch& touch) override;
    void timelineFinished(Timeline* timeline) override;

    /// The first tap draws the four rewards and reveals them; later taps are ignored.
    void butterflyClicked(FlashAnimation* butterfly);

    /// A special-item candidate the player does not own, with its store icon code; an empty name when all are.
    struct CosmeticPrize {
        std::string name;
        int32_t icon = -1;
    };
    static CosmeticPrize pickRandomCosmeticPrize();

    const std::vector<FlashAnimation*>& getButterflies() const { return butterflies; }
    /// The revealed cards in butterfly order; empty before the tap.
    const std::vector<BaseElement*>& getCards() const { return cards; }
    /// The reward icon on each card, in butterfly order.
    const std::vector<BaseElement*>& getCardIcons() const { return cardIcons; }
    int32_t getChosenIndex() const { return chosenIndex; }
    bool isPicked() const { return picked; }
    /// Whether the element file was there: without it nothing is built.
    bool hasArt() const { return container != nullptr; }

private:
    DailySpin() = default;

    void assembleView();
    void addPlate();
    void addButterfly(int32_t index);
    void reveal(int32_t index, int32_t kind, int32_t count, bool tapped);
    BaseElement* addBoosterCard(BaseElement* card, int32_t kind, int32_t count, bool tapped);
    BaseElement* addSpecialItemCard(BaseElement* card, bool tapped);
    void playRevealTimeline(BaseElement* card, FlashAnimation* butterfly, bool tapped);
    void closeAtOnce();

    DailySpinDelegate* delegate = nullptr;
    BaseElement* container = nullptr;
    FlashAnimation* backdrop = nullptr;
    FlashAnimation* plate = nullptr;
    FlashAnimation* curtain = nullptr;
    int32_t backdropTimeline = -1;
    int32_t curtainTimeline = -1;
    std::vector<FlashAnimation*> butterflies;
    std::vector<BaseElement*> cards;
    std::vector<BaseElement*> cardIcons;
    int32_t showTimeline = -1;
    int32_t chosenIndex = -1;
    bool picked = false;
    bool closeAfterOpening = false;
};

/// The burst of eight particles around the tapped card, started after its delay.
class DailySpinParticles : public BaseElement {
public:
    static DailySpinParticles* create();
    const char* className() const override { return "DailySpinParticles"; }
    void update(float delta) override;

    float startDelay = 0.0f;

private:
    DailySpinParticles() = default;
    void addParticle(int32_t n);
};
