/*
 * Builds the two popups of the debug screen and answers what they report back. A showcase button
 * carries its entry's id to the popup, whose delegate is the DebugController;
 * popupCustomButtonPressed then asks the installed builder for that entry and shows the result
 * under PopupCloser. The energy popup takes another path: its TuneEnergy panel is the target of
 * its own buttons, changes the stored values and redraws its labels from them. createPopupShowcase
 * loads the art that popupDismissed unloads, so a showcase that is created has to be shown and
 * dismissed to release it.
 */
#include "game/devtools/screen/DebugController.h"

#include "game/devtools/screen/PopupCloser.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/EnergyHelper.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/widgets/ButtonFactory.h"
#include "game/widgets/Mok2Popup.h"
#include "game/widgets/PopupFactory.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"

#include <array>
#include <string>

namespace {

constexpr float kShowcaseHeight = 960.0f;
// Centred in the 960 asked for the popup, this leaves 48 above and 48 below the scrolling list.
constexpr float kShowcaseViewHeight = 864.0f;
constexpr float kShowcaseGap = 5.0f;
constexpr float kShowcaseButtonScale = 0.5f;
constexpr float kTuneEnergyHeight = 400.0f;
constexpr float kTuneRowHeight = 50.0f;
constexpr float kTuneRowGap = 5.0f;
constexpr float kTuneColumnGap = 25.0f;
constexpr float kTuneColumnWidth = 400.0f;
constexpr int32_t kPoolStep = 5;
constexpr int32_t kRefuelLevelStep = 5;
constexpr int32_t kRefuelSpeedStep = 10;
// entry N has the id N + 1
constexpr int32_t kSamsungGiftEntry = 37;

// Indexed from 0 and shown with that index, while the button's id is one higher: "12. Rate me"
// sends id 13. The order must match kShowcaseBuilders in PopupShowcase.cpp, or a button opens
// another entry's popup.
const char* const kShowcaseTitles[DebugController::kShowcaseEntries] = {
    "Connection problem", "Winter set gift", "Unlock bonus levels", "Locked pack", "Game completed",
    "Cloud progress available", "Cloud restore ok/fail", "Force update", "Hints gift", "Balloon gift", "Bomb gift",
    "Teleport gift", "Rate me", "Fingertrace Sale", "Coins Sale", "Balloons Sale", "Hints Sale", "Teleports Sale",
    "Bombs Sale", "Hat Sale", "Connect to Facebook", "Out of Energy", "Chest gift", "Cartoon reward",
    "Cartoon question", "Closed gates with timer", "Skipped ads", "No ads", "Ads question", "Ads reward", "Thanks",
    "Store popup", "Map more games", "Skipped cartoon", "Use powerups!", "Facebook logout", "IAP warning",
    "Samsung gift", "Superiour bundle", "Powerups tutorial", "Mission reward popup", "Wrong promo code 1",
    "Wrong promo code 2", "Promo redeem gift", "Coins popup", "Debug Crosspromo state", "Free Hints", "Double Hints",
    "Hints For Ad", "Double Hints Error", "Hints For Ad Error", "Closed gates", "Present popup", "TOS popup",
    "TOS popup updated"};

// the entries the edition keeps, besides the store's own gift
bool isPremiumShowcaseEntry(int32_t entry)
{
    // These are indexes, not ids, so 12 stands for "Rate me" and not for the entry with id 12.
    return entry <= 8 || entry == 12 || entry == 20 || entry == 35 || (entry >= 45 && entry <= 50) || entry == 53
        || entry == 54;
}

bool isShowcaseEntryListed(int32_t entry)
{
    // Tested before the edition, so on the Samsung store the gift is listed in the premium edition
    // too, although isPremiumShowcaseEntry(37) is false.
    if (entry == kSamsungGiftEntry)
        return isSamsungStore();
    if (isPremiumEdition())
        return isPremiumShowcaseEntry(entry);
    // Outside the premium edition only entries 1 to 3 drop out here: 0 and 4 are listed, 2 is not.
    return entry < 1 || entry > 3;
}

ZString* tuneKey(const char* key)
{
    return ZString::createWithUtf8(key);
}

int32_t storedEnergyValue(const char* key)
{
    // A key that was never stored and missing preferences both read as 0, so the panel can still
    // draw its labels.
    return Preferences::instance ? Preferences::instance->getIntForKey(tuneKey(key), 0) : 0;
}

// written to storage at once, unbounded either way
void stepEnergyValue(const char* key, int32_t delta)
{
    if (!Preferences::instance)
        return;
    // The new value is built on the stored one: from an unset key, one plus on the refuel level
    // stores 5, and two minuses after it bring that to -5.
    Preferences::instance->setIntForKey(storedEnergyValue(key) + delta, tuneKey(key), true);
}

// Minus and plus buttons around a label for each of the pool size, the refuel level and the refuel speed.
class TuneEnergy : public BaseElement, public ButtonDelegate {
public:
    // Each plus id is its minus id plus one. addRow depends on this, as it receives only the minus
    // id.
    enum : int32_t { PoolDown = 0, PoolUp = 1, LevelDown = 2, LevelUp = 3, SpeedDown = 4, SpeedUp = 5 };

    static TuneEnergy* create()
    {
        auto* panel = new TuneEnergy();
        panel->autorelease();
        return panel;
    }

    const char* className() const override { return "TuneEnergy"; }

