#include "game/online/ServerConfigManager.h"

#include "game/online/ConfigNameIndex.h"
#include "game/online/OnlinePrefs.h"
#include "game/online/QueryStringBuilder.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "game/online/WorkerRelease.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/LoaderEx.h"
#include "nxkit/platform/ios/ZNative.h"

#include <utility>

namespace {

const char* const kTag = "ServerConfig";
const char* const kClientIdKey = "PREFS_CONFIGURATION_SERVER_CLIENT_ID";
const char* const kCacheFile = "servconfig.xml";
constexpr size_t kMaxClientIdLength = 128;

std::string storedClientId()
{
    return OnlinePrefs::getString(kClientIdKey);
}

std::string text(ZString* string)
{
    return string ? string->getUtf8String() : std::string();
}

ZString* cachePath()
{
    return ZNative::getCachesPath(ZString::createWithUtf8(kCacheFile));
}

/// A loader that answers on the main thread and frees itself after its callback.
LoaderEx* newRequest(LoaderEx::Callback callback, float timeout, const char* name, size_t maxBodyBytes)
{
    LoaderEx* loader = LoaderEx::create(std::move(callback), true);
    loader->timeout = timeout;
    loader->name = name;
    loader->maxBodyBytes = maxBodyBytes;
    return loader;
}

std::shared_ptr<NX3::IThreadManager> threadManager()
{
    return NX3::Services::instance()->get<NX3::IThreadManager>();
}

/// The parsed document, owned by the caller (its root null when the bytes are not XML).
XMLDocument* parseReply(const ZData* bytes)
{
    auto* document = new XMLDocument();
    document->init();
    document->parseData(bytes);
    return document;
}

/// The document's root when it is a configuration, else null.
XMLNode* configurationRoot(const XMLDocument* document)
{
    XMLNode* root = document->root;
    // a captive portal's page is well-formed too: only the server's own document counts
    return root && root->name && root->name->getUtf8String() == "response" ? root : nullptr;
}

void logNotAConfiguration()
{
    NX3::log(NX3::LogLevel::Warning, kTag, "Configuration reply is not a configuration document; ignored");
}

} // namespace

ServerConfigManager* ServerConfigManager::instance()
{
    static ServerConfigManager* manager = [] {
        auto* created = (new ServerConfigManager())->init();
        created->loadCachedConfig();
        return created;
    }();
    return manager;
}

ServerConfigManager* ServerConfigManager::init()
{
    ZObject::init();
    configId = ZString::createWithUtf8("default");
    configId->retain();
    return this;
}

void ServerConfigManager::dealloc()
{
    supersedeSteppedApply();
    if (config)
        config->release();
    if (configId)
        configId->release();
    ZObject::dealloc();
}

void ServerConfigManager::fetchDataFromServer()
{
    if (requestInFlight)
        return;
    if (!storedClientId().empty()) {
        requestConfig();
        return;
    }
    requestCliendId([this] { requestConfig(); });
}

std::string ServerConfigManager::acceptableClientId(const std::string& reply)
{
    std::string id = reply;
    if (!id.empty() && id.back() == '\n')
        id.pop_back();
    if (!id.empty() && id.back() == '\r')
        id.pop_back();
    if (id.empty() || id.size() > kMaxClientIdLength)
        return std::string();
    for (const char c : id) {
        if (c <= ' ' || c > '~')
            return std::string();
    }
    return id;
}

void ServerConfigManager::requestCliendId(std::function<void()> done)
{
    QueryStringBuilder query;
    query.setBase(text(CONFIG_CLIENT_ID_URL));
    query.add("app", getFeederAppName());
    const std::string address = query.build();
    if (address.empty()) {
        // no configuration host: as without a network
        if (done)
            done();
        return;
    }
    requestInFlight = true;
    NX3::log(NX3::LogLevel::Debug, kTag, "Request client id: %1", address);
    retain();
    LoaderEx* loader = newRequest([this, done](ZData* data, ZString*, bool success) {
        if (data && success) {
            const std::string reply(reinterpret_cast<const char*>(data->bytes), static_cast<size_t>(data->length));
            const std::string id = acceptableClientId(reply);
            if (id.empty()) {
                NX3::log(NX3::LogLevel::Warning, kTag, "Client id reply is not an id; not stored");
            } else {
                OnlinePrefs::setString(kClientIdKey, id, true);
                NX3::log(NX3::LogLevel::Debug, kTag, "Got client id from config server: %1", id);
            }
        }
        requestInFlight = false;
        if (done)
            done();
        release();
    }, requestTimeout, "client id", NX3::Host::kShortReplyLimit);
    loader->post(ZString::createWithStdString(address), nullptr);
}

