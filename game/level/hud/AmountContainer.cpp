#include "game/level/hud/AmountContainer.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/Image.h"

namespace {

constexpr float kTextBox = 30.0f;

/// The badge's label: the text laid out within 30 × 30, its left edge at the centre line's start.
RichText* buildLabel(ZString* text)
{
    TextLabelBuilder builder(text);
    builder.setFont(FNT_SMALL_FONT)
        .setSecondFont(FNT_SMALL_FONT)
        .setMaxSize(Vector{kTextBox, kTextBox})
        // white reads on the red badge at 5:1; the labels' brown made 2.4:1
        .setColor(1.0f, 1.0f, 1.0f, 1.0f)
        .setAlignment(BaseElement::LEFT | BaseElement::VCENTER);
    return builder.build();
}

} // namespace

AmountContainer* AmountContainer::create()
{
    auto* container = new AmountContainer();
    container->autorelease();
    container->init();
    return container;
}

AmountContainer* AmountContainer::init()
{
    BaseElement::init();
    setName(ZString::createWithUtf8("amount"));
    setAnchors(CENTER, CENTER);
    amountText = buildLabel(ZString::createWithUtf8(""));
    amountText->visible = false;
    addChild(amountText);
    checkImage = Image::createWithQuad(IMG_HUD_btn_slot_check);
    checkImage->setAnchors(CENTER, CENTER);
    checkImage->visible = false;
    addChild(checkImage);
    return this;
}

void AmountContainer::setAmount(ZString* text)
{
    // the label keeps its settings: a new one of the same builder takes its slot
    RichText* label = buildLabel(text);
    addChildWithIndex(label, 0);
    amountText = label;
    amountText->visible = true;
    checkImage->visible = false;
}

void AmountContainer::showCheck()
{
    amountText->visible = false;
    checkImage->visible = true;
}
