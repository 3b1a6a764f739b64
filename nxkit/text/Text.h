#pragma once

#include <cstdint>
#include <memory>

#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Property.h"
#include "nxkit/text/TextAttribute.h"
#include "nxkit/text/TextElement.h"

class XMLNode;

namespace NX3 {
class IFontResource;
}

/// The everyday text element: one string in one font, with alignment flags and an optional
/// maximal width or box, laid out by the shared simple engine. Every change lays the text out
/// at once, so its size can be read right away. Main thread only.
class Text : public NX::TextElement {
public:
    /// Constructed, count 1, not initialised.
    static Text* alloc();
    /// Pooled; the font is a loaded font resource's number.
    static Text* createWithFontAndString(int64_t font, ZString* string);
    static Text* createWithFontStringAndWidth(int64_t font, ZString* string, int32_t alignFlags, float maxWidth);
    /// Pooled, from a "Text" node: "font" (resource number), "align", "string" (string id),
    /// "width" and "height".
    static Text* createFromXml(const XMLNode* node);

    /// Sum of the font's advances of the string's code points; no kerning, scale or attribute.
    static float measureString(const std::shared_ptr<NX3::IFontResource>& font, const ZString* string);
    static float measureCharacter(const std::shared_ptr<NX3::IFontResource>& font, char32_t codePoint);

    Text();

    const char* className() const override { return "Text"; }

    /// Nothing is shown until a string is set.
    virtual Text* initWithFont(std::shared_ptr<NX3::IFontResource> font);
    virtual Text* initWithFontAndString(int64_t font, ZString* string);
    virtual Text* initWithFontStringAlignAndWidth(int64_t font, ZString* string, int32_t flags, float maxWidth);
    /// A width other than -1 wraps the text at it; -1 lifts the maximal size.
    virtual void setString(ZString* string, float maxWidth);
    virtual void setString(ZString* string);
    /// Null before the first string.
    virtual ZString* getString();
    /// LEFT, HCENTER, RIGHT element flags; takes effect at the next `setString`.
    virtual void setAlign(int32_t flags);
    /// Lays out now so the size is current; the next draw lays out once more.
    virtual void refreshLayout();
    /// One line at most as wide as width, scaled down to half size at least.
    virtual void shrinkToWidth(float width);
    virtual void shrinkToSize(Vector size);
    virtual void shrinkToSize(float width, float height);
    /// Wrapped at the width, and shrunk when the lines are still too tall or a word too wide.
    virtual void wrapToSize(Vector size);
    virtual void wrapToSize(float width, float height);
    virtual float getLayoutWidth();
    virtual float getLayoutHeight();

    /// Bracket markup; the string property keeps the text without the tags. The runs start from
    /// the font's default attribute, not from `attribute`.
    void setMarkup(ZString* markup, float maxWidth);

    NX::Property<int32_t> alignProperty;
    NX::Property<ZString*> stringProperty;
    NX::Property<std::shared_ptr<NX3::IFontResource>> fontProperty;
    NX::Property<float> maxHeightProperty;
    /// The string shown, without markup.
    utility::shared<ZString> textString;
    std::shared_ptr<NX3::IFontResource> fontResource;
    /// The attribute of the single run built from `textString`.
    NX3::TextAttribute attribute;
    int32_t alignFlags = BaseElement::HCENTER;

private:
    void replaceFont(std::shared_ptr<NX3::IFontResource> font);
    void resize(bool wrap, float width, float height);
};