std::string ServerConfigManager::configAddress() const
{
    const std::string clientId = storedClientId();
    QueryStringBuilder query;
    query.setBase(text(CONFIG_URL));
    query.add("app", getFeederAppName());
    query.add("protocolVersion", "1.0");
    query.add("platform", "iphone");
    query.add("store", buildTable[BT_STORE_NAME]);
    query.add("appVersion", text(ZNative::getAppVersion()));
    query.add("country", text(ZNative::getCountryCode()));
    query.add("osVersion", text(ZNative::getOSVersion()));
    query.addIf("clientId", clientId, !clientId.empty());
    // the daily gift and the wheel both send the gift ticket: once is enough
    std::set<std::string> sent;
    for (ServerConfigManagerDelegate* section : delegates) {
        ZArray<ZString>* parameters = section->getRequestParameters();
        for (int32_t i = 0; parameters && i < parameters->count(); ++i) {
            const std::string parameter = parameters->objectAtIndex(i)->getUtf8String();
            if (sent.insert(parameter).second)
                query.append({parameter});
        }
    }
    return query.build();
}

void ServerConfigManager::requestConfig()
{
    const std::string address = configAddress();
    if (address.empty())
        return;
    requestInFlight = true;
    NX3::log(NX3::LogLevel::Debug, kTag, "Request server config: %1", address);
    retain();
    LoaderEx* loader = newRequest([this](ZData* data, ZString*, bool success) {
        if (data && success) {
            NX3::log(NX3::LogLevel::Debug, kTag, "Got config server response");
            applyConfigInSteps(data, true);
        } else {
            NX3::log(NX3::LogLevel::Warning, kTag, "The configuration request failed; the configuration in use stays");
        }
        requestInFlight = false;
        release();
    }, requestTimeout, "configuration", NX3::Host::kDocumentReplyLimit);
    loader->load(ZString::createWithStdString(address));
}

void ServerConfigManager::addDelegate(ServerConfigManagerDelegate* section)
{
    if (!section)
        return;
    delegates.insert(section);
    if (config)
        section->parse(config);
}

void ServerConfigManager::removeDelegate(ServerConfigManagerDelegate* section)
{
    delegates.erase(section);
}

void ServerConfigManager::loadCachedConfig()
{
    ZString* path = cachePath();
    ZData* bytes = path ? ZNative::readFile(path) : nullptr;
    if (!bytes || bytes->length < 1)
        return;
    // the copy was a reply: one larger than a reply may be was not written here
    if (static_cast<size_t>(bytes->length) > NX3::Host::kDocumentReplyLimit) {
        NX3::log(NX3::LogLevel::Warning, kTag, "The cached configuration holds %1 bytes, more than %2; not read", bytes->length,
            NX3::Host::kDocumentReplyLimit);
        return;
    }
    NX3::log(NX3::LogLevel::Debug, kTag, "Got precached config");
    applyConfig(bytes, false);
}

void ServerConfigManager::reset()
{
    supersedeSteppedApply();
    if (config)
        config->release();
    config = nullptr;
    configId->release();
    configId = ZString::createWithUtf8("default");
    configId->retain();
    receivedFromServer = false;
    loadCachedConfig();
}

bool ServerConfigManager::applyConfig(ZData* bytes, bool fromServer)
{
    XMLDocument* document = parseReply(bytes);
    XMLNode* root = configurationRoot(document);
    if (root)
        applyRoot(root, bytes, fromServer);
    else
        logNotAConfiguration();
    document->release();
    return root != nullptr;
}

XMLNode* ServerConfigManager::keepRoot(XMLNode* root)
{
    XMLNode* previous = config;
    root->retain();
    config = root;
    XMLNode* idNode = root->findChild(ZString::createWithUtf8("config_id"), false);
    ZString* id = idNode && idNode->text && idNode->text->length() > 0 ? idNode->text : ZString::createWithUtf8("default");
    id->retain();
    configId->release();
    configId = id;
    return previous;
}

