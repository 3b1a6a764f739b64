#pragma once

#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

/// The two bars that close over the top and the bottom of the screen while
/// the scene plays back a solution, like a cinema frame. Inactive outside
/// playback: it neither updates nor draws. The scene owns, updates and draws it.
class Curtains : public BaseElement, public TimelineDelegate {
public:
    /// Clips of the firefly animation: the bars slide in, then out.
    static constexpr int32_t CLIP_CLOSE = 4;
    static constexpr int32_t CLIP_OPEN = 5;

    /// Initialised and autoreleased.
    static Curtains* create();

    Curtains* init() override;
    const char* className() const override { return "Curtains"; }
    void update(float delta) override;
    void draw() override;
    void close();
    void open();
    void timelineFinished(Timeline* timeline) override;

    bool isActive() const { return m_active != 0; }
    BaseElement* getTopBar() const { return m_topBar; }
    BaseElement* getBottomBar() const { return m_bottomBar; }

private:
    int32_t m_active = 0;
    BaseElement* m_topBar = nullptr;
    BaseElement* m_bottomBar = nullptr;
};
