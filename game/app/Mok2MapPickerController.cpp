/*
 * Keeps the design document out of the list of maps and fits the base picker's moves to the build.
 * With debugging on, the base class chooses the next map and the last name can be stored; with it
 * off, the loader's own order is followed and the stored name is null. A reload selects the
 * current name again.
 */
#include "game/app/Mok2MapPickerController.h"

#include "game/devtools/MapPickerElement.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/MasterGameDesign.h"
#include "game/shell/ZMapLoader.h"
#include "nxkit/core/Preferences.h"

#include <string>

namespace {

const char kStoredMapKey[] = "MY_LEVEL";
const char kTestMap[] = "!_qurn_test.xml";

/// The design document's name without ".xml": every name beginning with it is left out.
std::string designDocumentStem()
{
    // A name without ".xml" is kept whole, because find then gives npos and substr takes
    // everything.
    const std::string name = MasterGameDesign::getDocumentName()->getUtf8String();
    return name.substr(0, name.find(".xml"));
}

} // namespace

Mok2MapPickerController* Mok2MapPickerController::create()
{
    auto* controller = new Mok2MapPickerController();
    controller->autorelease();
    return controller;
}

void Mok2MapPickerController::loadNextMap()
{
    if (isDebugEnabled()) {
        ZMapPickerView::loadNextMap();
        return;
    }
    if (getLoader())
        getLoader()->loadNextMap();
}

void Mok2MapPickerController::reloadCurrentMap()
{
    ZString* name = getCurrentMapName(this);
    if (!name)
        return;
    // held across the load, which replaces the loader's own copy
    name->retain();
    selectMap(name);
    name->release();
}

void Mok2MapPickerController::showList(ZArray<ZString>* names)
{
    MasterGameDesign::instance();
    const std::string stem = designDocumentStem();
    ZArray<ZString>* kept = ZArray<ZString>::create();
    // A null array still reaches the base class, as an empty list.
    for (int32_t i = 0; names && i < names->count(); ++i) {
        ZString* name = names->objectAtIndex(i);
        // Searching from position 0, rfind can match only at the start: with the stem "design",
        // "design_2.xml" is dropped and "my_design.xml" stays. An empty stem would match every
        // name and empty the list.
        if (name && name->getUtf8String().rfind(stem, 0) != 0)
            kept->addObject(name);
    }
    ZMapPickerView::showList(kept);
    setMapField(getStoredMapName());
}

ZString* Mok2MapPickerController::getCurrentMapName(Mok2MapPickerController* controller)
{
    ZString* name = controller && controller->getLoader() ? controller->getLoader()->getCurrentMapName() : nullptr;
    return name ? ZString::createCopy(name) : nullptr;
}

void Mok2MapPickerController::storeCurrentMapName(Mok2MapPickerController*, ZString* name)
{
    if (!isDebugEnabled() || !Preferences::instance || !name)
        return;
    Preferences::instance->setStringForKey(name, ZString::createWithUtf8(kStoredMapKey), true);
}

ZString* Mok2MapPickerController::getStoredMapName()
{
    if (!isDebugEnabled())
        return nullptr;
    ZString* fallback = ZString::createWithUtf8(kTestMap);
    return Preferences::instance
        ? Preferences::instance->getStringForKey(ZString::createWithUtf8(kStoredMapKey), fallback)
        : fallback;
}

ZString* Mok2MapPickerController::getEntryName(Mok2MapPickerController* controller, int32_t, int32_t row)
{
    const MapPickerElement* entry = controller ? controller->getRow(row) : nullptr;
    // The picker's rows have to be filled before this call, or the test map is returned.
    return entry ? ZString::createWithStdString(entry->entry.entryName) : ZString::createWithUtf8(kTestMap);
}
