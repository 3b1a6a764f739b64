/*
 * Creates the string array in `init` and releases it in `dealloc`, before the base class's
 * teardown.
 */
#include "nxkit/app/LocaleSet.h"

#include "nxkit/core/ZString.h"

LocaleSet* LocaleSet::init()
{
    if (!ZObject::init())
        return nullptr;
    strings = (new ZArray<ZString>())->init();
    return this;
}

void LocaleSet::dealloc()
{
    zReleaseHeld(strings);
    strings = nullptr;
    ZObject::dealloc();
}
