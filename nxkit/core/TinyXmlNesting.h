#pragma once

namespace NX3 {

/// How far TinyXML, parsing a text, would go past the bounds the scan was given.
struct TinyXmlExcess {
    /// It would nest elements deeper than the depth limit (its parser recurses once per level).
    bool tooDeep = false;
    /// It would make more elements than the element limit.
    bool tooManyElements = false;
};

/// A linear scan of the zero-terminated text that follows TinyXML's own reading up to its first
/// error (or a bound passed): comments, CDATA, declarations and other markup, quoted and unquoted
/// attribute values, entities and, once the document is UTF-8, multibyte sequences. The text must
/// be followed by at least three more zero bytes, as TinyXML needs.
TinyXmlExcess tinyXmlExcess(const char* text, int depthLimit, int elementLimit);

} // namespace NX3
