#pragma once

class ZDictionary;

/// One group of cloud-saved preference values with its own merge rule. Every
/// dictionary it returns is new and autoreleased; either input may be null.
class Mok2CloudDataChunk {
public:
    /// This chunk's entries merged from the local and the cloud dictionary.
    virtual ZDictionary* merge(ZDictionary* local, ZDictionary* cloud) = 0;
    /// This chunk's entries as stored on this device.
    virtual ZDictionary* collect() = 0;
    /// Writes this chunk's entries of a merged dictionary into the preferences.
    virtual void apply(ZDictionary* merged) = 0;
    virtual ~Mok2CloudDataChunk() = default;
};
