#pragma once

/// The seasonal content the server switched on, as the store's customization list needs it; the customization
/// feature registers it. Without it no season is on.
class SeasonalContent {
public:
    virtual ~SeasonalContent() = default;
    /// Whether the back-to-school items are listed even when not owned.
    virtual bool isBackToSchoolActive() const = 0;
};
