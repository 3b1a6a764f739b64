#include "game/effects/AppearanceElement.h"

#include "nxkit/ui/ScreenSizeMgr.h"

#include <algorithm>
#include <chrono>

namespace mok2::visuals {

std::function<int64_t()> AppearanceElement::clock = [] {
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
};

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
    const Vector corners[] = {cachedTransform.transformPoint(Vector{drawX, drawY}),
                              cachedTransform.transformPoint(Vector{drawX + width, drawY}),
                              cachedTransform.transformPoint(Vector{drawX, drawY + height}),
                              cachedTransform.transformPoint(Vector{drawX + width, drawY + height})};
    float left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const Vector& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    const Vector screenTopLeft = ScreenSizeMgr::getScreenTopLeft();
    const Vector screenBottomRight = ScreenSizeMgr::getScreenBottomRight();
    return right > screenTopLeft.x && left < screenBottomRight.x && bottom > screenTopLeft.y &&
           top < screenBottomRight.y;
}

} // namespace mok2::visuals
