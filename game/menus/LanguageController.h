#pragma once

#include "game/menus/LanguageDelegate.h"
#include "game/shell/view/Mok2View.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <functional>

/// The flag of a language code, from the menu's art; any other code, or none, gives the English flag.
ResourceId getLanguageFlag(const ZString* language);

/// The language grid of the settings: a flag per language of the build, the current one checked. A choice stores
/// the language, reloads the fonts when the new language needs other ones, rebuilds the loading screen, tells the
/// delegate and leaves at once.
class LanguageController : public Mok2View, public ButtonDelegate {
public:
    static constexpr int32_t kBack = 0;
    static constexpr int32_t kFirstLanguage = 1000;
    static constexpr int32_t kLanguageCount = 10;

    /// Autoreleased, not initialised.
    static LanguageController* create();
    /// The build's language codes in their index order.
    static const char* languageCode(int32_t index);
    /// Whether the two languages draw with different fonts.
    static bool needsFontReload(const std::string& from, const std::string& to);
    /// Set by the root: rebuilds its loading screen in the new language.
    static inline std::function<void()> recreateLoadingController;

    const char* className() const override { return "LanguageController"; }
    bool onKeyDown(int32_t key) override;
    View* initWithParent(View* parent) override;
    void onButtonPressed(int32_t buttonId) override;

    /// Not owned.
    LanguageDelegate* languageDelegate = nullptr;
    int32_t selectedLanguage = -1;

private:
    void createElements();
    void reloadFonts(const std::string& previous, const std::string& code);
};
