#pragma once

#include "game/features/customization/Customizations.h"

#include <memory>
#include <vector>

class BaseElement;

namespace mok2::customization {

/// The customizations that can dress the default hat, in the order that decides which one wins: sponsorship,
/// back to school, Easter.
class Manager {
public:
    Manager();
    /// The first customization that is not disabled and supports the part; null when none does.
    ICustomization* getCustomizationFor(int32_t part) const;
    /// The picture of a part of the default hat from the winning customization; null when none supplies one.
    BaseElement* createHatPart(int32_t part) const;

private:
    std::vector<std::unique_ptr<ICustomization>> customizations;
};

} // namespace mok2::customization
