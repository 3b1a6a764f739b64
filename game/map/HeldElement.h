#pragma once

#include "nxkit/ui/BaseElement.h"

#include <utility>

/// One reference on the element the map screen made for a map node or a solo object: taken when the element is
/// made, dropped on release or with the holder.
class HeldElement {
public:
    HeldElement() = default;
    ~HeldElement() { release(); }
    HeldElement(const HeldElement&) = delete;
    HeldElement& operator=(const HeldElement&) = delete;

    BaseElement* get() const { return element; }

    /// The held element, else what `make` gives (possibly null), held from now on.
    template <class Make>
    BaseElement* getOrMake(Make&& make)
    {
        if (element)
            return element;
        element = std::forward<Make>(make)();
        if (element)
            element->retain();
        return element;
    }

    void release()
    {
        if (!element)
            return;
        element->release();
        element = nullptr;
    }

private:
    BaseElement* element = nullptr;
};
