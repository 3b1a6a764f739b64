#pragma once

#include "game/online/ServerConfigManagerDelegate.h"
#include "game/store/screen/SeasonalContent.h"

namespace mok2::customization {

/// The seasonal content kinds the server switches on, each kept in a bool preference.
enum ContentKind : int { ChristmasHat = 0, EasterContent = 1, BackToSchoolContent = 2 };

/// The customizations' server configuration: one switch per content kind, kept in the preferences.
class Configuration : public ServerConfigManagerDelegate, public SeasonalContent {
public:
    /// Registers with the configuration manager, which parses its current configuration at once.
    Configuration();
    ~Configuration() override;
    Configuration(const Configuration&) = delete;
    Configuration& operator=(const Configuration&) = delete;

    /// Each kind is on when its node (anywhere in the document) has active="true"; written unflushed.
    void parse(XMLNode* root) override;
    /// The preference of that kind; false for a kind not in the table.
    static bool isContentActive(int kind);
    bool isBackToSchoolActive() const override { return isContentActive(BackToSchoolContent); }
};

} // namespace mok2::customization
