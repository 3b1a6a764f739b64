#pragma once

#include "nxkit/core/ZObject.h"
#include "nxkit/platform/host/HttpTransferRequest.h"
#include "nxkit/platform/ios/LoaderDelegate.h"

#include <cstddef>
#include <memory>

class ZData;
class ZDictionary;
class ZString;

/// Fetches one URL at a time and reports body, URL and success to its
/// delegate. Synchronous by default; with async the result arrives on the
/// main thread (through the thread manager of the shared service locator).
/// Servers are checked against `NX3::Host::trustedAuthorityFile()`.
class Loader : public ZObject {
public:
    class Impl;

    ~Loader() override;
    Loader* init() override;
    const char* className() const override { return "Loader"; }

    virtual void load(ZString* url);
    /// No Content-Type is set; a null body sends none.
    virtual void post(ZString* url, ZData* body);
    /// The fields form-encoded as the body.
    virtual void postForm(ZString* url, ZDictionary* fields);
    virtual void loadWithBasicAuth(ZString* url, ZString* user, ZString* password);
    /// Keeps every answer with status 200 in a file and hands it out after a failed exchange.
    virtual void enableFileCache();

    /// Fire-and-forget POST with Basic authorization.
    static void postAuthorized(ZString* url, ZString* contentType, ZData* body, ZString* user, ZString* password, bool async);
    /// postAuthorized with a one-file multipart body.
    static void uploadAuthorized(ZString* url, ZString* fieldName, ZString* fileName, ZData* data, ZString* user, ZString* password, bool async);

    LoaderDelegate* delegate = nullptr;
    bool async = false;
    float timeout = 60.0f;
    /// A longer answer stops the transfer, which then fails (logged).
    size_t maxBodyBytes = NX3::Host::kDefaultHttpBodyLimit;
    /// What the logs call the request; never its address.
    std::string name = "unnamed";
    ZString* url = nullptr;
    ZData* data = nullptr;
    int status = 0;
    std::shared_ptr<Impl> impl;
};
