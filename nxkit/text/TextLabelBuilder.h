#pragma once

#include "nxkit/core/RGBAColor.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/core/Shared.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RichText;

namespace NX3 {
class ITextLayoutEngine;
}

/// Describes a text label and builds it as a `RichText` anchored at its centre.
/// Every builder starts from the process-wide defaults (fonts, colour, font mode),
/// which the product sets once at start-up. Setters chain.
class TextLabelBuilder {
public:
    /// Values of `fontMode`: both fonts from `fontId`, both from `secondFontId`, or each its own.
    enum : int32_t { FONTS_FIRST = 0, FONTS_SECOND = 1 };

    TextLabelBuilder();
    explicit TextLabelBuilder(ZString* newText);
    explicit TextLabelBuilder(const std::string& utf8Text);
    explicit TextLabelBuilder(ResourceId newTextId);

    TextLabelBuilder& setText(ZString* newText);
    TextLabelBuilder& setAreaQuad(ResourceId quad);
    TextLabelBuilder& setMaxSize(const Vector& size);
    TextLabelBuilder& setColor(float r, float g, float b, float a);
    /// 0xRRGGBB, opaque.
    TextLabelBuilder& setColorRGB(uint32_t rgb);
    TextLabelBuilder& setScaleRange(float minimum, float maximum);
    TextLabelBuilder& setAlignment(int32_t newAlignment);
    /// Appends the elements; the markup places them by index.
    TextLabelBuilder& setEmbeddedElements(const std::vector<BaseElement*>& elements);
    TextLabelBuilder& setSecondFont(int64_t resource);
    TextLabelBuilder& setFont(int64_t resource);
    /// Both fonts from `fontId`.
    TextLabelBuilder& clearOption();
    /// Both fonts from `secondFontId`.
    TextLabelBuilder& setOption();
    TextLabelBuilder& setSingleLine();

    /// Start-up settings of the process-wide defaults.
    static void setDefaultFont(int64_t resource);
    static void setDefaultSecondFont(int64_t resource);
    static void setDefaultColor(float r, float g, float b, float a);
    static void setDefaultFontMode(int32_t mode);

    /// A new autoreleased label; the builder is unchanged.
    RichText* build() const;

    utility::shared<ZString> text;
    /// Localized string used instead of `text`; −1 none.
    ResourceId textId;
    /// A layout quad giving the maximum size and the label's resource id; −1 none.
    ResourceId areaQuad;
    /// A component ≤ 0 means unlimited.
    Vector maxSize{0.0f, 0.0f};
    std::string name;
    float minScale = 0.1f;
    float maxScale = 1.0f;
    /// LEFT, RIGHT, anything else centred.
    int32_t alignment = BaseElement::HCENTER;
    RGBAColor color{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<utility::shared<BaseElement>> embeddedElements;
    int64_t secondFontId = -1;
    int64_t fontId = -1;
    int32_t fontMode = FONTS_SECOND;
    bool singleLine = false;
    /// Replaces the label's own engine when set.
    std::shared_ptr<NX3::ITextLayoutEngine> layoutEngine;

private:
    struct DefaultsTag {};
    explicit TextLabelBuilder(DefaultsTag) {}
    static TextLabelBuilder& defaults();
    RichText* createLabel() const;
};
