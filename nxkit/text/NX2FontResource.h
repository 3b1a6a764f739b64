/*
 * Presents one font through the font resource interface; getFont returns a reference to the
 * member, so a caller that may outlive the resource must copy the pointer.
 */
#pragma once

#include <memory>
#include <string>

#include "nxkit/text/IFont.h"
#include "nxkit/text/IFontResource.h"

/// The application's font resource: a font, and nothing else.
class NX2FontResource : public NX3::IFontResource {
public:
    explicit NX2FontResource(std::shared_ptr<NX3::IFont> font);
    static std::shared_ptr<NX2FontResource> create(std::shared_ptr<NX3::IFont> font);

    const std::shared_ptr<NX3::IFont>& getFont() const override { return font; }
    std::string getName() const override { return {}; }

private:
    std::shared_ptr<NX3::IFont> font;
};
