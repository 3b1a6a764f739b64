/*
 * Shows the medal icon with the total medal count to its right. The count is read once at
 * creation; each update only refits the width to the icon and text.
 */
#include "game/map/statusbar/MedalsIndicator.h"

#include "game/shell/GameProgress.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Image.h"

MedalsIndicator* MedalsIndicator::create()
{
    auto* indicator = new MedalsIndicator();
    indicator->autorelease();
    indicator->init();
    return indicator;
}

MedalsIndicator* MedalsIndicator::init()
{
    BaseElement::init();
    icon = Image::createWithQuad(IMG_MAP_COMMON_medal_icon);
    Image::setElementPositionWithQuadOffset(icon, IMG_MAP_COMMON_medal_icon);
    icon->x = 0.0f;
    icon->setAnchors(LEFT | TOP, LEFT | TOP);
    text = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithInt(getTotalMedals()));
    text->setAnchors(LEFT | VCENTER, RIGHT | VCENTER);
    // As a child of the icon, the text hangs its left edge on the icon's right one, so the
    // indicator's width is the sum of both.
    icon->addChild(text);
    addChild(icon);
    setSize(icon->width + text->width, icon->height);
    return this;
}

void MedalsIndicator::update(float delta)
{
    BaseElement::update(delta);
    width = icon->width + text->width;
}
