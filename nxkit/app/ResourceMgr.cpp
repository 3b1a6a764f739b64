#include "nxkit/app/ResourceMgr.h"

#include "nxkit/app/NX2FontResourceWrapper.h"
#include "nxkit/app/OALSound.h"
#include "nxkit/app/ResourceHooks.h"
#include "nxkit/app/ResourceMgrDelegate.h"
#include "nxkit/app/Strings.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PackedBytes.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/TerminationRequest.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/FontResourceLoaded.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ColoredTexturedShader.h"
#include "nxkit/ui/ElementFactory.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/Texture2D.h"
#include "nxkit/ui/TextureWarmUp.h"

#include <algorithm>

namespace {

constexpr int32_t kClassCount = 7;

/// Serialises background loads and a manager's dealloc; process-wide, so two
/// loaders never run creators at the same time.
std::recursive_mutex& loaderMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

bool isFontKind(ResourceKind kind)
{
    return kind == ResourceKind::PrerenderedFont || kind == ResourceKind::FontSet;
}

} // namespace

ResourceMgr* ResourceMgr::init()
{
    if (!ZObject::init())
        return nullptr;
    zReleaseAndSet(elementFactory, (new ElementFactory())->init());
    currentClass = 1;
    scaleTable.assign(kClassCount, 1.0f);
    fontScale = 1.0f;
    alive = std::make_shared<bool>(true);
    ownerThread = std::this_thread::get_id();
    return this;
}

void ResourceMgr::dealloc()
{
    // a loader step that holds the mutex finishes before the manager goes
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    if (alive)
        *alive = false;
    uninstallResourceHooks(this);
    // textures waiting for their warm-up step go with the manager that made them
    TextureWarmUp::shared().clear();
    std::map<int64_t, ZObject*> objects;
    {
        std::lock_guard<std::mutex> tableLock(loadedMutex);
        objects.swap(loaded);
    }
    for (auto& entry : objects)
        entry.second->release();
    zReleaseHeld(elementFactory);
    elementFactory = nullptr;
    ZObject::dealloc();
}

void ResourceMgr::setFallbackClasses(const int32_t* classes, int32_t count)
{
    fallbackClasses.assign(classes, classes + (count > 0 ? count : 0));
}

void ResourceMgr::setResourceTable(const ResourceTable& newTable)
{
    table = newTable;
}

void ResourceMgr::resetQueue()
{
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    queue.clear();
    loadedCount = 0;
    delegate = nullptr;
}

void ResourceMgr::setDelegate(ResourceMgrDelegate* newDelegate)
{
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    delegate = newDelegate;
}

void ResourceMgr::unloadQueued()
{
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    for (int64_t resource : queue) {
        if (resource != -1)
            unloadResource(resource);
    }
    queue.clear();
}

void ResourceMgr::addToQueue(int64_t resource)
{
    queue.push_back(resource);
}

bool ResourceMgr::isQueued(int64_t resource) const
{
    return std::find(queue.begin(), queue.end(), resource) != queue.end();
}

void ResourceMgr::loadQueueEntry(int64_t resource, bool uploadNow)
{
    ZObject* object = loadResource(resource, uploadNow);
    // a failed entry counts as done too, or a loading screen would wait for ever
    ++loadedCount;
    if (!object) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource %1 did not load; counted as done", resource);
        return;
    }
    if (delegate)
        delegate->onResourceLoaded(resource);
}

void ResourceMgr::loadQueued(bool uploadNow)
{
    // a copy: a delegate may queue more while the walk goes on
    const std::vector<int64_t> entries = queue;
    for (int64_t resource : entries) {
        // the process is ending: the frame ends here, with the queue still loading, so the loop quits at once
        if (NX3::terminationSignal() != 0)
            return;
        if (resource != -1)
            loadQueueEntry(resource, uploadNow);
    }
    if (delegate)
        delegate->onAllResourcesLoaded();
}

void ResourceMgr::loadQueuedInBackground()
{
    if (runMode.framesOnly) {
        // the same walk as the loader thread's, inside the call
        walkQueue(this, alive, queue, false);
        return;
    }
    // made here, so that nothing on the loader thread creates GL state
    ColoredTexturedShader::getInstance();
    std::thread(walkQueue, this, alive, queue, true).detach();
}

void ResourceMgr::walkQueue(ResourceMgr* manager, std::shared_ptr<bool> alive, std::vector<int64_t> queue,
                            bool ownThread)
{
    for (int64_t resource : queue) {
        // the process is ending: the queue stays unfinished and unreported
        if (NX3::terminationSignal() != 0)
            return;
        std::lock_guard<std::recursive_mutex> lock(loaderMutex());
        // a cleared flag never comes back, so the report below is skipped too
        if (!*alive || resource == -1)
            break;
        manager->loadQueueEntry(resource, false);
        // the loader thread's own pool; the calling thread's drains at its frame's end
        if (ownThread)
            ZAutoreleasePool::drain();
    }
    // drained before the report: once it is made, the thread touches nothing shared
    if (ownThread)
        ZAutoreleasePool::drain();
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    if (*alive && manager->delegate)
        manager->delegate->onAllResourcesLoaded();
}

