/*
 * Holds one string, its font and its alignment, and turns them into the formatted text that the
 * base element lays out and draws. The init methods set the layout engine first, then the font and
 * attribute, and the setters build on these. setString is the centre: it stores the string, sets
 * the maximal size, builds one run from a copy of the attribute and lays out. Changes to the
 * attribute therefore reach the screen only through a later setString, which is why the font
 * setter ends in one. The measuring functions at the end use no element at all.
 */
#include "nxkit/text/Text.h"

#include <limits>

#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/TextMarkupParser.h"
#include "nxkit/text/TextResources.h"

namespace {

constexpr float Unlimited = std::numeric_limits<float>::max();
constexpr float NoWidth = -1.0f;

std::shared_ptr<NX3::IFontResource> loadedFont(int64_t font)
{
    auto resource = TextResources::findFontResource(font);
    if (!resource) {
        // drawn with the dummy font: the text keeps its place but shows nothing
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Text, "Font resource %1 is not loaded", font);
    }
    return resource;
}

ZString* attributeName(const char* name)
{
    return ZString::createWithCString(name);
}

} // namespace

// Creation.

Text::Text()
{
    // The lambdas capture this, so the properties belong to this very object. The align and string
    // setters call virtual methods, so a subclass's override also serves assignments through the
    // property.
    alignProperty = { [this] { return alignFlags; }, [this](int32_t flags) { setAlign(flags); } };
    stringProperty = { [this] { return getString(); }, [this](ZString* string) { setString(string); } };
    fontProperty = { [this] { return fontResource; },
        [this](std::shared_ptr<NX3::IFontResource> font) { replaceFont(std::move(font)); } };
    maxHeightProperty = { [this] { return maxSize.y; },
        [this](float height) { setMaxSize({ maxSize.x, height }); } };
}

Text* Text::alloc()
{
    return new Text();
}

Text* Text::createWithFontAndString(int64_t font, ZString* string)
{
    Text* text = alloc();
    text->autorelease();
    return text->initWithFontAndString(font, string);
}

Text* Text::createWithFontStringAndWidth(int64_t font, ZString* string, int32_t alignFlags, float maxWidth)
{
    Text* text = alloc();
    text->autorelease();
    return text->initWithFontStringAlignAndWidth(font, string, alignFlags, maxWidth);
}

Text* Text::createFromXml(const XMLNode* node)
{
    Text* text = alloc();
    text->autorelease();
    text->initWithFont(loadedFont(node->getLongLongAttribute(attributeName("font"), 0)));
    // Alignment is set before the string because setString copies the attribute into the run; set
    // afterwards, it would not show until the next string.
    if (node->hasAttribute(attributeName("align"))) {
        ZString* align = node->getAttribute(attributeName("align"), nullptr);
        text->alignProperty.set(BaseElement::alignmentFromString(align));
    }
    if (node->hasAttribute(attributeName("string"))) {
        const ResourceId id(node->getLongLongAttribute(attributeName("string"), 0));
        ZString* string = TextResources::findString(id);
        if (node->hasAttribute(attributeName("width"))) {
            text->setString(string, node->getFloatAttribute(attributeName("width"), NoWidth));
        } else {
            text->setString(string);
        }
    }
    // Height comes last: setString resets the maximal height to Unlimited whether or not a width
    // is given, and would wipe out a height set earlier.
    if (node->hasAttribute(attributeName("height"))) {
        text->maxHeightProperty.set(node->getFloatAttribute(attributeName("height"), Unlimited));
    }
    return text;
}

Text* Text::initWithFont(std::shared_ptr<NX3::IFontResource> font)
{
    if (!initWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance())) {
        return nullptr;
    }
    // The attribute takes its copy of the font here, before the next line moves the pointer away.
    attribute = NX3::TextAttribute(NX3::Services::instance(), font);
    fontResource = std::move(font);
    refreshLayout();
    return this;
}

Text* Text::initWithFontAndString(int64_t font, ZString* string)
{
    if (!initWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance())) {
        return nullptr;
    }
    fontResource = loadedFont(font);
    attribute = NX3::TextAttribute(NX3::Services::instance(), fontResource);
    setString(string);
    return this;
}

Text* Text::initWithFontStringAlignAndWidth(int64_t font, ZString* string, int32_t flags, float maxWidth)
{
    if (!initWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance())) {
        return nullptr;
    }
    fontResource = loadedFont(font);
    attribute = NX3::TextAttribute(NX3::Services::instance(), fontResource);
    // Must follow the construction of the attribute, which sets the provider's default alignment
    // and would overwrite these flags, and precede setString, which copies the attribute.
    setAlign(flags);
    setString(string, maxWidth);
    return this;
}

