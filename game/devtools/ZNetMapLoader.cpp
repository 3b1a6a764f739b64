#include "game/devtools/ZNetMapLoader.h"

ZNetMapLoader* ZNetMapLoader::create()
{
    auto* location = new ZNetMapLoader();
    location->init();
    location->autorelease();
    return location;
}