bool ResourceMgr::isLoading()
{
    return static_cast<int64_t>(queue.size()) != loadedCount;
}

bool ResourceMgr::isQueueLoaded()
{
    return !isLoading();
}

float ResourceMgr::getLoadingProgress()
{
    if (queue.empty())
        return 100.0f;
    return static_cast<float>(loadedCount) * 100.0f / static_cast<float>(queue.size());
}

bool ResourceMgr::isResourceLoaded(int64_t resource)
{
    return getResource(resource) != nullptr;
}

ZObject* ResourceMgr::getResource(int64_t resource)
{
    ZObject* object = storedObject(resource);
    // only an element file loaded ahead is stored packed
    return dynamic_cast<PackedBytes*>(object) ? buildKeptElement(resource) : object;
}

ZObject* ResourceMgr::storedObject(int64_t resource)
{
    std::lock_guard<std::mutex> lock(loadedMutex);
    auto found = loaded.find(resource);
    return found == loaded.end() ? nullptr : found->second;
}

ZObject* ResourceMgr::buildKeptElement(int64_t resource)
{
    // never beside a loader step or an unload; recursive, as a tree may look up another element file
    std::lock_guard<std::recursive_mutex> lock(loaderMutex());
    PackedBytes* packed = nullptr;
    {
        std::lock_guard<std::mutex> tableLock(loadedMutex);
        auto found = loaded.find(resource);
        if (found == loaded.end())
            return nullptr;
        packed = dynamic_cast<PackedBytes*>(found->second);
        // built by another thread while this one waited
        if (!packed)
            return found->second;
        // out of the table while its tree is built: a tree that looks itself up finds nothing, as at load
        loaded.erase(found);
    }
    const ResourceInfo info = getResourceInfo(resource);
    BaseElement* root = buildElement(info.fileName, packed->unpack(), static_cast<const uint8_t*>(info.data));
    packed->release();
    if (!root)
        return nullptr;
    root->retain();
    std::lock_guard<std::mutex> tableLock(loadedMutex);
    const auto [found, stored] = loaded.emplace(resource, root);
    if (!stored)
        root->release();
    return found->second;
}

int64_t ResourceMgr::getResourceId(const ZObject* object)
{
    std::lock_guard<std::mutex> lock(loadedMutex);
    for (const auto& [resource, held] : loaded) {
        if (held == object)
            return resource;
    }
    return -1;
}

ZString* ResourceMgr::getString(ResourceId id)
{
    auto* strings = dynamic_cast<Strings*>(getResource(id.getResource()));
    return strings ? strings->getString(static_cast<int32_t>(id.value & 0xFFFF)) : nullptr;
}

void ResourceMgr::unloadResource(int64_t resource)
{
    // the loader's step (creators, pool drain) never runs beside an unload
    std::lock_guard<std::recursive_mutex> loaderLock(loaderMutex());
    ZObject* object = nullptr;
    {
        std::lock_guard<std::mutex> lock(loadedMutex);
        auto found = loaded.find(resource);
        if (found == loaded.end())
            return;
        object = found->second;
        loaded.erase(found);
    }
    object->release();
}

void ResourceMgr::loadResources(const std::vector<int64_t>& resources)
{
    for (int64_t resource : resources) {
        if (!isResourceLoaded(resource))
            addToQueue(resource);
    }
}

void ResourceMgr::unloadResources(const std::vector<int64_t>& resources)
{
    for (auto it = resources.rbegin(); it != resources.rend(); ++it)
        unloadResource(*it);
}

ZString* ResourceMgr::getFileName(int64_t resource)
{
    return const_cast<ZString*>(getResourceInfo(resource).fileName);
}

ZString* ResourceMgr::getFileName(int64_t resource, int32_t resolutionClass)
{
    return const_cast<ZString*>(getResourceInfo(resource, resolutionClass).fileName);
}

