#include "game/effects/AppearanceElement.h"

#include "nxkit/core/Clock.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>

namespace mok2::visuals {

// a set clock's frames, not the machine's speed, decide whether the element was away
std::function<int64_t()> AppearanceElement::clock = [] { return NX3::steadyOrSetNanoseconds() / 1'000'000; };

AppearanceElement* AppearanceElement::create()
{
    auto* element = new AppearanceElement();
    element->init();
    element->autorelease();
    return element;
}

void AppearanceElement::update(float delta)
{
    const int64_t now = clock();
    // a long gap means the element was off the running screen: it may announce again
    if (m_lastUpdate >= 0 && now - m_lastUpdate > m_period)
        m_announced = false;
    m_lastUpdate = now;
    BaseElement::update(delta);
}

void AppearanceElement::draw()
{
    preDraw();
    const bool onScreen = isOnScreen();
    if (!onScreen) {
        m_announced = false;
    } else if (!m_announced) {
        m_announced = true;
        m_bus.post(events::BecameVisible{});
    }
    postDraw();
}

bool AppearanceElement::isOnScreen() const
{
    const Rect box = drawnScreenBox();
    const Vector screenTopLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector screenBottomRight = ScreenSizeMgr::getScreenBottomRight();
    return box.x + box.width > screenTopLeft.x && box.x < screenBottomRight.x && box.y + box.height > screenTopLeft.y &&
           box.y < screenBottomRight.y;
}

} // namespace mok2::visuals
