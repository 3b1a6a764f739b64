/*
 * Dresses the figure: a hat's picture is split into parts, and each part becomes a child of a
 * named holder element inside the figure. Selecting a hat item leads through the state callback to
 * the dressing, which swaps the pictures and leaves the holders in place.
 */
#include "game/elements/Gubbo.h"

#include "game/economy/CustomizationItems.h"
#include "game/economy/InAppProducts.h"
#include "game/effects/AppearanceElement.h"
#include "game/effects/HatParts.h"
#include "nxkit/core/ZString.h"

const char* const Gubbo::HAT_HOLDERS[HAT_PART_COUNT] = {"hat_front", "hat_front_2", "hat_front_top", "hat_back",
                                                        "hat_back_2"};

namespace {

BaseElement* holderOf(BaseElement* figure, int32_t part)
{
    return figure->getChildWithName(ZString::createWithCString(Gubbo::HAT_HOLDERS[part]));
}

} // namespace

void Gubbo::putOnHat(ZString* hatId)
{
    const int64_t art = InAppProducts::getProductResourceId(hatId);
    for (int32_t part = 0; part < HAT_PART_COUNT; ++part) {
        BaseElement* holder = holderOf(m_figure, part);
        // An element may lack a holder; that part is skipped and the others are still dressed.
        if (!holder)
            continue;
        holder->removeAllChildren();
        // Otherwise the zero alpha that hideHatHolders gives the holder would carry over to the
        // picture.
        holder->passColorToChildren = false;
        if (BaseElement* picture = createHatPart(art, part))
            holder->addChild(picture);
    }
    // the new hat is announced the next time the character is in view
    if (m_appearance)
        m_appearance->restart();
}

void Gubbo::onStateChanged(ZString* itemId, int32_t state)
{
    if (state == PurchaseHelper::Selected && CustomizationItems::isHatId(itemId))
        putOnHat(itemId);
}

void Gubbo::hideHatHolders()
{
    // the clips may tint the holders; only their own placeholder art must stay unseen
    for (int32_t part = 0; part < HAT_PART_COUNT; ++part) {
        if (BaseElement* holder = holderOf(m_figure, part))
            holder->color = {1.0f, 1.0f, 1.0f, 0.0f};
    }
}
