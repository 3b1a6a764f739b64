#pragma once

#include "nxkit/ui/BaseElement.h"

/// Wraps a content element between a bottom and a top layer of its own anchor and size, so that effects can
/// be drawn behind or in front of it (children 0, 1 and 2).
class SandwichElement : public BaseElement {
public:
    static SandwichElement* create(BaseElement* content);

    SandwichElement* initWith(BaseElement* content);
    const char* className() const override { return "SandwichElement"; }
    BaseElement* copy(bool copyChildren, bool copyTimelines, bool timelineArgument) override;

    BaseElement* getBottom() const { return m_bottom; }
    BaseElement* getContent() const { return m_content; }
    BaseElement* getTop() const { return m_top; }

private:
    /// Element properties and children to the target, whose layers are then its children 0, 1 and 2.
    void copyInto(SandwichElement* target, bool copyChildren, bool copyTimelines, bool timelineArgument);
    void setup(BaseElement* content);

    BaseElement* m_bottom = nullptr;
    BaseElement* m_content = nullptr;
    BaseElement* m_top = nullptr;
};
