#include "nxkit/text/TextLabelBuilder.h"

#include "nxkit/core/Services.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/RichTextContentBuilder.h"
#include "nxkit/text/TextResources.h"
#include "nxkit/ui/Image.h"

#include <algorithm>
#include <cfloat>

namespace {

/// A size limit of this value means unlimited.
constexpr float kUnlimited = FLT_MAX;

NX3::TextAlignment contentAlignment(int32_t alignment)
{
    if (alignment == BaseElement::LEFT)
        return NX3::TextAlignment::Left;
    if (alignment == BaseElement::RIGHT)
        return NX3::TextAlignment::Right;
    return NX3::TextAlignment::Center;
}

} // namespace

TextLabelBuilder& TextLabelBuilder::defaults()
{
    static TextLabelBuilder builder{DefaultsTag{}};
    return builder;
}

TextLabelBuilder::TextLabelBuilder() : TextLabelBuilder(defaults()) {}

TextLabelBuilder::TextLabelBuilder(ZString* newText) : TextLabelBuilder()
{
    text = newText;
}

TextLabelBuilder::TextLabelBuilder(const std::string& utf8Text) : TextLabelBuilder()
{
    text = ZString::createWithStdString(utf8Text);
}

TextLabelBuilder::TextLabelBuilder(ResourceId newTextId) : TextLabelBuilder()
{
    textId = newTextId;
}

TextLabelBuilder& TextLabelBuilder::setText(ZString* newText)
{
    text = newText;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setAreaQuad(ResourceId quad)
{
    areaQuad = quad;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setMaxSize(const Vector& size)
{
    maxSize = size;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setColor(float r, float g, float b, float a)
{
    color = RGBAColor{r, g, b, a};
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setColorRGB(uint32_t rgb)
{
    return setColor(static_cast<float>((rgb >> 16) & 255) / 255.0f, static_cast<float>((rgb >> 8) & 255) / 255.0f,
                    static_cast<float>(rgb & 255) / 255.0f, 1.0f);
}

TextLabelBuilder& TextLabelBuilder::setScaleRange(float minimum, float maximum)
{
    minScale = minimum;
    maxScale = maximum;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setAlignment(int32_t newAlignment)
{
    alignment = newAlignment;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setEmbeddedElements(const std::vector<BaseElement*>& elements)
{
    for (BaseElement* element : elements)
        embeddedElements.emplace_back(element);
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setSecondFont(int64_t resource)
{
    secondFontId = resource;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setFont(int64_t resource)
{
    fontId = resource;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::clearOption()
{
    fontMode = FONTS_FIRST;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setOption()
{
    fontMode = FONTS_SECOND;
    return *this;
}

TextLabelBuilder& TextLabelBuilder::setSingleLine()
{
    singleLine = true;
    return *this;
}

void TextLabelBuilder::setDefaultFont(int64_t resource)
{
    defaults().fontId = resource;
}

void TextLabelBuilder::setDefaultSecondFont(int64_t resource)
{
    defaults().secondFontId = resource;
}

void TextLabelBuilder::setDefaultColor(float r, float g, float b, float a)
{
    defaults().color = RGBAColor{r, g, b, a};
}

void TextLabelBuilder::setDefaultFontMode(int32_t mode)
{
    defaults().fontMode = mode;
}

RichText* TextLabelBuilder::build() const
{
    TextLabelBuilder work(*this);
    if (work.textId.value != -1)
        work.text = TextResources::findString(work.textId);
    if (work.areaQuad.value != -1)
        work.maxSize = Image::getQuadSize(work.areaQuad);
    if (work.fontMode == FONTS_FIRST)
        work.secondFontId = work.fontId;
    else if (work.fontMode == FONTS_SECOND)
        work.fontId = work.secondFontId;
    RichText* label = work.createLabel();
    if (work.areaQuad.value != -1)
        label->setResourceId(work.areaQuad);
    if (!work.name.empty())
        label->setName(ZString::createWithStdString(work.name));
    return label;
}

RichText* TextLabelBuilder::createLabel() const
{
    const Vector limit{maxSize.x <= 0.0f ? kUnlimited : maxSize.x, maxSize.y <= 0.0f ? kUnlimited : maxSize.y};
    RichText* label = RichText::alloc();
    label->autorelease();
    label->init();
    label->setMaxSize(limit);
    label->setScaleRange(std::max(minScale, FLT_MIN), maxScale);

    RichTextContentBuilder content(NX3::Services::instance(), TextResources::findFontResource(fontId),
                                   TextResources::findFontResource(secondFontId));
    content.setAlignment(contentAlignment(alignment));
    content.setColor(glm::vec4(color.r, color.g, color.b, color.a));
    content.parse(text ? text->getText() : std::u32string());
    label->setFormattedText(content.getResult());

    if (!embeddedElements.empty()) {
        std::vector<BaseElement*> elements;
        for (const utility::shared<BaseElement>& element : embeddedElements)
            elements.push_back(element.get());
        label->setEmbeddedElements(elements);
    }
    label->setWrapToWidth(!singleLine);
    if (layoutEngine)
        label->setLayoutEngine(layoutEngine);
    label->updateLayout(false);
    label->invalidate();
    label->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
    return label;
}