// String and alignment.

void Text::setString(ZString* string, float maxWidth)
{
    textString = string;
    // The comparison is exact, so only -1 means no limit. A width of 100 gives a box 100 wide and
    // unlimited in height, dropping any earlier height limit.
    if (maxWidth != NoWidth) {
        setMaxSize({ maxWidth, Unlimited });
    } else {
        clearMaxSize();
    }
    setFormattedText(NX::makeFormattedText(string, attribute));
    refreshLayout();
}

void Text::setString(ZString* string)
{
    // Goes through the virtual overload with a width, so a subclass that overrides that one sees
    // both kinds of call.
    setString(string, NoWidth);
}

ZString* Text::getString()
{
    return textString.get();
}

void Text::setAlign(int32_t flags)
{
    alignFlags = flags;
    // HCENTER wins when RIGHT is set as well; flags with neither give Left.
    if ((flags & HCENTER) != 0) {
        attribute.alignment = NX3::TextAlignment::Center;
    } else if ((flags & RIGHT) != 0) {
        attribute.alignment = NX3::TextAlignment::Right;
    } else {
        attribute.alignment = NX3::TextAlignment::Left;
    }
}

void Text::replaceFont(std::shared_ptr<NX3::IFontResource> font)
{
    // Lays out with the old font first, since the setString below reads width from this layout. A
    // text 120 wide then gets 120 as its maximal width for the new font.
    refreshLayout();
    fontResource = font;
    attribute.font = std::move(font);
    // the text keeps the width it had with the old font
    setString(textString.get(), width);
}

// Layout and size.

void Text::refreshLayout()
{
    updateLayout(true);
    invalidate();
}

void Text::resize(bool wrap, float newWidth, float newHeight)
{
    // Wrapping and maximal size are both set before the one layout at the end, so no layout runs
    // with only half of the change. The shrink and wrap methods differ only in this flag.
    setWrapToWidth(wrap);
    setMaxSize({ newWidth, newHeight });
    refreshLayout();
}

void Text::shrinkToWidth(float newWidth)
{
    resize(false, newWidth, Unlimited);
}

void Text::shrinkToSize(Vector size)
{
    resize(false, size.x, size.y);
}

void Text::shrinkToSize(float newWidth, float newHeight)
{
    resize(false, newWidth, newHeight);
}

void Text::wrapToSize(Vector size)
{
    resize(true, size.x, size.y);
}

void Text::wrapToSize(float newWidth, float newHeight)
{
    resize(true, newWidth, newHeight);
}

float Text::getLayoutWidth()
{
    // Every call pays for a full layout, as does getLayoutHeight, so keep the result instead of
    // asking in a loop.
    refreshLayout();
    return width;
}

float Text::getLayoutHeight()
{
    refreshLayout();
    return height;
}

// Markup and measuring.

void Text::setMarkup(ZString* markup, float maxWidth)
{
    if (!markup) {
        Text::setString(nullptr, maxWidth);
        return;
    }
    NX3::TextMarkupParser parser(NX3::Services::instance(), fontResource, fontResource);
    parser.parse(markup->getText());
    const NX3::FormattedText formatted = parser.getResult();
    // the plain characters go through this class's setter: a subclass's would see them as new markup
    Text::setString(NX::formattedTextToString(formatted.runs), maxWidth);
    // Replaces the single plain run that setString has just built, so it has to come second. The
    // layout made there was for the plain run, hence another one for the parsed runs.
    setFormattedText(formatted);
    refreshLayout();
}

float Text::measureCharacter(const std::shared_ptr<NX3::IFontResource>& font, char32_t codePoint)
{
    if (!font || !font->getFont()) {
        return 0.0f;
    }
    const NX3::GlyphRef glyph = font->getFont()->getGlyph(static_cast<uint32_t>(codePoint));
    // a character no font has adds nothing, whatever a font would answer for index -1
    if (!glyph.font || glyph.index < 0) {
        return 0.0f;
    }
    // The advance is asked of the font named in the glyph, which need not be the one the search
    // began with, because an index has meaning only in its own font.
    return glyph.font->getGlyphAdvance(static_cast<uint32_t>(glyph.index));
}

float Text::measureString(const std::shared_ptr<NX3::IFontResource>& font, const ZString* string)
{
    if (!string) {
        return 0.0f;
    }
    // Advances of 10, 12 and 10 give 32; a character without a glyph adds 0, and so does every
    // character when the font is empty.
    float total = 0.0f;
    for (const char32_t codePoint : string->getText()) {
        total += measureCharacter(font, codePoint);
    }
    return total;
}
