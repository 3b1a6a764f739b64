/*
 * Checks a loader that verifies the digest of a signed XML file before parsing it. The file is an
 * opening bracket, 32 digest characters, a closing bracket and one separator byte, with the
 * payload from byte 35 on. The fixture writes such bytes as a bundle asset, loads them and reads
 * back the single report its delegate received. The key comes from a generator that is asked on
 * each load, and a failed load leaves the earlier document in place.
 */
#include "game/shell/HashedXMLDomLoader.h"

#include "SignedFile.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

namespace {

const char* const kKey = "orchard-key";
const std::string kPayload = "<store><item id=\"coins\"/></store>";

// Counts the requests for the key and lets a test change it between loads.
class KeyOf : public HashedXMLDomLoader::PasswordGenerator {
public:
    explicit KeyOf(std::string key) : key(std::move(key)) { }
    ZString* generatePassword() override
    {
        ++asked;
        return ZString::createWithStdString(key);
    }
    std::string key;
    int asked = 0;
};

std::string upperCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string withSeparator(std::string file, char separator)
{
    // Byte 34 lies between the closing bracket and the payload; the cases show that a space or FF
    // passes there.
    file[34] = separator;
    return file;
}

class HashedXMLDomLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The loader is given the addresses of the fixture's generator and delegate, so TearDown
        // releases it while both still exist.
        loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(&key);
        loader->xmlDelegate = &delegate;
    }
    void TearDown() override { loader->release(); }

    // Relies on the report arriving before the load returns. With no report the check fails and an
    // empty call is returned, since back() on an empty list is undefined.
    RecordingXmlDelegate::Call loadBytes(const std::string& bytes)
    {
        assets.write("data/file.xml", bytes);
        delegate.calls.clear();
        loader->loadBundleFile(ZString::createWithUtf8("data/file.xml"));
        EXPECT_EQ(delegate.calls.size(), 1u);
        return delegate.calls.empty() ? RecordingXmlDelegate::Call{} : delegate.calls.back();
    }

    TestAssets assets{new NX::Application()};
    KeyOf key{kKey};
    RecordingXmlDelegate delegate;
    HashedXMLDomLoader* loader = nullptr;
};

struct FileCase {
    const char* name;
    std::string bytes;
    std::string rootName;
    bool success;
};

} // namespace

TEST_F(HashedXMLDomLoaderTest, VerifiesTheDigestBeforeParsing)
{
    const std::string good = signedFile(kKey, kPayload);
    std::string changed = good;
    // The third byte from the end is the r in the closing store tag, so the header stays intact.
    changed[good.size() - 3] = 'X';
    // Success means that the digest held, not that the XML parsed: the signed text that is not XML
    // and the empty payload both report true with no root name. The 40 spaces make the unsigned
    // file longer than the 35-byte header, so its length is not what fails it.
    const FileCase cases[] = {
        {"signed with the owner's key", good, "store", true},
        {"35 bytes: the key's digest, an empty payload", signedFile(kKey, ""), "", true},
        {"34 bytes", signedFile(kKey, "").substr(0, 34), "", false},
        {"space separator", withSeparator(good, ' '), "store", true},
        {"byte FF separator", withSeparator(good, '\xFF'), "store", true},
        {"upper-case digest", "[" + upperCased(good.substr(1, 32)) + good.substr(33), "", false},
        {"one payload byte changed", changed, "", false},
        {"another owner's key", signedFile("other-key", kPayload), "", false},
        {"no opening bracket", "(" + good.substr(1), "", false},
        {"no closing bracket", good.substr(0, 33) + ")" + good.substr(34), "", false},
        {"signed payload that is not XML", signedFile(kKey, "not <xml"), "", true},
        {"unsigned XML", kPayload + std::string(40, ' '), "", false},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RecordingXmlDelegate::Call call = loadBytes(c.bytes);
        EXPECT_EQ(call.rootName, c.rootName);
        EXPECT_EQ(call.success, c.success);
        EXPECT_EQ(call.source, "data/file.xml");
    }
}

// Two payloads whose ill-formed bytes decode to the same replacement characters are
// different files: a digest over the decoded text would let one pass for the other.
TEST_F(HashedXMLDomLoaderTest, IllFormedUtf8IsDigestedAsItStands)
{
    const std::string signedPayload = "<store note=\"\xFF\"/>";
    const std::string otherPayload = "<store note=\"\xFE\"/>";
    const std::string file = signedFile(kKey, signedPayload);
    EXPECT_TRUE(loadBytes(file).success);
    // The first 35 bytes, digest and separator, are kept while the payload is swapped for one that
    // differs in a single raw byte.
    EXPECT_FALSE(loadBytes(file.substr(0, 35) + otherPayload).success);
    // the digest of the re-encoded form (U+FFFD as EF BF BD) does not pass either
    const std::string reencoded = signedFile(kKey, "<store note=\"\xEF\xBF\xBD\"/>");
    EXPECT_FALSE(loadBytes(reencoded.substr(0, 35) + signedPayload).success);
}

TEST_F(HashedXMLDomLoaderTest, AsksForTheKeyOnEveryLoad)
{
    loadBytes(signedFile(kKey, kPayload));
    // A key remembered from the first load would let the second pass and fail the third.
    key.key = "rotated-key";
    EXPECT_FALSE(loadBytes(signedFile(kKey, kPayload)).success);
    EXPECT_TRUE(loadBytes(signedFile("rotated-key", kPayload)).success);
    EXPECT_EQ(key.asked, 3);
}

TEST_F(HashedXMLDomLoaderTest, FailedLoadKeepsThePreviousDocument)
{
    loadBytes(signedFile(kKey, kPayload));
    // A raw pointer into the loaded document. It stays usable below because neither the wrong
    // digest nor the missing file replaces that document.
    XMLNode* root = delegate.lastRoot;
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(loadBytes(signedFile("other-key", kPayload)).success);
    delegate.calls.clear();
    loader->loadFile(ZString::createWithUtf8("/nonexistent/store.xml"));
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_FALSE(delegate.calls[0].success);
    // still the document of the good load
    EXPECT_EQ(root->name->getUtf8String(), "store");
    EXPECT_EQ(root->getChildren()->count(), 1);
}

TEST_F(HashedXMLDomLoaderTest, EveryLoadPathReportsOnceBeforeReturning)
{
    assets.write("store.xml", signedFile(kKey, kPayload));
    delegate.calls.clear();
    loader->loadFile(ZString::createWithStdString(assets.folder + "/store.xml"));
    loader->loadBundleFile(ZString::createWithUtf8("store.xml"));
    loader->loadBundleFile(ZString::createWithUtf8("missing.xml"));
    loader->loadUrl(ZString::createWithUtf8("ftp://example.invalid/store.xml"));
    // The reports are counted with no wait in between, so each path, the ftp URL included, has to
    // call the delegate before it returns.
    ASSERT_EQ(delegate.calls.size(), 4u);
    EXPECT_TRUE(delegate.calls[0].success);
    EXPECT_EQ(delegate.calls[0].source, assets.folder + "/store.xml");
    EXPECT_TRUE(delegate.calls[1].success);
    EXPECT_FALSE(delegate.calls[2].success);
    EXPECT_FALSE(delegate.calls[3].success);
    EXPECT_EQ(delegate.calls[3].source, "ftp://example.invalid/store.xml");
}
