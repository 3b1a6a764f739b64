/*
 * Splits a URL into decoded parts with uriparser and writes it back from them. The constructor
 * parses, the setters change a part and mark the text dirty, and toString and isValid compose it
 * again when needed. A successful parse marks it dirty too, so the text first read is the composed
 * one and not the input. compose is const yet rewrites the text and both flags, so even reads need
 * outside locking when threads share an object.
 */
#include "nxkit/core/Url.h"

#include <uriparser/Uri.h>

#include <array>
#include <climits>
#include <cstring>

namespace NX3 {

namespace {

using CharSet = std::array<bool, 128>;

// Letters, digits and the RFC 2396 marks are in each set; `extra` adds what one part of the URL
// may also hold unescaped. Its characters must be below 128, the size of the table.
CharSet makeSet(const char* extra)
{
    CharSet set {};
    for (int c = 'A'; c <= 'Z'; ++c)
        set[c] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        set[c] = true;
    for (int c = '0'; c <= '9'; ++c)
        set[c] = true;
    for (const char* mark = "-_.!~*'()"; *mark; ++mark)
        set[static_cast<unsigned char>(*mark)] = true;
    for (; *extra; ++extra)
        set[static_cast<unsigned char>(*extra)] = true;
    return set;
}

// RFC 2396 grammar with "[" and "]" among the reserved characters.
const CharSet kUserInfoSet = makeSet(";:&=+$,");
const CharSet kPathSegmentSet = makeSet(":@&=+$,;/");
const CharSet kFragmentSet = makeSet(";/?:@&=+$,[]");

// Escapes byte by byte, so a space becomes %20 and the two UTF-8 bytes C3 A9 become %C3%A9. "%" is
// in none of the sets, so a literal one is written as %25 and decodes back to itself. A zero byte
// ends the part.
std::string encode(const std::string& part, const CharSet& set)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : part) {
        if (c == 0)
            break;
        if (c < 128 && set[c]) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string text(const UriTextRangeA& range)
{
    // A part the URL lacks has null pointers and reads as empty.
    if (!range.first || !range.afterLast)
        return {};
    return std::string(range.first, range.afterLast);
}

// Percent escapes decoded; "+" and line breaks stay as written.
std::string decode(std::string part)
{
    if (part.empty())
        return part;
    // Decoding never lengthens the text, so it works in the string's own buffer, which is then cut
    // at the returned end.
    const char* end = uriUnescapeInPlaceExA(part.data(), URI_FALSE, URI_BR_DONT_TOUCH);
    part.resize(static_cast<size_t>(end - part.data()));
    return part;
}

UriTextRangeA rangeOrNone(const std::string& part)
{
    // Null pointers mean "absent" to uriparser, so an empty part is written without its delimiter,
    // such as "@" or "#".
    if (part.empty())
        return {nullptr, nullptr};
    return {part.data(), part.data() + part.size()};
}

// Gives -1 for an empty text and for a number above INT32_MAX. Expects digits only, which is all a
// parsed port holds.
int32_t parsePort(const std::string& digits)
{
    if (digits.empty())
        return -1;
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Tested after each digit, so the value stays below 22 billion and cannot overflow.
        if (value > INT32_MAX)
            return -1;
    }
    return static_cast<int32_t>(value);
}

bool parses(const std::string& candidate)
{
    UriUriA uri;
    const char* errorPos = nullptr;
    const bool ok = uriParseSingleUriExA(&uri, candidate.data(), candidate.data() + candidate.size(), &errorPos) == URI_SUCCESS;
    uriFreeUriMembersA(&uri);
    return ok;
}

bool composeQuery(const Url::Query& query, std::string& out)
{
    // Sized up front, because the items point at each other and a reallocation would break the
    // chain.
    std::vector<UriQueryListA> items(query.size());
    size_t i = 0;
    for (const auto& [key, value] : query) {
        items[i].key = key.c_str();
        items[i].value = value.c_str(); // an empty value still writes its "="
        items[i].next = i + 1 < items.size() ? &items[i + 1] : nullptr;
        ++i;
    }
    int required = 0;
    if (uriComposeQueryCharsRequiredExA(items.data(), &required, URI_TRUE, URI_FALSE) != URI_SUCCESS)
        return false;
    out.assign(static_cast<size_t>(required) + 1, '\0');
    int written = 0;
    // The first flag writes spaces as "+", matching the parse, which reads "+" in a query as a
    // space.
    if (uriComposeQueryExA(out.data(), items.data(), required + 1, &written, URI_TRUE, URI_FALSE) != URI_SUCCESS)
        return false;
    // The required size is an upper bound, so the unused tail is cut at the terminator.
    out.resize(std::strlen(out.c_str()));
    return true;
}

} // namespace

Url::Url(const std::string& text)
    : m_text(text)
{
    parse();
}

