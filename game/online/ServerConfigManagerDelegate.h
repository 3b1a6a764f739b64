#pragma once

#include "nxkit/core/ZArray.h"

class XMLNode;
class ZString;

/// A section of the server configuration: it finds its own element in the
/// document and may add parameters to the configuration request.
class ServerConfigManagerDelegate {
public:
    virtual ~ServerConfigManagerDelegate() = default;
    /// Called with the root of the current configuration (null when there is none).
    virtual void parse(XMLNode* root) = 0;
    /// Complete "key=value" query parameters, values already percent-encoded; null for none.
    virtual ZArray<ZString>* getRequestParameters() { return nullptr; }
};
