#include "nxkit/core/TinyXmlNesting.h"

#include <tinyxml.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

namespace NX3 {

namespace {

bool isWhiteSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r';
}

// Bytes from 127 up count as letters, as in TinyXML.
bool isNameStart(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalpha(byte) || c == '_';
}

bool isNameCharacter(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 127 || std::isalnum(byte) || c == '_' || c == '-' || c == '.' || c == ':';
}

bool startsWith(const char* p, const char* prefix)
{
    return std::strncmp(p, prefix, std::strlen(prefix)) == 0;
}

// Only for lower-case ASCII prefixes; a byte above 127 never matches.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size()
        && std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

bool startsWithIgnoringCase(const char* p, std::string_view prefix)
{
    return startsWithIgnoringCase(std::string_view(p, strnlen(p, prefix.size())), prefix);
}

const char* skipName(const char* p)
{
    while (isNameCharacter(*p))
        ++p;
    return p;
}

// One pass over the text in one reading of its encoding. Every step returns
// where TinyXML would go on, or null where it stops with an error: past that
// point nothing is parsed, so nothing more needs scanning.
class Scan {
public:
    // A text without a byte order mark is read byte by byte until the first
    // declaration at the top level names its encoding. An encoding written with
    // entities is not decoded here: utf8WhenUncertain says how this pass reads on.
    Scan(const char* text, int depthLimit, int elementLimit, bool utf8WhenUncertain)
        : m_p(text)
        , m_limit(depthLimit)
        , m_elementLimit(elementLimit)
        , m_utf8WhenUncertain(utf8WhenUncertain)
    {
    }

    bool encodingUncertain() const { return m_encodingUncertain; }

    TinyXmlExcess excess()
    {
        m_utf8 = startsWith(m_p, "\xEF\xBB\xBF");
        m_encodingKnown = m_utf8;
        m_p = skipWhiteSpace(m_p);
        while (m_p && *m_p && m_peak <= m_limit && m_elements <= m_elementLimit) {
            if (m_depth == 0)
                m_p = topLevelNode(m_p);
            else if (*m_p != '<')
                m_p = text(m_p);
            else if (m_p[1] == '/')
                m_p = endTag(m_p);
            else
                m_p = node(m_p);
            m_p = skipWhiteSpace(m_p);
        }
        return {m_peak > m_limit, m_elements > m_elementLimit};
    }

private:
    const char* skipWhiteSpace(const char* p) const
    {
        if (!p)
            return p;
        for (;;) {
            // byte order marks count as white space in UTF-8
            if (m_utf8 && (startsWith(p, "\xEF\xBB\xBF") || startsWith(p, "\xEF\xBF\xBE") || startsWith(p, "\xEF\xBF\xBF")))
                p += 3;
            else if (*p && isWhiteSpace(*p))
                ++p;
            else
                return p;
        }
    }

    const char* topLevelNode(const char* p)
    {
        if (*p != '<')
            return nullptr;
        const bool declaration = startsWithIgnoringCase(p, "<?xml");
        p = node(p);
        if (declaration && !m_encodingKnown) {
            m_encodingKnown = true;
            m_encodingUncertain = m_declaredEncoding.find('&') != std::string_view::npos;
            m_utf8 = m_encodingUncertain ? m_utf8WhenUncertain
                                         : m_declaredEncoding.empty() || startsWithIgnoringCase(m_declaredEncoding, "utf-8")
                                               || startsWithIgnoringCase(m_declaredEncoding, "utf8");
        }
        return p;
    }

    // p is at a '<' that does not start an end tag.
    const char* node(const char* p)
    {
        if (startsWithIgnoringCase(p, "<?xml"))
            return declaration(p + 5);
        if (startsWith(p, "<!--"))
            return pastOrEnd(p + 4, "-->");
        if (startsWith(p, "<![CDATA[")) {
            const char* end = std::strstr(p + 9, "]]>");
            return end ? end + 3 : nullptr;
        }
        if (isNameStart(p[1]))
            return startTag(p + 1);
        // unknown markup ends at the first '>'
        return pastOrEnd(p + 1, ">");
    }

    static const char* pastOrEnd(const char* p, const char* end)
    {
        const char* found = std::strstr(p, end);
        return found ? found + std::strlen(end) : p + std::strlen(p);
    }

    const char* declaration(const char* p)
    {
        m_declaredEncoding = {};
        while (*p) {
            if (*p == '>')
                return p + 1;
            p = skipWhiteSpace(p);
            if (startsWithIgnoringCase(p, "encoding")) {
                p = attribute(p, &m_declaredEncoding);
                if (!p)
                    return nullptr;
            } else if (startsWithIgnoringCase(p, "version") || startsWithIgnoringCase(p, "standalone")) {
                p = attribute(p);
                if (!p)
                    return nullptr;
            } else {
                while (*p && *p != '>' && !isWhiteSpace(*p))
                    ++p;
            }
        }
        return nullptr;
    }

