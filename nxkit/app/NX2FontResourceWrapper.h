#pragma once

#include "nxkit/core/ZObject.h"

#include <memory>

namespace NX3 {
class IFont;
class IFontResource;
} // namespace NX3

/// What the resource manager keeps for a font resource: a counted object
/// around the shared font resource that text attributes hold.
class NX2FontResourceWrapper : public ZObject {
public:
    /// Autoreleased, holding an `NX2FontResource` of the font.
    static NX2FontResourceWrapper* createWithFont(std::shared_ptr<NX3::IFont> font);

    const char* className() const override { return "NX2FontResourceWrapper"; }

    /// Holds a new `NX2FontResource` of the font in place of the one it held.
    NX2FontResourceWrapper* setFont(std::shared_ptr<NX3::IFont> font);

    const std::shared_ptr<NX3::IFontResource>& getFontResource() const { return fontResource; }

private:
    std::shared_ptr<NX3::IFontResource> fontResource;
};
