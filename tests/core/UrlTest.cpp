#include "nxkit/core/Url.h"

#include <gtest/gtest.h>

using NX3::Url;

namespace {

struct RoundTripCase {
    const char* name;
    const char* input;
    const char* composed;
    bool valid;
};

const RoundTripCase kRoundTrips[] = {
    {"query sorted by key, empty segments dropped", "S:/a%20b//c/?b=2&a=1&a=0#f%2Fx", "S:/a%20b/c?a=1&a=0&b=2#f/x", true},
    {"encoded colon in password comes back plain", "http://user:pa%3Ass@host/p", "http://user:pa:ss@host/p", true},
    {"query item without = gets one", "http://host/p?a", "http://host/p?a=", true},
    {"plus in query is a space, written back as plus", "http://host/p?k=a+b&e=%26", "http://host/p?e=%26&k=a+b", true},
    {"multibyte segment is percent-encoded", "http://host/%C3%A9", "http://host/%C3%A9", true},
    {"port kept", "http://host:8080/x", "http://host:8080/x", true},
    {"empty authority keeps the path rooted", "file:///r/a.zip", "file:///r/a.zip", true},
    {"IPv6 literal keeps its brackets", "http://[::1]:80/x", "http://[::1]:80/x", true},
    {"user without password", "ftp://anon@host/", "ftp://anon@host", true},
    {"relative reference", "a/b?x=1", "a/b?x=1", true},
    {"space does not parse and is kept", "http://a b/", "http://a b/", false},
    {"unclosed IP literal is kept", "http://[bad/", "http://[bad/", false},
};

} // namespace

TEST(Url, ParseComposeRoundTrip)
{
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        Url url(c.input);
        EXPECT_EQ(c.composed, url.toString());
        EXPECT_EQ(c.valid, url.isValid());
    }
}

TEST(Url, ParseSplitsAndDecodesParts)
{
    Url url("S:/a%20b//c/?b=2&a=1&a=0#f%2Fx");
    EXPECT_EQ("S", url.getScheme());
    EXPECT_TRUE(url.isAbsolutePath());
    EXPECT_EQ((std::vector<std::string> {"a b", "c"}), url.getPathSegments());
    const std::vector<std::pair<std::string, std::string>> query(url.getQuery().begin(), url.getQuery().end());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>> {{"a", "1"}, {"a", "0"}, {"b", "2"}}), query);
    EXPECT_EQ("f/x", url.getFragment());

    Url withUser("http://us%40er:pa%3Ass@Host.example:8080/");
    EXPECT_EQ("us@er", withUser.getUser());
    EXPECT_EQ("pa:ss", withUser.getPassword());
    EXPECT_EQ("Host.example", withUser.getHost());
    EXPECT_EQ(8080, withUser.getPort());
}

TEST(Url, PortOutsideInt32IsDropped)
{
    EXPECT_EQ(-1, Url("http://h:99999999999/").getPort());
    EXPECT_EQ(-1, Url("http://h:2147483648/").getPort());
    EXPECT_EQ(2147483647, Url("http://h:2147483647/").getPort());
    EXPECT_EQ(-1, Url("http://h/").getPort());
}

TEST(Url, UnparsableTextKeepsEmptyPartsUntilSet)
{
    Url url("http://a b/");
    EXPECT_FALSE(url.isValid());
    EXPECT_TRUE(url.getScheme().empty());
    EXPECT_EQ(-1, url.getPort());
    url.setScheme("x");
    url.setPathSegments({"y"});
    EXPECT_EQ("x:y", url.toString());
    EXPECT_TRUE(url.isValid());
}

TEST(Url, SettersComposeLazily)
{
    Url url("http://host/p?k=1");
    url.setQueryParameter("k", "2");
    url.setQueryParameter("a b", "c&d");
    EXPECT_EQ("http://host/p?a+b=c%26d&k=1&k=2", url.toString());
    url.setPathSegments({"\xC3\xA9", "x y", "a/b"});
    EXPECT_EQ("http://host/%C3%A9/x%20y/a/b?a+b=c%26d&k=1&k=2", url.toString());
}

TEST(Url, FileUrlFromRootAndRelativePath)
{
    Url url;
    EXPECT_FALSE(url.isValid());
    url.setScheme("file");
    url.setPathSegments({"/", "/r/Library/Caches", "packs/a b.zip"});
    EXPECT_EQ("file:///r/Library/Caches/packs/a%20b.zip", url.toString());
    EXPECT_TRUE(url.isValid());
}
