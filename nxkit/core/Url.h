#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace NX3 {

/// A URL held both as text and as its decoded parts. Built from text (parsed at
/// once) or empty and filled part by part; after a part changes the text is
/// composed again, lazily, the next time it is asked for.
class Url {
public:
    using Query = std::multimap<std::string, std::string>;

    Url() = default;
    /// Parses the text; a text that does not parse keeps itself and is not valid.
    explicit Url(const std::string& text);

    /// The URL text, composed from the parts first when a part changed.
    const std::string& toString() const;
    /// Whether the (composed) text parses as a URL.
    bool isValid() const;

    void setScheme(const std::string& scheme);
    /// Replaces every path segment; the segments are given decoded.
    void setPathSegments(const std::vector<std::string>& segments);
    /// Adds one more pair; pairs already under the key stay before it.
    void setQueryParameter(const std::string& key, const std::string& value);

    const std::string& getScheme() const { return m_scheme; }
    const std::string& getUser() const { return m_user; }
    const std::string& getPassword() const { return m_password; }
    /// As written in the text (not decoded); IP literals keep their brackets.
    const std::string& getHost() const { return m_host; }
    /// -1 when the URL has no port.
    int32_t getPort() const { return m_port; }
    const std::vector<std::string>& getPathSegments() const { return m_pathSegments; }
    /// Ordered by key, equal keys in the order they were added.
    const Query& getQuery() const { return m_query; }
    const std::string& getFragment() const { return m_fragment; }
    /// The path starts with "/" while the URL has no host.
    bool isAbsolutePath() const { return m_absolutePath; }

private:
    void parse();
    void compose() const;

    // toString and isValid compose on demand, so these follow the parts lazily.
    mutable bool m_dirty = false;
    mutable bool m_valid = false;
    mutable std::string m_text;
    bool m_absolutePath = false;
    std::string m_scheme;
    std::string m_user;
    std::string m_password;
    std::string m_host;
    /// The text had an authority, possibly empty ("file:///a").
    bool m_hasHost = false;
    int32_t m_port = -1;
    std::vector<std::string> m_pathSegments;
    Query m_query;
    std::string m_fragment;
};

} // namespace NX3
