#pragma once

#include "game/online/Rewards.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Vector.h"

#include <array>
#include <cstdint>
#include <functional>

class BaseElement;
class DSFSupport;

/// Where the daily gift takes its art from: the built-in art or a sponsor's pack. `isPromo` is fixed at creation,
/// whatever the builder falls back to later.
class ViewBuilder {
public:
    explicit ViewBuilder(bool promo) : isPromo(promo) {}
    virtual ~ViewBuilder() = default;

    /// The sponsor character of a day cell; null for none.
    virtual BaseElement* createDayCharacter(int32_t day) = 0;
    virtual void addBackground(BaseElement* container) = 0;
    virtual void addHead(BaseElement* container) = 0;
    virtual void applyBanner(BaseElement* container) = 0;
    /// The quad at whose centre the take button stands.
    virtual ResourceId claimButtonQuad() = 0;
    virtual DSFSupport* createDayCell(int32_t index, int32_t currentDay, const Rewards::Result& reward,
                                      std::function<void(bool)> onAppeared, std::function<void()> onTaken,
                                      BaseElement* character) = 0;
    /// The day's intro timeline, its idle loop, and the part and timeline of its gift object.
    virtual std::array<int32_t, 3> dayEntries(int32_t day) { return {3 * day, 3 * day + 1, 3 * day + 2}; }
    /// The gift animation's element file.
    virtual int64_t giftResource() = 0;

    const bool isPromo;
    /// The screen's size, which the cells and the parts are laid out on.
    Vector screen {};
};