    TuneEnergy* init() override
    {
        if (!BaseElement::init())
            return nullptr;
        VBox* rows = VBox::alloc();
        rows->initWithAlign(HCENTER, kTuneColumnGap, kTuneColumnWidth);
        // The labels must be filled before refresh() runs, and their order here is the order of
        // the lines built there.
        labels[0] = addRow(rows, "max pool nnn", PoolDown);
        labels[1] = addRow(rows, "refuel level nnn", LevelDown);
        labels[2] = addRow(rows, "refuel speed nnnn", SpeedDown);
        rows->layout();
        rows->setAnchorAndParentAnchor(CENTER);
        addChild(rows);
        setSize(rows->width, rows->height);
        setAnchorAndParentAnchor(CENTER);
        refresh();
        return this;
    }

    void onButtonPressed(int32_t buttonId) override
    {
        switch (buttonId) {
        case PoolDown:
        case PoolUp:
            // The pool goes through EnergyHelper, which is also where refresh() reads it, while
            // the two refuel values are kept directly under their preference keys.
            EnergyHelper::changeMaxPool(buttonId == PoolUp ? kPoolStep : -kPoolStep);
            break;
        case LevelDown:
        case LevelUp:
            stepEnergyValue("ENERGY_REFUEL_LEVEL", buttonId == LevelUp ? kRefuelLevelStep : -kRefuelLevelStep);
            break;
        case SpeedDown:
        case SpeedUp:
            stepEnergyValue("ENERGY_REFUEL_SPEED", buttonId == SpeedUp ? kRefuelSpeedStep : -kRefuelSpeedStep);
            break;
        default:
            break;
        }
        // Reads all three values back instead of tracking them here, so the labels show what is
        // really stored. An unknown id changes nothing and merely redraws.
        refresh();
    }

private:
    Text* addRow(VBox* rows, const char* placeholder, int32_t minusId)
    {
        HBox* row = new HBox();
        row->autorelease();
        row->initWithAlign(VCENTER, kTuneRowGap, kTuneRowHeight);
        Text* label = Text::createWithFontAndString(FNT_BIG_FONT, tuneKey(placeholder));
        row->addChild(createTextButton(tuneKey("-"), minusId, this));
        row->addChild(label);
        row->addChild(createTextButton(tuneKey("+"), minusId + 1, this));
        // The row is laid out once, while the label still holds its placeholder, so the run of "n"
        // reserves the room for the digits. refresh() changes the text without a new layout; a
        // longer line needs a longer placeholder.
        row->layout();
        rows->addChild(row);
        return label;
    }

    void refresh()
    {
        const std::array<std::string, 3> lines = {
            NX3::formatString("max pool %1", EnergyHelper::getMaxPool()),
            NX3::formatString("refuel level %1", storedEnergyValue("ENERGY_REFUEL_LEVEL")),
            NX3::formatString("refuel speed %1", storedEnergyValue("ENERGY_REFUEL_SPEED"))};
        for (size_t i = 0; i < lines.size(); ++i)
            labels[i]->setString(ZString::createWithStdString(lines[i]));
    }

    std::array<Text*, 3> labels{};
};

// A popup with the close cross, its first child emptied, reporting to the screen.
Mok2Popup* createDebugPopup(DebugController* screen, float height)
{
    Mok2Popup* popup = PopupFactory::createPopup(true, height);
    popup->getChild(0)->removeAllChildren();
    // Makes the controller receive both the popup's custom button presses and its dismissal.
    popup->delegate = screen;
    return popup;
}

} // namespace

Mok2Popup* DebugController::createPopupShowcase()
{
    Mok2Popup* popup = createDebugPopup(this, kShowcaseHeight);
    const float width = PopupFactory::getTextWidth();
    // This local hides the member of the same name, so the debug screen's own column stays
    // untouched.
    VBox* column = VBox::alloc();
    column->initWithAlign(HCENTER, kShowcaseGap, width);
    for (int32_t entry = 0; entry < kShowcaseEntries; ++entry) {
        if (!isShowcaseEntryListed(entry))
            continue;
        // The number in the caption is the entry's index. Skipped entries leave gaps instead of
        // renumbering, so a title keeps its number and id in each edition.
        ZString* caption = ZString::createWithStdString(NX3::formatString("%1. %2", entry, kShowcaseTitles[entry]));
        ::Button* button = createTextButton(caption, entry + 1, popup);
        button->setName(caption);
        button->setScale(kShowcaseButtonScale);
        column->addChild(button);
    }
    column->layout();
    ScrollableContainer* scroller = ScrollableContainer::alloc();
    scroller->autorelease();
    scroller->initWithViewSize(column, width, kShowcaseViewHeight);
    scroller->setAnchorAndParentAnchor(CENTER);
    popup->addChild(scroller);
    // Done before the popup is returned, so the art is ready when the first entry is pressed.
    // popupDismissed makes the matching unload call.
    PopupCloser::instance()->loadResources(currentResourceMgr());
    return popup;
}

Mok2Popup* DebugController::createTuneEnergyPopup()
{
    Mok2Popup* popup = createDebugPopup(this, kTuneEnergyHeight);
    // The panel is the delegate of its own buttons, so plus and minus presses go to
    // TuneEnergy::onButtonPressed and not to popupCustomButtonPressed, where ids 1 to 5 would open
    // showcase entries.
    popup->addChild(TuneEnergy::create()->init());
    return popup;
}

void DebugController::popupCustomButtonPressed(Popup* popup, int32_t buttonId)
{
    (void)popup;
    // The builder is checked as well because calling an empty std::function throws. Ids 1 to 55
    // pass.
    if (buttonId < 1 || buttonId > kShowcaseEntries || !showcaseEntry)
        return;
    Popup* shown = showcaseEntry(this, buttonId);
    if (!shown)
        return;
    // Set before show() and in place of whatever delegate the builder left, so that a custom
    // button closes the popup instead of starting its usual action.
    shown->delegate = PopupCloser::instance();
    shown->show();
}

void DebugController::popupDismissed(Popup* popup)
{
    (void)popup;
    PopupCloser::instance()->unloadResources(currentResourceMgr());
}