    // p is at the element's name. An element counts from its start, also one
    // without content: parsing it is one more level.
    const char* startTag(const char* p)
    {
        m_peak = std::max(m_peak, ++m_depth);
        ++m_elements;
        // in UTF-8 byte order marks before the name are skipped as white space
        p = skipWhiteSpace(p);
        if (!isNameStart(*p))
            return nullptr;
        p = skipName(p);
        while (*p) {
            p = skipWhiteSpace(p);
            if (*p == '/') {
                --m_depth;
                return p[1] == '>' ? p + 2 : nullptr;
            }
            if (*p == '>')
                return p + 1;
            p = attribute(p);
            if (!p)
                return nullptr;
        }
        return nullptr;
    }

    const char* endTag(const char* p)
    {
        // a name other than the element's is an error, so whatever name is here is the element's
        p = skipWhiteSpace(skipName(p + 2));
        if (*p != '>')
            return nullptr;
        --m_depth;
        return p + 1;
    }

    // value, when given, is set to the value as written
    const char* attribute(const char* p, std::string_view* value = nullptr)
    {
        p = skipWhiteSpace(p);
        if (!isNameStart(*p))
            return nullptr;
        p = skipWhiteSpace(skipName(p));
        if (*p != '=')
            return nullptr;
        p = skipWhiteSpace(p + 1);
        const char* begin = p;
        const char* end = nullptr;
        if (*p == '\'' || *p == '"') {
            ++begin;
            end = textUpTo(begin, *p);
            if (!end)
                return nullptr; // the quote never closes
            p = end;
            --end; // at the closing quote
        } else {
            for (; *p && !isWhiteSpace(*p) && *p != '/' && *p != '>'; ++p) {
                if (*p == '\'' || *p == '"')
                    return nullptr;
            }
            end = p;
            p = *p ? p : nullptr;
        }
        if (p && value)
            *value = std::string_view(begin, static_cast<size_t>(end - begin));
        return p;
    }

    // Element content up to the next '<', which it stops at.
    const char* text(const char* p)
    {
        while (p && *p && *p != '<')
            p = character(p);
        return p && *p && p[1] ? p : nullptr;
    }

    // Characters and entities up to the end character, and past it.
    const char* textUpTo(const char* p, char end)
    {
        while (p && *p && *p != end)
            p = character(p);
        if (!p || !*p)
            return nullptr;
        return p[1] ? p + 1 : nullptr;
    }

    // One character of text: in UTF-8 the lead byte says how many bytes it
    // takes, whatever they are (a quote or a '<' among them is taken too).
    const char* character(const char* p) const
    {
        const int length = m_utf8 ? TiXmlBase::utf8ByteTable[static_cast<unsigned char>(*p)] : 1;
        if (length == 1)
            return *p == '&' ? entity(p) : p + 1;
        return length > 0 ? p + length : nullptr;
    }

    // A character reference runs to the next ';' when the bytes before that ';',
    // back to the 'x' or '#' nearest it, are digits.
    static const char* entity(const char* p)
    {
        if (p[1] == '#' && p[2]) {
            const bool hexadecimal = p[2] == 'x';
            if (hexadecimal && !p[3])
                return nullptr;
            const char* end = std::strchr(p + (hexadecimal ? 3 : 2), ';');
            if (!end)
                return nullptr;
            for (const char* q = end - 1; *q != (hexadecimal ? 'x' : '#'); --q) {
                if (!(hexadecimal ? std::isxdigit(static_cast<unsigned char>(*q)) : std::isdigit(static_cast<unsigned char>(*q))))
                    return nullptr;
            }
            return end + 1;
        }
        for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"}) {
            if (startsWith(p, name))
                return p + std::strlen(name);
        }
        return p + 1;
    }

    const char* m_p = nullptr;
    const int m_limit;
    const int m_elementLimit;
    const bool m_utf8WhenUncertain;
    bool m_utf8 = false;
    bool m_encodingKnown = false;
    bool m_encodingUncertain = false;
    std::string_view m_declaredEncoding;
    // elements open at the scan's place, and the most ever open
    int m_depth = 0;
    int m_peak = 0;
    int m_elements = 0;
};

} // namespace

TinyXmlExcess tinyXmlExcess(const char* text, int depthLimit, int elementLimit)
{
    Scan scan(text, depthLimit, elementLimit, false);
    TinyXmlExcess excess = scan.excess();
    if (!scan.encodingUncertain())
        return excess;
    // the encoding TinyXML decodes could be either: the larger reading counts
    const TinyXmlExcess other = Scan(text, depthLimit, elementLimit, true).excess();
    excess.tooDeep = excess.tooDeep || other.tooDeep;
    excess.tooManyElements = excess.tooManyElements || other.tooManyElements;
    return excess;
}

} // namespace NX3
