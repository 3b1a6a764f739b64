#include "game/widgets/Rollbar.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/Touch.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr float kWidth = 140.0f;
constexpr float kHeight = 360.0f;

} // namespace

Rollbar* Rollbar::create()
{
    auto* bar = new Rollbar();
    bar->init();
    bar->setSize(kWidth, kHeight);
    RectangleElement* window = RectangleElement::create();
    window->filled = 1;
    window->rectColor = RGBAColor{0.16f, 0.2f, 0.27f, 1.0f};
    window->setSize(kWidth, kHeight / 3.0f);
    window->setAnchors(CENTER, CENTER);
    bar->addChild(window);
    bar->label = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8("0"));
    bar->label->retain();
    bar->label->setAnchors(CENTER, CENTER);
    bar->addChild(bar->label);
    bar->autorelease();
    return bar;
}

void Rollbar::dealloc()
{
    zReleaseAndSet(label, static_cast<Text*>(nullptr));
    BaseElement::dealloc();
}

void Rollbar::setValue(int32_t newValue)
{
    value = std::clamp(newValue, 0, kMaxValue);
    showValue();
}

void Rollbar::resetPosition()
{
    finger = -1;
    setValue(0);
}

void Rollbar::showValue()
{
    if (label)
        label->setString(ZString::createWithStdString(std::to_string(value)));
}

bool Rollbar::onTouchDown(const NX::Touch& touch)
{
    if (!visible || !containsPoint(touch.x, touch.y))
        return false;
    finger = touch.id;
    dragStartY = touch.y;
    dragStartValue = value;
    return true;
}

bool Rollbar::onTouchMove(const NX::Touch& touch)
{
    if (touch.id != finger)
        return false;
    const auto steps = static_cast<int32_t>(std::trunc((dragStartY - touch.y) / kStep));
    if (steps != 0)
        touched = true;
    setValue(dragStartValue + steps);
    return true;
}

bool Rollbar::onTouchUp(const NX::Touch& touch)
{
    if (touch.id != finger)
        return false;
    finger = -1;
    return true;
}
