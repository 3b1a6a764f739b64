#pragma once

#include "nxkit/core/IInputStream.h"

#include <memory>

namespace pugi {
class xml_document;
}

namespace NX3 {

/// Reads every byte the stream can deliver into the document (pugixml's
/// default options, encoding detected). False for no stream; a parse error is
/// logged with pugixml's description and the byte offset, a document past a
/// bound of XmlBounds with the bound (and left empty).
bool loadXmlDocument(const std::shared_ptr<IInputStream>& stream, pugi::xml_document& document);

} // namespace NX3
