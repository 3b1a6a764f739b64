#include "game/devtools/ZMapPickerView.h"

#include "game/devtools/ZMapLoader.h"
#include "nxkit/core/Preferences.h"

ZMapPickerView* ZMapPickerView::init(View* parent, ZMapLoader* loader, int64_t font)
{
    initWithParent(parent);
    if (loader)
        loader->retain();
    zReleaseAndSet(this->loader, loader);
    this->font = font;
    return this;
}

void ZMapPickerView::dealloc()
{
    zReleaseAndSet(loader, static_cast<ZMapLoader*>(nullptr));
    View::dealloc();
}

void ZMapPickerView::loadNextMap()
{
    if (!loader)
        return;
    if (!loader->isPicked()) {
        loader->loadNextMap();
        return;
    }
    ZString* current = loader->getCurrentMapName();
    if (!current)
        return;
    const std::string currentName = fileNameOf(current->getUtf8String());
    auto at = entries.begin();
    while (at != entries.end() && at->name != currentName)
        ++at;
    if (at == entries.end())
        return;
    for (++at; at != entries.end(); ++at) {
        if (at->type != "dir") {
            mapField = at->name;
            selectMap(ZString::createWithStdString(at->name));
            return;
        }
    }
}

void ZMapPickerView::reloadMap()
{
    if (loader)
        loader->reloadMap();
}

void ZMapPickerView::selectMap(ZString* name)
{
    if (!loader || !name)
        return;
    loader->setPicked();
    loader->loadMapNamed(name);
    if (Preferences::instance)
        Preferences::instance->setStringForKey(name, ZString::createWithUtf8("LAST_LOADED_MAP"), false);
}

void ZMapPickerView::showList(ZArray<ZString>* names)
{
    entries.clear();
    for (int32_t i = 0; names && i < names->count(); ++i) {
        if (ZString* name = names->objectAtIndex(i))
            entries.push_back({name->getUtf8String(), "file"});
    }
}

void ZMapPickerView::setMapField(ZString* name)
{
    mapField = name ? name->getUtf8String() : std::string();
}

std::string ZMapPickerView::fileNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
