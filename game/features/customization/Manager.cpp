/*
 * Picks one customization for a hat part by walking a fixed priority list, then asks that one for
 * the picture.
 */
#include "game/features/customization/Manager.h"

#include "nxkit/ui/BaseElement.h"

namespace mok2::customization {

Manager::Manager()
{
    customizations.push_back(std::make_unique<SponsorshipCustomization>());
    customizations.push_back(std::make_unique<BackToSchoolCustomization>());
    customizations.push_back(std::make_unique<EasterCustomization>());
}

ICustomization* Manager::getCustomizationFor(int32_t part) const
{
    for (const std::unique_ptr<ICustomization>& customization : customizations) {
        if (!customization->isDisabled() && customization->supports(part))
            return customization.get();
    }
    return nullptr;
}

BaseElement* Manager::createHatPart(int32_t part) const
{
    ICustomization* customization = getCustomizationFor(part);
    // The first match is final. With back to school and Easter both on, part 0 goes to back to
    // school, which has no picture for it, so the result is null.
    if (!customization || !customization->supports(part))
        return nullptr;
    const NX3::Any element = customization->createElement(part);
    BaseElement* const* picture = element.get<BaseElement*>();
    return picture ? *picture : nullptr;
}

} // namespace mok2::customization
