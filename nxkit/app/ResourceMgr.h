#pragma once

#include "nxkit/app/ResourceInfo.h"
#include "nxkit/core/Rect.h"
#include "nxkit/core/ResourceId.h"
#include "nxkit/core/RunMode.h"
#include "nxkit/core/Vector.h"
#include "nxkit/core/ZObject.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class BaseElement;
class ElementFactory;
class NX2FontResourceWrapper;
class OALSound;
class ResourceMgrDelegate;
class Strings;
class Texture2D;
class ZData;
class ZString;

/// Turns resource numbers of the definition table into loaded objects
/// (textures, fonts, sounds, data, strings, element trees), keeps them until
/// unloaded, and loads a queue on the main thread or on a worker thread with
/// progress. One per application, made by `NX::Application::createResourceMgr`.
///
/// Where the members are defined:
/// - ResourceMgr.cpp: records, queue, loaders, lookups;
/// - ResourceCreators.cpp: one creator per kind and the geometry queries.
class ResourceMgr : public ZObject {
public:
    ResourceMgr* init() override;
    /// Stops a background load at its next step, then releases every object.
    void dealloc() override;
    const char* className() const override { return "ResourceMgr"; }

    virtual void setFallbackClasses(const int32_t* classes, int32_t count);
    /// The records themselves are shared, never freed here.
    virtual void setResourceTable(const ResourceTable& table);
    /// Empties the queue, zeroes the count and clears the delegate.
    virtual void resetQueue();
    /// Under the loader's lock: a background load reads the delegate when it reports.
    void setDelegate(ResourceMgrDelegate* newDelegate);
    /// Unloads every queued resource, then empties the queue.
    virtual void unloadQueued();
    virtual void addToQueue(int64_t resource);
    /// Whether the queue holds the number.
    bool isQueued(int64_t resource) const;
    /// Each entry but -1, in order; every entry tried counts as done. A termination request
    /// (`NX3::requestTermination`) stops the walk before the next entry, without the report.
    virtual void loadQueued(bool uploadNow);
    /// Loads a copy of the queue on a detached thread; stops at the first -1 and reports once. In a run paced by its
    /// frames (`runMode`) the same walk runs inside the call, so runs repeat frame for frame.
    virtual void loadQueuedInBackground();
    virtual bool isLoading();
    virtual bool isQueueLoaded();
    /// 0 to 100; 100 for an empty queue.
    virtual float getLoadingProgress();
    virtual bool isResourceLoaded(int64_t resource);
    /// Borrowed; null when not loaded. An element file loaded without `uploadNow` is built here, on its first look-up.
    virtual ZObject* getResource(int64_t resource);
    /// The number whose loaded object this is, or -1.
    virtual int64_t getResourceId(const ZObject* object);
    /// Borrowed; null when the strings resource is not loaded.
    virtual ZString* getString(ResourceId id);
    virtual void unloadResource(int64_t resource);
    /// Queues every resource of the list that is not loaded.
    virtual void loadResources(const std::vector<int64_t>& resources);
    /// From the last to the first.
    virtual void unloadResources(const std::vector<int64_t>& resources);
    virtual ZString* getFileName(int64_t resource);
    virtual ZString* getFileName(int64_t resource, int32_t resolutionClass);
    /// Creates and keeps the object; an already loaded number keeps its first object. Without `uploadNow` (a
    /// background queue's load, ahead of the screens) a texture's pixels wait for its first bind, an element file
    /// keeps only its bytes, built on its first look-up (the bytes are what this answers), and a sound fills its
    /// buffer at its first play.
    virtual ZObject* loadResource(int64_t resource, bool uploadNow);
    virtual ResourceInfo getResourceInfo(int64_t resource);
    /// Class 0: the current class. An unknown number gives an empty record.
    virtual ResourceInfo getResourceInfo(int64_t resource, int32_t resolutionClass);
    /// The first number whose first record has this file name, or -1.
    virtual int64_t getResourceIdByName(const ZString* fileName);
    /// Autoreleased path of the file in the bundle's assets; null when refused.
    virtual ZString* getBundlePath(const ZString* fileName);
    /// The whole bundle file, autoreleased; null (logged) when it is refused, missing or empty.
    ZData* readBundleFile(const ZString* fileName);
    virtual float getScaleX(const ResourceInfo& info);
    virtual float getScaleY(const ResourceInfo& info);
    /// The class scale, or the screen layout's pair for a texture that asks for it.
    virtual std::pair<float, float> getScale(const ResourceInfo& info);
    /// The screen layout's pixels per design unit; (1, 1) before there is a layout.
    static std::pair<float, float> screenScale();

