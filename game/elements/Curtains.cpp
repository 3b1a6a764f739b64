#include "game/elements/Curtains.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Timeline.h"

namespace {

// One bar: the two bar layers of the firefly animation.
BaseElement* createBar(int8_t parentAnchor, float scaleX, float scaleY, float shiftY)
{
    FlashAnimation* bar = FlashAnimation::createFromResourceWithChildren(
        FL_FIREFLY, {Curtains::CLIP_CLOSE, Curtains::CLIP_OPEN});
    if (!bar)
        return nullptr;
    bar->anchor = BaseElement::CENTER;
    bar->parentAnchor = parentAnchor;
    bar->setScale(scaleX, scaleY);
    bar->y += shiftY;
    return bar;
}

} // namespace

Curtains* Curtains::create()
{
    auto* curtains = new Curtains();
    curtains->init();
    curtains->autorelease();
    return curtains;
}

Curtains* Curtains::init()
{
    BaseElement::init();
    const Vector topLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector bottomRight = ScreenSizeMgr::getScreenBottomRight();
    setSize(bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    // the top bar is the bottom one turned upside down
    m_topBar = createBar(HCENTER | TOP, 1.0f, -1.0f, -1.0f);
    if (m_topBar) {
        static_cast<FlashAnimation*>(m_topBar)->setTimelinesDelegate(this);
        addChild(m_topBar);
        ScreenSizeMgr::attachElement(m_topBar, TOP, 0);
    }
    m_bottomBar = createBar(HCENTER | BOTTOM, -1.0f, 1.0f, 1.0f);
    if (m_bottomBar) {
        addChild(m_bottomBar);
        ScreenSizeMgr::attachElement(m_bottomBar, BOTTOM, 0);
    }
    m_active = 0;
    return this;
}

void Curtains::close()
{
    m_active = 1;
    for (BaseElement* bar : {m_topBar, m_bottomBar}) {
        if (!bar)
            continue;
        // every layer kept is a bar's: a clip the animation played before may have hidden them
        for (int32_t i = 0; i < bar->childrenCount(); ++i)
            bar->getChild(i)->visible = true;
        bar->playTimeline(CLIP_CLOSE);
    }
}

void Curtains::open()
{
    for (BaseElement* bar : {m_topBar, m_bottomBar}) {
        if (bar)
            bar->playTimeline(CLIP_OPEN);
    }
    // without the bars there is nothing to wait for
    if (!m_topBar)
        m_active = 0;
}

void Curtains::timelineFinished(Timeline* timeline)
{
    if (m_topBar && m_topBar->getTimelineIndex(timeline) == CLIP_OPEN)
        m_active = 0;
}

void Curtains::update(float delta)
{
    if (m_active)
        BaseElement::update(delta);
}

void Curtains::draw()
{
    if (m_active)
        BaseElement::draw();
}
