#pragma once

#include <string>
#include <vector>

namespace mok2::customization {

/// The seasonal customizations in force; none until the server lists some.
class Manager {
public:
    virtual ~Manager() = default;
    const std::vector<std::string>& getCustomizations() const { return customizations; }

private:
    std::vector<std::string> customizations;
};

} // namespace mok2::customization