    // creators: each answers an autoreleased object, or null
    virtual Texture2D* createTexture(const ZString* fileName, const TextureInfo* info, int64_t resource, bool uploadNow,
                                     float scaleX, float scaleY);
    /// `decodeOnPlay`: the buffer is filled at the first play (`OALSound::createDecodedOnPlay`).
    virtual OALSound* createSound(const ZString* fileName, const void* data, int64_t resource, bool decodeOnPlay);
    virtual NX2FontResourceWrapper* createPrerenderedFont(const ZString* fileName, const PrerenderedFontInfo* info,
                                                          int64_t resource, bool uploadNow, float scaleX, float scaleY);
    virtual NX2FontResourceWrapper* createFontSet(const FontSetInfo* info);
    virtual ZData* createData(const ZString* fileName, const void* data);
    virtual Strings* createStrings(const ZString* fileName, const void* data);
    /// isXml points at the record's flag byte: nonzero XML, zero serialized elements.
    virtual BaseElement* createElement(const ZString* fileName, const uint8_t* isXml);

    // geometry of a texture that is not loaded, in design units
    static Vector getTextureSizeFromInfo(const TextureInfo* info, float scaleX, float scaleY);
    static Rect getQuadFromInfo(const TextureInfo* info, int32_t part, float scaleX, float scaleY);
    static Vector getQuadOffsetFromInfo(const TextureInfo* info, int32_t part, float scaleX, float scaleY);

    /// Not owned; assigned before a queue starts.
    ResourceMgrDelegate* delegate = nullptr;
    /// The screen's content scale; font sets are made at 1 ÷ this.
    float fontScale = 1.0f;
    int32_t currentClass = 1;
    /// The run's, given by the application that makes the manager; a windowed run's until then.
    NX3::RunMode runMode;
    std::vector<int32_t> fallbackClasses;
    /// Indexed by resolution class 0 to 6.
    std::vector<float> scaleTable;
    /// Owned; builds the trees of element files.
    ElementFactory* elementFactory = nullptr;

private:
    /// The scale table entry of the record's class (the current class for 0).
    float classScale(const ResourceInfo& info) const;
    /// Loads one queue entry and counts it as done.
    void loadQueueEntry(int64_t resource, bool uploadNow);
    /// The stored object, unbuilt or not; null when not loaded.
    ZObject* storedObject(int64_t resource);
    /// Builds the element file whose packed bytes the table holds and keeps the tree in their place; null (logged,
    /// the number no longer loaded) when the bytes give no element.
    ZObject* buildKeptElement(int64_t resource);
    /// The tree of an element file's bytes, autoreleased; null (logged) when they give none or there are none.
    BaseElement* buildElement(const ZString* fileName, const ZData* data, const uint8_t* isXml);
    /// A background load's walk of its copy of the queue: up to the first -1, then one report. On the loader's own
    /// thread (`ownThread`) it drains that thread's pool after each entry.
    static void walkQueue(ResourceMgr* manager, std::shared_ptr<bool> alive, std::vector<int64_t> queue, bool ownThread);

    /// Guards `loaded`: the background loader inserts while the main thread looks up.
    std::mutex loadedMutex;
    std::map<int64_t, ZObject*> loaded;
    /// Main thread only; the background loader works on its own copy.
    std::vector<int64_t> queue;
    /// Entries done since the last `resetQueue`.
    std::atomic<int32_t> loadedCount{0};
    ResourceTable table;
    /// Cleared by dealloc under the loader mutex; a background load holds a copy.
    std::shared_ptr<bool> alive;
    /// The thread font resources announce themselves on.
    std::thread::id ownerThread;
};