void ServerConfigManager::cacheReply(const ZData* bytes, uint64_t generation)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    // a reply superseded before its parse was back never reaches the disk
    if (generation != applyGeneration)
        return;
    if (ZString* path = cachePath())
        ZNative::writeFile(bytes, path, false);
}

void ServerConfigManager::applyRoot(XMLNode* root, ZData* bytes, bool fromServer)
{
    supersedeSteppedApply();
    XMLNode* previous = keepRoot(root);
    if (previous)
        previous->release();
    cacheReply(bytes, applyGeneration);
    // a copy: a section may register or leave while parsing
    const std::set<ServerConfigManagerDelegate*> sections = delegates;
    for (ServerConfigManagerDelegate* section : sections)
        section->parse(config);
    if (fromServer)
        receivedFromServer = true;
}

void ServerConfigManager::supersedeSteppedApply()
{
    ++applyGeneration;
    steps.cancel();
    frameHook.unsubscribe();
    applying = false;
}

ServerConfigManager::PendingParse::PendingParse(ServerConfigManager* owner, ZData* reply) : manager(owner), bytes(reply)
{
    // both held until the parsed document is back, or its task is dropped with the threads
    manager->retain();
    bytes->retain();
}

ServerConfigManager::PendingParse::~PendingParse()
{
    if (document)
        document->release();
    zReleaseHeld(bytes);
    manager->release();
}

void ServerConfigManager::applyConfigInSteps(ZData* bytes, bool fromServer)
{
    const std::shared_ptr<NX3::IThreadManager> threads = threadManager();
    if (!threads) {
        applyConfig(bytes, fromServer);
        return;
    }
    supersedeSteppedApply();
    const uint64_t generation = applyGeneration;
    applying = true;
    // plain: the manager outlives the tasks its workers run, and the last hold of it must not
    // go on a worker, whose release would join that worker from itself
    NX3::IThreadManager* manager = threads.get();
    auto parse = std::make_shared<PendingParse>(this, bytes);
    threads->addTask(NX3::ThreadType::Worker, [this, manager, parse, generation, fromServer]() mutable {
        parse->document = parseReply(parse->bytes);
        // the write waits on the disk, which no frame should
        if (const XMLNode* root = configurationRoot(parse->document)) {
            cacheReply(parse->bytes, generation);
            parse->index = std::make_shared<const ConfigNameIndex>(root);
        }
        // nothing reads the reply after the parse and the write: megabytes given back here, not in a frame
        zReleaseHeld(std::exchange(parse->bytes, nullptr));
        // what the parse autoreleased is in this thread's pool
        ZAutoreleasePool::drain();
        // handed on whole, so that what it holds is let go on the main thread
        manager->addTask(NX3::ThreadType::Main, [this, parse = std::move(parse), generation, fromServer] {
            applyParsed(parse->document, std::move(parse->index), generation, fromServer);
            parse->document = nullptr;
        });
    });
}

void ServerConfigManager::applyParsed(XMLDocument* document, std::shared_ptr<const ConfigNameIndex> index,
                                      uint64_t generation, bool fromServer)
{
    // a document applied since has the last word
    if (generation == applyGeneration) {
        if (XMLNode* root = configurationRoot(document)) {
            releaseOffThread(keepRoot(root));
            steps.start(root, std::move(index), delegates);
            stepsFromServer = fromServer;
            // one section a frame, so that a large reply never crowds one frame
            frameHook = NX3::getEventBus()->subscribeVoid<NX3::Events::ApplicationDidRunFrame>(
                [this](const NX3::Events::ApplicationDidRunFrame&) { applyNextSection(); });
        } else {
            logNotAConfiguration();
            applying = false;
        }
    }
    releaseOffThread(document);
}

void ServerConfigManager::applyNextSection()
{
    const uint64_t generation = applyGeneration;
    const bool done = steps.step(delegates);
    // the section may have applied another document, which ended this apply
    if (!done || generation != applyGeneration)
        return;
    frameHook.unsubscribe();
    applying = false;
    if (stepsFromServer)
        receivedFromServer = true;
}

void ServerConfigManager::releaseOffThread(ZObject* tree)
{
    if (tree)
        releaseOnWorker(std::shared_ptr<ZObject>(tree, [](ZObject* object) { object->release(); }));
}