void Url::parse()
{
    m_valid = false;
    m_port = -1;
    UriUriA uri;
    const char* errorPos = nullptr;
    if (uriParseSingleUriExA(&uri, m_text.data(), m_text.data() + m_text.size(), &errorPos) != URI_SUCCESS) {
        uriFreeUriMembersA(&uri);
        return;
    }
    m_absolutePath = uri.absolutePath == URI_TRUE;
    m_scheme = text(uri.scheme);
    const std::string userInfo = text(uri.userInfo);
    // Split before decoding, so an escaped colon stays inside its part: "a%3Ab:c" gives user "a:b"
    // and password "c".
    const size_t colon = userInfo.find(':');
    m_user = decode(userInfo.substr(0, colon));
    m_password = colon == std::string::npos ? std::string() : decode(userInfo.substr(colon + 1));
    // IP literals keep their brackets so that the composed text stays a URL.
    m_hasHost = uri.hostText.first != nullptr;
    m_host = text(uri.hostText);
    if (uri.hostData.ip6 || uri.hostData.ipFuture.first)
        m_host = "[" + m_host + "]";
    m_port = parsePort(text(uri.portText));
    m_pathSegments.clear();
    for (const UriPathSegmentA* segment = uri.pathHead; segment; segment = segment->next) {
        std::string decoded = decode(text(segment->text));
        // Empty segments are dropped: "/a//b/" is kept as "a" and "b" and composed as "/a/b".
        if (!decoded.empty())
            m_pathSegments.push_back(std::move(decoded));
    }
    m_query.clear();
    if (uri.query.first) {
        UriQueryListA* items = nullptr;
        int count = 0;
        if (uriDissectQueryMallocExA(&items, &count, uri.query.first, uri.query.afterLast, URI_TRUE, URI_BR_DONT_TOUCH) == URI_SUCCESS) {
            // A key without "=" has a null value and is stored with an empty one, so "?flag" is
            // composed as "?flag=".
            for (const UriQueryListA* item = items; item; item = item->next)
                m_query.emplace(item->key, item->value ? item->value : "");
        }
        uriFreeQueryListA(items);
    }
    m_fragment = decode(text(uri.fragment));
    uriFreeUriMembersA(&uri);
    m_valid = true;
    // A parsed URL is normalised by composing it again on first use.
    m_dirty = m_valid;
}

// The uriparser structure only points into the members and the local strings here, so these must
// stay alive and unchanged until uriToStringA has run.
void Url::compose() const
{
    UriUriA uri {};
    uri.absolutePath = m_absolutePath ? URI_TRUE : URI_FALSE;
    uri.scheme = rangeOrNone(m_scheme);
    std::string userInfo;
    if (!m_user.empty()) {
        userInfo = encode(m_user, kUserInfoSet);
        if (!m_password.empty())
            userInfo += ":" + encode(m_password, kUserInfoSet);
    }
    uri.userInfo = rangeOrNone(userInfo);
    uri.hostText = rangeOrNone(m_host);
    // An empty authority ("file:///a") is kept, so the path stays rooted.
    if (m_hasHost && m_host.empty())
        uri.hostText = {m_host.data(), m_host.data()};
    const std::string port = m_port == -1 ? std::string() : std::to_string(m_port);
    uri.portText = rangeOrNone(port);

    std::vector<std::string> encodedSegments;
    for (const std::string& segment : m_pathSegments)
        encodedSegments.push_back(encode(segment, kPathSegmentSet));
    // Filled in a second pass, once encodedSegments has stopped growing; pointers taken earlier
    // could dangle after a reallocation.
    std::vector<UriPathSegmentA> segments(encodedSegments.size());
    for (size_t i = 0; i < segments.size(); ++i) {
        segments[i].text = {encodedSegments[i].data(), encodedSegments[i].data() + encodedSegments[i].size()};
        segments[i].next = i + 1 < segments.size() ? &segments[i + 1] : nullptr;
    }
    if (!segments.empty()) {
        uri.pathHead = &segments.front();
        uri.pathTail = &segments.back();
    }

    const std::string fragment = encode(m_fragment, kFragmentSet);
    uri.fragment = rangeOrNone(fragment);

    std::string query;
    bool composed = m_query.empty() || composeQuery(m_query, query);
    if (!m_query.empty())
        uri.query = {query.data(), query.data() + query.size()};

    int required = 0;
    composed = composed && uriToStringCharsRequiredA(&uri, &required) == URI_SUCCESS;
    if (composed) {
        m_text.assign(static_cast<size_t>(required) + 1, '\0');
        int written = 0;
        composed = uriToStringA(m_text.data(), &uri, required + 1, &written) == URI_SUCCESS;
        m_text.resize(std::strlen(m_text.c_str()));
    }
    // Composing does not check the parts, so the result is parsed once more: a scheme set to "1x"
    // is written as it is and makes the URL invalid.
    m_valid = composed && parses(m_text);
    // Cleared after a failure too, so an invalid URL is not composed again until a setter changes
    // it.
    m_dirty = false;
}

const std::string& Url::toString() const
{
    if (m_dirty)
        compose();
    return m_text;
}

bool Url::isValid() const
{
    if (m_dirty)
        compose();
    return m_valid;
}

void Url::setScheme(const std::string& scheme)
{
    m_scheme = scheme;
    m_dirty = true;
}

// Takes the segments unescaped; compose escapes them. Empty ones given here are kept, unlike those
// met in parsing.
void Url::setPathSegments(const std::vector<std::string>& segments)
{
    m_pathSegments = segments;
    m_dirty = true;
}

void Url::setQueryParameter(const std::string& key, const std::string& value)
{
    m_query.emplace(key, value);
    m_dirty = true;
}

} // namespace NX3
