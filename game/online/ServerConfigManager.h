#pragma once

#include "game/online/ConfigApplySteps.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/core/ZObject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class ConfigNameIndex;
class ServerConfigManagerDelegate;
class XMLDocument;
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
    /// As applyConfig, for a reply: parsed on a worker, kept and cached when it is back on
    /// the main thread, then handed to one section after each frame, so that no frame pays
    /// for the whole document. A later reply or applied document supersedes the sections
    /// left. Applied at once when there is no thread manager.
    void applyConfigInSteps(ZData* bytes, bool fromServer);
    /// A reply handed to applyConfigInSteps is still being parsed or handed to the sections.
    bool isApplying() const { return applying; }

    /// The configuration request's address as it would go out now.
    std::string configAddress() const;
    /// A reply fit to be kept as the client id: one line of 1 to 128 printable
    /// characters without blanks (a trailing line break is dropped); else empty.
    static std::string acceptableClientId(const std::string& reply);

    /// Seconds each request may take.
    float requestTimeout = 10.0f;

private:
    void applyRoot(XMLNode* root, ZData* bytes, bool fromServer);
    /// Keeps the root and takes its id; returns the previous root, for the caller to release.
    XMLNode* keepRoot(XMLNode* root);
    /// Writes the reply to the cache file unless a later apply has begun; any thread.
    void cacheReply(const ZData* bytes, uint64_t generation);
    /// Releases on a worker when there is a thread manager, else at once.
    static void releaseOffThread(ZObject* tree);
    /// Ends every stepped apply still running: its later tasks do nothing.
    void supersedeSteppedApply();
    /// A reply on its way through the worker: what it holds goes when the last task that carries it does,
    /// run or dropped with the threads.
    struct PendingParse {
        PendingParse(ServerConfigManager* owner, ZData* reply);
        ~PendingParse();
        PendingParse(const PendingParse&) = delete;
        PendingParse& operator=(const PendingParse&) = delete;
        ServerConfigManager* manager = nullptr;
        /// Let go on the worker once parsed and written.
        ZData* bytes = nullptr;
        XMLDocument* document = nullptr;
        /// Of the document's configuration root, made on the worker too.
        std::shared_ptr<const ConfigNameIndex> index;
    };
    /// Keeps the document's root as the configuration when no newer apply began, and hands the document
    /// on to be freed.
    void applyParsed(XMLDocument* document, std::shared_ptr<const ConfigNameIndex> index, uint64_t generation,
                     bool fromServer);
    void applyNextSection();

    XMLNode* config = nullptr;
    ZString* configId = nullptr;
    std::set<ServerConfigManagerDelegate*> delegates;
    bool requestInFlight = false;
    bool receivedFromServer = false;
    ConfigApplySteps steps;
    /// Hands the next section the document after each frame while a stepped apply runs.
    NX3::Subscription frameHook;
    /// Counts the stepped applies begun or superseded; an older one's parse is dropped.
    std::atomic<uint64_t> applyGeneration{0};
    /// Orders the cache writes of the main thread and the workers.
    std::mutex cacheMutex;
    bool applying = false;
    bool stepsFromServer = false;
};
