#pragma once

class XMLNode;
class ZString;

/// Told once per load of an XML loader (the data-file loaders, the map loader).
class XMLDomLoaderDelegate {
public:
    /// root is null when the load failed or the bytes are not XML; it belongs to the
    /// loader, so whatever outlives the call must be copied. source is the path, bundle
    /// name or URL the load was given.
    virtual void xmlLoaded(XMLNode* root, ZString* source, bool success) = 0;
    virtual ~XMLDomLoaderDelegate() = default;
};
