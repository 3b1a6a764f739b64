/*
 * Answers questions about a resource number through the application's resource manager, fetched
 * anew at each call. A caller first gets the kind, then passes it to the two tests.
 */
#include "nxkit/app/SoundResources.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/OALSound.h"
#include "nxkit/app/ResourceMgr.h"

namespace {

ResourceMgr* resources()
{
    return NX::Application::instance()->getResourceMgr();
}

} // namespace

namespace SoundResources {

int32_t kind(int64_t number)
{
    ResourceMgr* manager = resources();
    if (!manager)
        return -1;
    const ResourceInfo info = manager->getResourceInfo(number);
    // A record without a file name counts as none; -1 then fails both kind tests.
    return info.fileName ? static_cast<int32_t>(info.kind) : -1;
}

bool isEffect(int32_t kind)
{
    return kind == int32_t(ResourceKind::Sound) || kind == int32_t(ResourceKind::SoundAlt);
}

bool isMusic(int32_t kind)
{
    return kind == int32_t(ResourceKind::Music);
}

OALSound* loaded(int64_t number)
{
    ResourceMgr* manager = resources();
    // A resource of another class also gives null.
    return manager ? dynamic_cast<OALSound*>(manager->getResource(number)) : nullptr;
}

} // namespace SoundResources
