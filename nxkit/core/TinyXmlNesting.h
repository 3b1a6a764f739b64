#pragma once

namespace NX3 {

/// True when TinyXML, parsing the zero-terminated text, would nest elements
/// deeper than the limit (its parser recurses once per level). A linear scan
/// that follows TinyXML's own reading up to its first error: comments, CDATA,
/// declarations and other markup, quoted and unquoted attribute values,
/// entities and, once the document is UTF-8, multibyte sequences. The text
/// must be followed by at least three more zero bytes, as TinyXML needs.
bool tinyXmlNestsDeeperThan(const char* text, int limit);

} // namespace NX3
