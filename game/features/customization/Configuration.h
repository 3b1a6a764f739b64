#pragma once

namespace mok2::customization {

/// The seasonal content kinds the server switches on, each kept in a bool preference.
enum ContentKind : int { ChristmasHat = 0, EasterContent = 1, BackToSchoolContent = 2 };

/// The customizations' server configuration.
class Configuration {
public:
    virtual ~Configuration() = default;
    /// The preference of that kind; false for a kind not in the table.
    bool isContentActive(int kind) const;
};

} // namespace mok2::customization
