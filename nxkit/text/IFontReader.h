#pragma once

#include <memory>
#include <string>

#include "nxkit/core/IInputStream.h"
#include "nxkit/text/FreeTypeFontDescription.h"

namespace NX3 {

class IFont;
class IFontTextureManager;

/// Makes fonts from font files it recognises by extension.
class IFontReader {
public:
    virtual ~IFontReader() = default;
    /// Extension without the dot.
    virtual bool canRead(const std::string& extension) const = 0;
    virtual std::shared_ptr<IFont> createFont(std::shared_ptr<IFontTextureManager> textureManager,
        const std::shared_ptr<IInputStream>& stream, const FreeTypeFontDescription& description)
        = 0;
};

} // namespace NX3
