/*
 * Builds the starting look of a text run, with the alignment taken from the font provider among
 * the services, and compares two looks field by field.
 */
#include "nxkit/text/TextAttribute.h"

#include "nxkit/core/Services.h"
#include "nxkit/text/IFontProvider.h"

namespace NX3 {

namespace {

TextAlignment defaultAlignment(const std::shared_ptr<Services>& services)
{
    const std::shared_ptr<IFontProvider> provider = services ? services->get<IFontProvider>() : nullptr;
    // The provider's number is cast without a range check, so a value outside the enumeration is
    // kept as it is.
    return provider ? static_cast<TextAlignment>(provider->getDefaultAlignment()) : TextAlignment::Left;
}

} // namespace

TextAttribute::TextAttribute(const std::shared_ptr<Services>& services, std::shared_ptr<IFontResource> font)
    : font(std::move(font))
    , alignment(defaultAlignment(services))
    , color(1.0f, 1.0f, 1.0f, 1.0f)
    , shadowColor(0.0f, 0.0f, 0.0f, 1.0f)
    , scale(1.0f, 1.0f)
    , offset(0.0f, 0.0f)
{
}

bool TextAttribute::operator==(const TextAttribute& other) const
{
    // Floats are compared exactly, so an attribute with a NaN component is unequal even to itself.
    return font == other.font && alignment == other.alignment && color == other.color
        && shadowColor == other.shadowColor && scale == other.scale && offset == other.offset;
}

} // namespace NX3
