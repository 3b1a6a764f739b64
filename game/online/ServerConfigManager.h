#pragma once

#include "nxkit/core/ZObject.h"

#include <functional>
#include <set>
#include <string>

class ServerConfigManagerDelegate;
class XMLNode;
class ZData;
class ZString;

/// The client of the configuration server: it gets a client id once, asks
/// for the configuration, keeps the last good reply as "servconfig.xml" in
/// the caches folder and hands its root to every registered section.
/// Main thread only.
class ServerConfigManager : public ZObject {
public:
    /// The process-wide manager; the cached configuration is applied before it returns.
    static ServerConfigManager* instance();

    /// Empty registry, "default" id, nothing applied (no cache read).
    ServerConfigManager* init() override;
    void dealloc() override;
    const char* className() const override { return "ServerConfigManager"; }

    /// Asks for a client id when none is stored, then for the configuration;
    /// nothing while a request runs.
    void fetchDataFromServer();
    /// Asks for a client id, then calls done whatever the outcome.
    void requestCliendId(std::function<void()> done);
    void requestConfig();

    /// Root of the configuration applied last; null before one.
    XMLNode* getConfig() const { return config; }
    ZString* getConfigId() const { return configId; }
    bool isReceivedFromServer() const { return receivedFromServer; }
    bool isRequestInFlight() const { return requestInFlight; }

    /// Registers a section (once) and hands it the current configuration at once.
    void addDelegate(ServerConfigManagerDelegate* section);
    void removeDelegate(ServerConfigManagerDelegate* section);
    bool hasDelegate(ServerConfigManagerDelegate* section) const { return delegates.count(section) > 0; }

    /// Applies "servconfig.xml" when it holds at least one byte.
    void loadCachedConfig();
    /// Back to the default config, then the cached one of the current data folder; the sections stay
    /// registered. For the process-wide manager when the data folder is replaced.
    void reset();
    /// Applies and caches a document whose root is `response`; anything else
    /// changes nothing and answers false.
    bool applyConfig(ZData* bytes, bool fromServer);

    /// The configuration request's address as it would go out now.
    std::string configAddress() const;
    /// A reply fit to be kept as the client id: one line of 1 to 128 printable
    /// characters without blanks (a trailing line break is dropped); else empty.
    static std::string acceptableClientId(const std::string& reply);

    /// Seconds each request may take.
    float requestTimeout = 10.0f;

private:
    void applyRoot(XMLNode* root, ZData* bytes, bool fromServer);

    XMLNode* config = nullptr;
    ZString* configId = nullptr;
    std::set<ServerConfigManagerDelegate*> delegates;
    bool requestInFlight = false;
    bool receivedFromServer = false;
};
