/*
 * Builds a grid of flag buttons, one per language of the build, and carries a choice through to
 * the rest of the game. A press comes back as a button id from which the language index and then
 * its code are read. The font resource ids of the old and the new language decide whether fonts
 * are swapped. That swap has a fixed order around the stored preference: old fonts out, preference
 * written, new fonts in. After that the loading-screen hook and the delegate are told, and the
 * screen closes.
 */
#include "game/menus/LanguageController.h"

#include "game/menus/MenuScreens.h"
#include "game/shell/BuildTable.h"
#include "game/shell/Mok2ResourceMgr.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/VBox.h"

#include <map>
#include <string>
#include <vector>

namespace {

// Ten languages at three to a row give rows of 3, 3, 3 and 1 flags.
constexpr int32_t kFlagsPerRow = 3;
/// The fonts that have language variants.
const std::vector<int64_t> kLanguageFonts = {FNT_BIG_FONT, FNT_SMALL_FONT};

// The flag picture is made twice because the button takes one element for its released and one for
// its pressed state; both look alike. The id is what onButtonPressed later gets back.
Button* flagButton(const char* code, int32_t id, ButtonDelegate* delegate)
{
    ZString* name = ZString::createWithUtf8(code);
    Image* up = Image::createWithQuad(getLanguageFlag(name));
    Image* down = Image::createWithQuad(getLanguageFlag(name));
    Button* button = Button::createWithElements(up, down, id);
    button->delegate = delegate;
    return button;
}

} // namespace

ResourceId getLanguageFlag(const ZString* language)
{
    static const std::map<std::string, ResourceId> languageFlags = {
        {"en", IMG_MENU_SETTINGS_lang_en}, {"br", IMG_MENU_SETTINGS_lang_br}, {"es", IMG_MENU_SETTINGS_lang_es},
        {"nl", IMG_MENU_SETTINGS_lang_nl}, {"fr", IMG_MENU_SETTINGS_lang_fr}, {"it", IMG_MENU_SETTINGS_lang_it},
        {"de", IMG_MENU_SETTINGS_lang_de}, {"ja", IMG_MENU_SETTINGS_lang_ja}, {"tr", IMG_MENU_SETTINGS_lang_tr},
        {"ru", IMG_MENU_SETTINGS_lang_ru},
    };
    // A null language takes the same path as an unknown code: both end at end() and so at the
    // English flag.
    const auto found = language ? languageFlags.find(language->getUtf8String()) : languageFlags.end();
    return found == languageFlags.end() ? IMG_MENU_SETTINGS_lang_en : found->second;
}

LanguageController* LanguageController::create()
{
    auto* screen = new LanguageController();
    screen->autorelease();
    return screen;
}

// The index is not checked here, so callers must keep it within 0 to kLanguageCount - 1.
const char* LanguageController::languageCode(int32_t index)
{
    return buildTable[BT_FIRST_LANGUAGE + index];
}

// Compares the localised ids of the big font alone, and the answer stands for the whole of
// kLanguageFonts. Two languages that resolve to the same id keep the loaded fonts.
bool LanguageController::needsFontReload(const std::string& from, const std::string& to)
{
    return getLocalizedResourceId(FNT_BIG_FONT, from) != getLocalizedResourceId(FNT_BIG_FONT, to);
}

View* LanguageController::initWithParent(View* parent)
{
    Mok2View::initWithParent(parent);
    createElements();
    return this;
}

