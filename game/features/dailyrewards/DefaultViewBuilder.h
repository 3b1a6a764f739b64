/*
 * A complete set of gift art that needs no pack archive, and the base whose slots PromoViewBuilder
 * overrides one by one and returns to when a picture is missing.
 */
#pragma once

#include "game/features/dailyrewards/ViewBuilder.h"

/// The built-in daily-gift art.
class DefaultViewBuilder : public ViewBuilder {
public:
    DefaultViewBuilder() : ViewBuilder(false) {}

    // Null means no character, so callers have to accept it.
    BaseElement* createDayCharacter(int32_t) override { return nullptr; }
    void addBackground(BaseElement* container) override;
    void addHead(BaseElement* container) override;
    void applyBanner(BaseElement*) override {}
    ResourceId claimButtonQuad() override;
    DSFSupport* createDayCell(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                              std::function<void(bool)> onAppeared, std::function<void()> onTaken,
                              BaseElement* character) override;
    int64_t giftResource() override;

protected:
    // Lets a derived builder report itself as promo while inheriting this art.
    explicit DefaultViewBuilder(bool promo) : ViewBuilder(promo) {}
};
