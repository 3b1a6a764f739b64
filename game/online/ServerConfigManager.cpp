#include "game/online/ServerConfigManager.h"

#include "game/online/OnlinePrefs.h"
#include "game/online/QueryStringBuilder.h"
#include "game/online/ServerConfigManagerDelegate.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ApplicationInfo.h"
#include "nxkit/platform/ios/DeviceInformation.h"
#include "nxkit/platform/ios/LoaderEx.h"
#include "nxkit/platform/ios/ZNative.h"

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
LoaderEx* newRequest(LoaderEx::Callback callback, float timeout)
{
    LoaderEx* loader = LoaderEx::create(std::move(callback), true);
    loader->timeout = timeout;
    return loader;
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
    }, requestTimeout);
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
            applyConfig(data, true);
        }
        requestInFlight = false;
        release();
    }, requestTimeout);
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
    NX3::log(NX3::LogLevel::Debug, kTag, "Got precached config");
    applyConfig(bytes, false);
}

void ServerConfigManager::reset()
{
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
    auto* document = new XMLDocument();
    document->init();
    const bool parsed = document->parseData(bytes);
    XMLNode* root = parsed ? document->root : nullptr;
    // a captive portal's page is well-formed too: only the server's own document counts
    const bool accepted = root && root->name && root->name->getUtf8String() == "response";
    if (accepted)
        applyRoot(root, bytes, fromServer);
    else
        NX3::log(NX3::LogLevel::Warning, kTag, "Configuration reply is not a configuration document; ignored");
    document->release();
    return accepted;
}

void ServerConfigManager::applyRoot(XMLNode* root, ZData* bytes, bool fromServer)
{
    root->retain();
    if (config)
        config->release();
    config = root;
    if (ZString* path = cachePath())
        ZNative::writeFile(bytes, path, false);
    XMLNode* idNode = root->findChild(ZString::createWithUtf8("config_id"), false);
    ZString* id = idNode && idNode->text && idNode->text->length() > 0 ? idNode->text : ZString::createWithUtf8("default");
    id->retain();
    configId->release();
    configId = id;
    // a copy: a section may register or leave while parsing
    const std::set<ServerConfigManagerDelegate*> sections = delegates;
    for (ServerConfigManagerDelegate* section : sections)
        section->parse(config);
    if (fromServer)
        receivedFromServer = true;
}
