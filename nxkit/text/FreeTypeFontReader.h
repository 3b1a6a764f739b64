#pragma once

#include "nxkit/text/IFontReader.h"

namespace NX3 {

/// The reader of every font file format FreeType opens.
class FreeTypeFontReader : public IFontReader {
public:
    explicit FreeTypeFontReader(float scale);

    /// Lower-case extensions only, compared exactly.
    bool canRead(const std::string& extension) const override;
    std::shared_ptr<IFont> createFont(std::shared_ptr<IFontTextureManager> textureManager,
        const std::shared_ptr<IInputStream>& stream, const FreeTypeFontDescription& description) override;

private:
    float scale = 1.0f;
};

} // namespace NX3
