#pragma once

#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <vector>

/// An invisible element that keeps resources loaded while it lives: it loads
/// the listed resources that are not loaded yet when it is made and unloads
/// exactly those when it goes. Making one drops whatever loads were waiting
/// in the resource manager's queue, with the queue's progress delegate.
class TemporaryResourcesElement : public BaseElement {
public:
    /// Initialised with the list and autoreleased.
    static TemporaryResourcesElement* createWithResources(const std::vector<int64_t>& resources);

    const char* className() const override { return "TemporaryResourcesElement"; }
    /// Unloads what this element loaded, then the element's own dealloc.
    void dealloc() override;
    TemporaryResourcesElement* initWithResources(const std::vector<int64_t>& resources);

    /// The resources loaded here, in list order (failed loads included).
    std::vector<int64_t> loadedHere;

protected:
    TemporaryResourcesElement() = default;
};
