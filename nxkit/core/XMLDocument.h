#pragma once

#include "nxkit/core/ZObject.h"

#include <cstddef>

class XMLNode;
class ZData;

/// An XML document parsed by TinyXML into XMLNodes, white space kept as written.
class XMLDocument : public ZObject {
public:
    void dealloc() override;
    const char* className() const override { return "XMLDocument"; }

    /// Replaces the root with the parsed document element; false, with a null
    /// root and no message, for null data or malformed XML, and with a log line
    /// for a document past a bound of XmlBounds (refused before parsing).
    virtual bool parseData(const ZData* data);

    /// The document element after a successful parse; owned or null.
    XMLNode* root = nullptr;
    /// The last parse refused the document past a bound, and said so in the log.
    bool refusedPastBound = false;

private:
    /// Logs the bound a text passes.
    static bool withinBounds(const char* text, size_t length);
};
