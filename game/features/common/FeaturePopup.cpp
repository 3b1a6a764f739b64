/*
 * Builds a plain popup in one call: a white panel, a shrinkable black title and a captioned close
 * button that reports to the popup itself. It returns itself, so creation and setup can be
 * chained.
 */
#include "game/features/common/FeaturePopup.h"

#include "game/widgets/CaptionButton.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"

namespace {

constexpr float kPanelWidth = 520.0f;
constexpr float kPanelHeight = 360.0f;

} // namespace

FeaturePopup* FeaturePopup::initWithTitle(const char* title, const char* closeCaption)
{
    initWithSize(Vector{kPanelWidth, kPanelHeight});
    RectangleElement* panel = RectangleElement::create();
    panel->filled = 1;
    panel->rectColor = RGBAColor{1.0f, 1.0f, 1.0f, 1.0f};
    panel->setSize(kPanelWidth, kPanelHeight);
    addChild(panel);
    // If no text can be made, the popup goes without a title but keeps its close button.
    if (Text* text = Text::createWithFontAndString(FNT_BIG_FONT, ZString::createWithUtf8(title))) {
        text->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::TOP);
        text->setPosition(0.0f, 90.0f);
        text->color = RGBAColor{0.0f, 0.0f, 0.0f, 1.0f};
        // Leaves 20 units free on each side: 520 - 40 = 480.
        text->shrinkToWidth(kPanelWidth - 40.0f);
        addChild(text);
    }
    Button* close = createCaptionButton(ZString::createWithUtf8(closeCaption), kCloseButtonId, this);
    close->setAnchors(BaseElement::CENTER, BaseElement::HCENTER | BaseElement::BOTTOM);
    close->setPosition(0.0f, -70.0f);
    addChild(close);
    return this;
}