void LanguageController::createElements()
{
    MenuScreens::addBackground(this);
    MenuScreens::addBackButton(this, kBack);
    const std::string current = MenuScreens::currentLocale();
    // Both gaps are measured between marker quads of the settings art, so the spacing follows the
    // artwork and not a number in the code.
    const float rowGap = Image::getRelativeQuadOffsetAligned(IMG_MENU_SETTINGS_M_base, BOTTOM | LEFT,
                                                             IMG_MENU_SETTINGS_M_vo, TOP | LEFT)
                             .y;
    const float flagGap = Image::getRelativeQuadOffsetAligned(IMG_MENU_SETTINGS_M_base, TOP | RIGHT,
                                                              IMG_MENU_SETTINGS_M_ho, TOP | LEFT)
                              .x;
    auto* grid = VBox::alloc();
    grid->initWithAlign(HCENTER, rowGap, ScreenSizeMgr::designWidth);
    grid->setAnchorAndParentAnchor(CENTER);
    addChild(grid);
    HBox* row = nullptr;
    // i is the place in the grid and k the language index: places 0 to 8 show languages 1 to 9,
    // place 9 shows language 0.
    for (int32_t i = 0; i < kLanguageCount; ++i) {
        // English closes the grid, alone on the last row
        const int32_t k = i < kLanguageCount - 1 ? i + 1 : 0;
        const char* code = languageCode(k);
        Button* button = flagButton(code, kFirstLanguage + k, this);
        Image* mark = Image::createWithQuad(IMG_MENU_SETTINGS_mark);
        mark->setAnchors(MenuScreens::kTopLeft, MenuScreens::kTopLeft);
        Image::setElementPositionWithRelativeQuadOffset(mark, IMG_MENU_SETTINGS_M_base, IMG_MENU_SETTINGS_mark);
        // The code doubles as the element's name, by which onButtonPressed finds the mark again.
        mark->setName(ZString::createWithUtf8(code));
        mark->setEnabled(current == code);
        button->addChild(mark);
        // A new row starts at places 0, 3, 6 and 9. The row before it is full by then and can be
        // laid out.
        if (i % kFlagsPerRow == 0) {
            if (row)
                row->layout();
            row = new HBox();
            row->autorelease();
            row->initWithAlign(VCENTER, flagGap, button->height);
            grid->addChild(row);
        }
        row->addChild(button);
    }
    // The loop lays a row out only when the next one starts, so the last row is done here. The
    // grid comes after its rows.
    row->layout();
    grid->layout();
}

// Ids outside the language range, kBack among them, skip the whole choice and just close the
// screen.
void LanguageController::onButtonPressed(int32_t buttonId)
{
    if (buttonId >= kFirstLanguage && buttonId < kFirstLanguage + kLanguageCount) {
        MenuScreens::playTapSound();
        selectedLanguage = buttonId - kFirstLanguage;
        const std::string code = languageCode(selectedLanguage);
        // Read before the preference is written below; afterwards the old language could no longer
        // be told.
        const std::string previous = MenuScreens::currentLocale();
        const bool reload = needsFontReload(previous, code);
        ResourceMgr* manager = currentResourceMgr();
        // the previous variants go while the preference still names their language
        if (reload && manager)
            unloadLocalizedResources(manager, kLanguageFonts);
        if (Preferences::instance)
            Preferences::instance->setStringForKey(ZString::createWithStdString(code), Preferences::localeKey(), true);
        // Goes through all marks, so the old one is cleared in the same pass that sets the new
        // one.
        for (int32_t k = 0; k < kLanguageCount; ++k)
            if (BaseElement* mark = getChildWithName(ZString::createWithUtf8(languageCode(k))))
                mark->setEnabled(code == languageCode(k));
        if (reload && manager) {
            // With the delegate taken off and the queue emptied, the load that follows covers just
            // the fonts and reports to no earlier listener.
            manager->delegate = nullptr;
            manager->resetQueue();
            queueLocalizedResources(manager, kLanguageFonts);
            manager->loadQueued(true);
        }
        NX3::log(NX3::LogLevel::Info, "Menu", "Language chosen: %1 (fonts %2)", code, reload ? "reloaded" : "kept");
        // Runs after the font swap, so a loading screen built here finds the new language's fonts
        // and preference in place.
        if (recreateLoadingController)
            recreateLoadingController();
        if (languageDelegate)
            languageDelegate->onLanguageChanged(ZString::createWithStdString(code));
    }
    deactivate();
}

// Key 0 acts like the back button, without a change of language. The result is true for every key.
bool LanguageController::onKeyDown(int32_t key)
{
    if (key == 0) {
        MenuScreens::playTapSound();
        deactivate();
    }
    return true;
}
