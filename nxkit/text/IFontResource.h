#pragma once

#include <memory>
#include <string>

namespace NX3 {

class IFont;

/// A font as text attributes hold it.
class IFontResource {
public:
    virtual ~IFontResource() = default;
    /// The font; empty when the resource holds none.
    virtual const std::shared_ptr<IFont>& getFont() const = 0;
    virtual std::string getName() const = 0;
};

} // namespace NX3
