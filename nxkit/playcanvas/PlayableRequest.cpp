/*
 * Turns the raw text of a request head into a PlayableRequest, refusing what is malformed instead
 * of repairing it. The parse function cuts the head at each CRLF and gives the first line to
 * readRequestLine, the others to readHeaderLine, up to the blank line. The target becomes a clean
 * relative path on the way, and header names are folded to lower case so that later lookups can
 * compare them exactly.
 */
#include "nxkit/playcanvas/PlayableRequest.h"

#include "nxkit/core/StringHelpers.h"

#include <algorithm>
#include <cctype>

namespace NX3::PlayCanvas {

namespace {

    // Takes an unsigned char because std::isalnum is undefined for negative values, which a plain
    // char above 0x7f may have.
    bool isTokenCharacter(unsigned char c)
    {
        return std::isalnum(c) || std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
    }

    bool isToken(const std::string& text)
    {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return isTokenCharacter(static_cast<unsigned char>(c)); });
    }

    std::string lowerCased(const std::string& text)
    {
        // The classic locale keeps the result the same whatever locale the program runs in; header
        // lookups depend on that.
        return StringHelpers::toLower(text, std::locale::classic());
    }

    int hexValue(char c)
    {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    // Decodes once only: "%2541" gives "%41", not "A". An escape cut short by the end of the text,
    // such as "%4", fails, and decoded then holds just the part before it.
    bool percentDecode(const std::string& text, std::string& decoded)
    {
        decoded.clear();
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                decoded += text[i];
                continue;
            }
            if (i + 2 >= text.size()) {
                return false;
            }
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return false;
            }
            decoded += static_cast<char>(high * 16 + low);
            i += 2;
        }
        return true;
    }

    /// Origin-form targets only; the segments are decoded one by one, so an
    /// encoded "/" cannot build a path of its own.
    bool readTarget(const std::string& target, PlayableRequest& request)
    {
        if (target.empty() || target.front() != '/') {
            return false;
        }
        // The query is cut off before decoding, so an encoded "?" or "#" stays part of a file
        // name. For example, "/a//./b%20c.js?v=1" ends up as "a/b c.js".
        const std::string rawPath = target.substr(0, target.find_first_of("?#"));
        request.path.clear();
        request.leavesRoot = false;
        size_t start = 1;
        // The bound is inclusive so that "/" and a trailing slash yield one last empty segment,
        // which is then dropped.
        while (start <= rawPath.size()) {
            size_t end = rawPath.find('/', start);
            if (end == std::string::npos) {
                end = rawPath.size();
            }
            std::string segment;
            if (!percentDecode(rawPath.substr(start, end - start), segment)
                || segment.find('\0') != std::string::npos || segment.find('/') != std::string::npos) {
                return false;
            }
            // Compared after decoding, so "%2e%2e" counts too. The request is marked, not refused,
            // which lets the server answer 404 where a malformed target gets 400.
            if (segment == "..") {
                request.leavesRoot = true;
            } else if (!segment.empty() && segment != ".") {
                request.path += (request.path.empty() ? "" : "/") + segment;
            }
            start = end + 1;
        }
        return true;
    }

    // Wants exactly two spaces. In "GET /a HTTP/1.1" they sit at 3 and 6, so the target is the 2
    // characters from position 4.
    bool readRequestLine(const std::string& line, PlayableRequest& request)
    {
        const size_t first = line.find(' ');
        const size_t second = first == std::string::npos ? std::string::npos : line.find(' ', first + 1);
        if (second == std::string::npos || line.find(' ', second + 1) != std::string::npos) {
            return false;
        }
        request.method = line.substr(0, first);
        const std::string target = line.substr(first + 1, second - first - 1);
        const std::string version = line.substr(second + 1);
        if (!isToken(request.method)) {
            return false;
        }
        if (version == "HTTP/1.1") {
            request.minorVersion = 1;
        } else if (version == "HTTP/1.0") {
            request.minorVersion = 0;
        } else {
            return false;
        }
        for (const char c : target) {
            if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) {
                return false;
            }
        }
        return readTarget(target, request);
    }

    bool readHeaderLine(const std::string& line, PlayableRequest& request)
    {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            return false;
        }
        // a name with white space (or an obsolete folded line) is refused, as HTTP/1.1 asks
        const std::string name = line.substr(0, colon);
        if (!isToken(name)) {
            return false;
        }
        std::string value = line.substr(colon + 1);
        for (const char c : value) {
            if ((static_cast<unsigned char>(c) < ' ' && c != '\t') || c == 0x7f) {
                return false;
            }
        }
        const size_t first = value.find_first_not_of(" \t");
        // A blank value must be caught first, as substr would throw when given npos as its start.
        value = first == std::string::npos ? std::string() : value.substr(first, value.find_last_not_of(" \t") - first + 1);
        request.headers.emplace_back(lowerCased(name), std::move(value));
        return true;
    }

} // namespace

// On failure the request may be partly filled and must not be used.
bool PlayableRequest::parse(const std::string& head, PlayableRequest& request)
{
    request = PlayableRequest();
    size_t start = 0;
    bool firstLine = true;
    while (true) {
        const size_t end = head.find("\r\n", start);
        if (end == std::string::npos) {
            return false;
        }
        const std::string line = head.substr(start, end - start);
        start = end + 2;
        if (firstLine) {
            if (!readRequestLine(line, request)) {
                return false;
            }
            firstLine = false;
        } else if (line.empty()) {
            // The blank line has to be the very end of the head; the caller passes nothing beyond
            // it.
            return start == head.size();
        } else if (!readHeaderLine(line, request)) {
            return false;
        }
    }
}

// The name is compared as it stands, so it must be given in lower case. The pointer refers into
// headers and lasts only until they change.
const std::string* PlayableRequest::header(const std::string& name) const
{
    for (const auto& entry : headers) {
        if (entry.first == name) {
            return &entry.second;
        }
    }
    return nullptr;
}

bool PlayableRequest::keepAlive() const
{
    const std::string* connection = header("connection");
    // A missing header becomes an empty value, which means close for HTTP/1.0 and keep open for
    // HTTP/1.1.
    const std::string value = connection ? lowerCased(*connection) : std::string();
    if (minorVersion == 0) {
        return value == "keep-alive";
    }
    return value != "close";
}

} // namespace NX3::PlayCanvas
