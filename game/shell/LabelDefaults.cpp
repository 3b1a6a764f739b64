/*
 * Hands the label builder its shared fonts, colour and font mode through static setters, so one
 * call serves every builder.
 */
#include "game/shell/LabelDefaults.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/text/TextLabelBuilder.h"

void installLabelDefaults()
{
    TextLabelBuilder::setDefaultFont(FNT_BIG_FONT);
    TextLabelBuilder::setDefaultSecondFont(FNT_SMALL_FONT);
    TextLabelBuilder::setDefaultColor(0.29f, 0.18f, 0.1f, 1.0f);
    TextLabelBuilder::setDefaultFontMode(TextLabelBuilder::FONTS_SECOND);
}
