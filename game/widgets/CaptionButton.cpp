/*
 * Builds caption buttons from plain filled rectangles instead of art. The two public builders
 * differ only in the colour they pass to `createButtonOn`, which makes two faces with the same
 * caption and hands both to one `Button`.
 */
#include "game/widgets/CaptionButton.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"

namespace {

constexpr float kWidth = 240.0f;
constexpr float kHeight = 80.0f;
// a caption keeps clear of the face's edges, so longer translations shrink instead of spilling out
constexpr float kCaptionMargin = 16.0f;

// the first caption background is green, the second blue
constexpr RGBAColor kFirstBackground{0.2f, 0.62f, 0.25f, 1.0f};
constexpr RGBAColor kSecondBackground{0.16f, 0.4f, 0.78f, 1.0f};

// One face of a button. The shade multiplies the colour channels but not alpha: green 0.62 at
// shade 0.7 becomes 0.434, still opaque. If no text can be made, the face is a bare box.
BaseElement* face(ZString* caption, RGBAColor background, float shade)
{
    RectangleElement* box = RectangleElement::create();
    box->filled = 1;
    box->rectColor = RGBAColor{background.r * shade, background.g * shade, background.b * shade, 1.0f};
    box->setSize(kWidth, kHeight);
    if (Text* text = Text::createWithFontAndString(FNT_BIG_FONT, caption)) {
        text->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        // The margin counts on both sides, leaving 240 - 2 * 16 = 208 units for the caption.
        text->shrinkToWidth(kWidth - 2.0f * kCaptionMargin);
        box->addChild(text);
    }
    return box;
}

Button* createButtonOn(RGBAColor background, ZString* caption, int32_t buttonId, ButtonDelegate* delegate)
{
    // Replaced once here, so both faces get the same non-null string.
    ZString* text = caption ? caption : ZString::createWithUtf8("");
    Button* button = Button::createWithElements(face(text, background, 1.0f), face(text, background, 0.7f), buttonId);
    button->delegate = delegate;
    return button;
}

} // namespace

Button* createCaptionButton(ZString* caption, int32_t buttonId, ButtonDelegate* delegate)
{
    return createButtonOn(kFirstBackground, caption, buttonId, delegate);
}

Button* createCaptionButtonAlt(ZString* caption, int32_t buttonId, ButtonDelegate* delegate)
{
    return createButtonOn(kSecondBackground, caption, buttonId, delegate);
}