ZObject* ResourceMgr::loadResource(int64_t resource, bool uploadNow)
{
    // an element file loaded ahead keeps its bytes: it is built from them, not read again
    if (dynamic_cast<PackedBytes*>(storedObject(resource)))
        return buildKeptElement(resource);
    const ResourceInfo info = getResourceInfo(resource);
    if (!info.fileName && !info.data) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource %1 has no file in the table", resource);
        return nullptr;
    }
    const float sx = getScaleX(info);
    const float sy = getScaleY(info);
    ZObject* object = nullptr;
    switch (info.kind) {
    case ResourceKind::Texture:
        object = createTexture(info.fileName, static_cast<const TextureInfo*>(info.data), resource, uploadNow, sx, sy);
        break;
    case ResourceKind::PrerenderedFont:
        object = createPrerenderedFont(info.fileName, static_cast<const PrerenderedFontInfo*>(info.data), resource,
                                       uploadNow, sx, sy);
        break;
    case ResourceKind::Sound:
    case ResourceKind::Music:
    case ResourceKind::SoundAlt:
        object = createSound(info.fileName, info.data, resource, !uploadNow);
        break;
    case ResourceKind::DataFile:
        object = createData(info.fileName, info.data);
        break;
    case ResourceKind::Strings:
        object = createStrings(info.fileName, info.data);
        break;
    case ResourceKind::ElementFile:
        object = uploadNow ? static_cast<ZObject*>(createElement(info.fileName, static_cast<const uint8_t*>(info.data)))
                           : PackedBytes::createWithData(readBundleFile(info.fileName));
        break;
    case ResourceKind::FontSet:
        object = createFontSet(static_cast<const FontSetInfo*>(info.data));
        break;
    default:
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource %1 has kind %2, which nothing loads", resource,
                 static_cast<int32_t>(info.kind));
        return nullptr;
    }
    if (!object)
        return nullptr;
    // the table's count is taken before the object can be seen (and unloaded) through the table
    object->retain();
    bool stored = false;
    {
        std::lock_guard<std::mutex> lock(loadedMutex);
        stored = loaded.emplace(resource, object).second;
    }
    // a second load of a number leaves the first object; the new one goes with its pool
    if (!stored) {
        object->release();
        return object;
    }
    if (isFontKind(info.kind) && std::this_thread::get_id() == ownerThread)
        NX3::getEventBus()->post(NX3::Events::FontResourceLoaded{});
    return object;
}

ResourceInfo ResourceMgr::getResourceInfo(int64_t resource)
{
    return getResourceInfo(resource, 0);
}

ResourceInfo ResourceMgr::getResourceInfo(int64_t resource, int32_t resolutionClass)
{
    auto found = table.find(resource);
    if (found == table.end() || !found->second.first || found->second.count <= 0)
        return ResourceInfo{};
    const ResourceInfo* records = found->second.first;
    const int32_t count = found->second.count;
    if (count == 1)
        return records[0];
    const int32_t wanted = resolutionClass == 0 ? currentClass : resolutionClass;
    for (int32_t i = 0; i < count; ++i) {
        if (records[i].resolutionClass == wanted)
            return records[i];
    }
    for (int32_t fallback : fallbackClasses) {
        for (int32_t i = 0; i < count; ++i) {
            if (records[i].resolutionClass == fallback)
                return records[i];
        }
    }
    return records[0];
}

int64_t ResourceMgr::getResourceIdByName(const ZString* fileName)
{
    if (!fileName)
        return -1;
    for (const auto& [resource, records] : table) {
        if (records.first && records.count > 0 && records.first->fileName &&
            records.first->fileName->isEqualToString(fileName))
            return resource;
    }
    return -1;
}

ZString* ResourceMgr::getBundlePath(const ZString* fileName)
{
    if (!fileName)
        return nullptr;
    const std::shared_ptr<NX3::IFileSystem> files = NX3::Services::instance()->get<NX3::IFileSystem>();
    if (!files) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "No file system to find %1 in", fileName->getUtf8String());
        return nullptr;
    }
    // the file system refuses absolute names and ".." parts: a name never leaves the assets
    const std::string path = files->getFullPath(NX3::FileSystemLocation::Assets, fileName->getUtf8String());
    if (path.empty()) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::ResourceMgr, "Resource file name %1 refused", fileName->getUtf8String());
        return nullptr;
    }
    return ZString::createWithStdString(path);
}

float ResourceMgr::classScale(const ResourceInfo& info) const
{
    const int32_t resolutionClass = info.resolutionClass == 0 ? currentClass : info.resolutionClass;
    if (resolutionClass < 0 || resolutionClass >= static_cast<int32_t>(scaleTable.size()))
        return 1.0f;
    return scaleTable[resolutionClass];
}

float ResourceMgr::getScaleX(const ResourceInfo& info)
{
    return classScale(info);
}

float ResourceMgr::getScaleY(const ResourceInfo& info)
{
    return classScale(info);
}

std::pair<float, float> ResourceMgr::getScale(const ResourceInfo& info)
{
    const auto* texture = static_cast<const TextureInfo*>(info.data);
    if (info.kind == ResourceKind::Texture && texture && texture->scaleByClass == 0)
        return screenScale();
    return {getScaleX(info), getScaleY(info)};
}

std::pair<float, float> ResourceMgr::screenScale()
{
    // before the screen layout exists its scale is 0, which would make every size infinite
    const bool ready = ScreenSizeMgr::scaleX > 0.0f && ScreenSizeMgr::scaleY > 0.0f;
    return ready ? std::make_pair(ScreenSizeMgr::scaleX, ScreenSizeMgr::scaleY) : std::make_pair(1.0f, 1.0f);
}
