#pragma once

#include "nxkit/core/ZArray.h"

#include <cstdint>

class XMLNode;
class ZString;

/// A section of the server configuration: it finds its own element in the
/// document and may add parameters to the configuration request.
class ServerConfigManagerDelegate {
public:
    virtual ~ServerConfigManagerDelegate() = default;
    /// Called with the root of the current configuration (null when there is none).
    virtual void parse(XMLNode* root) = 0;
    /// A reply applied over frames: called with the same root until it returns true, `begin` on the first
    /// call, each call taking about `entries` entries of the section's long lists. The section keeps its former
    /// values until its last call, so what it holds after it is what `parse` gives. A section without long
    /// lists applies itself whole.
    virtual bool parseSlice(XMLNode* root, bool begin, int32_t entries)
    {
        (void)begin;
        (void)entries;
        parse(root);
        return true;
    }
    /// Complete "key=value" query parameters, values already percent-encoded; null for none.
    virtual ZArray<ZString>* getRequestParameters() { return nullptr; }
};
