#pragma once

// Walks a drawn screen's element tree and tells what a player of a language would see wrong in its texts: the
// English text tagged with a language ("... [de]"), a character no font draws (a missing-glyph box), and a button
// caption that spills out of its button.

#include "tests/game/PressableAreas.h"

#include "nxkit/core/ZString.h"
#include "nxkit/text/FreeTypeFace.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/View.h"

#include <cstdio>
#include <memory>
#include <string>

/// The language codes a tagged text ends with.
inline const char* const kTaggedLanguages[] = {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};

/// How far a caption's box may reach past its button's, in pixels: the glyphs' own side bearings.
constexpr float kCaptionSlack = 3.0f;

/// The screen box `inner` lies inside `outer`, give or take the slack.
inline bool insideWithSlack(const Rect& inner, const Rect& outer)
{
    return inner.x >= outer.x - kCaptionSlack && inner.y >= outer.y - kCaptionSlack &&
           inner.x + inner.width <= outer.x + outer.width + kCaptionSlack &&
           inner.y + inner.height <= outer.y + outer.height + kCaptionSlack;
}

class ShownTextFaults {
public:
    /// `fallback`: the system font's face, which draws what the bundled fonts lack.
    explicit ShownTextFaults(const NX3::FreeTypeFace& fallback) : systemFace(fallback) {}

    /// Every text drawn under `element` since `forgetDrawnPlaces`, shown at full strength; `button`, the nearest
    /// button around it.
    void collect(BaseElement* element, float alpha = 1.0f, BaseElement* button = nullptr)
    {
        if (!element->visible)
            return;
        alpha *= element->color.a;
        if (dynamic_cast<Button*>(element) && wasDrawn(element))
            button = element;
        if (auto* text = dynamic_cast<NX::TextElement*>(element); text && wasDrawn(text) && alpha >= 0.5f)
            check(text, button);
        if (auto* view = dynamic_cast<View*>(element); view && view->getActiveChildView()) {
            collect(view->getActiveChildView(), alpha, button);
            return;
        }
        for (int32_t i = 0; i < element->childrenCount(); ++i) {
            if (BaseElement* child = element->getChild(i))
                collect(child, alpha, button);
        }
    }

    /// One line a fault; empty when none.
    std::string faults;
    int texts = 0;

private:
    void check(NX::TextElement* text, BaseElement* button)
    {
        ZString* string = NX::formattedTextToString(text->text.runs);
        const std::string utf8 = string ? string->getUtf8String() : std::string();
        if (utf8.empty())
            return;
        ++texts;
        for (const char* language : kTaggedLanguages) {
            if (utf8.find(std::string("[") + language + "]") != std::string::npos)
                faults += "\"" + utf8 + "\" is tagged untranslated\n";
        }
        for (const NX3::TextRun& run : text->text.runs) {
            const std::shared_ptr<NX3::IFont> font = run.attribute.font ? run.attribute.font->getFont() : nullptr;
            for (char32_t c : run.text) {
                // inline pictures take the private-use code points; line breaks draw nothing
                if ((c >= 0xE000 && c <= 0xF8FF) || c == U'\n' || c == U' ')
                    continue;
                if (!drawn(font, c)) {
                    char code[16];
                    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
                    faults += "\"" + utf8 + "\" has no glyph for " + code + "\n";
                }
            }
        }
        // a lone character beside a button is its badge, which stands over the face's edge by design
        if (button && string->getText().size() > 1 && !insideWithSlack(text->drawnScreenBox(), button->drawnScreenBox()))
            faults += "\"" + utf8 + "\" at " + describe(text->drawnScreenBox()) + " spills out of its button at " +
                      describe(button->drawnScreenBox()) + "\n";
    }

    /// A font of the text draws the character; the system font's share is asked of its face.
    bool drawn(const std::shared_ptr<NX3::IFont>& font, char32_t c) const
    {
        if (!font)
            return false;
        const NX3::GlyphRef glyph = font->getGlyph(c);
        if (!glyph.font || glyph.index == -1)
            return false;
        if (std::dynamic_pointer_cast<NX2::SystemFont>(glyph.font))
            return systemFace.getCharIndex(c) != 0;
        return true;
    }

    const NX3::FreeTypeFace& systemFace;
};
