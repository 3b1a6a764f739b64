/*
 * Feeds an XML loader files from the test assets and checks, through a recording delegate, the
 * root name, file name and success flag it reports for a readable, a malformed and an absent file.
 */
#include "game/banners/XmlLoader.h"

#include "nxkit/core/ZString.h"
#include "tests/game/RecordingXmlDelegate.h"
#include "tests/game/TestAssets.h"

#include <gtest/gtest.h>

namespace {

class XmlLoaderTest : public testing::Test {
protected:
    void SetUp() override
    {
        loader = new NX2::Bms::XmlLoader();
        loader->init();
        loader->xmlDelegate = &delegate;
    }
    void TearDown() override { loader->release(); }

    TestAssets assets{new NX::Application()};
    RecordingXmlDelegate delegate;
    NX2::Bms::XmlLoader* loader = nullptr;
};

} // namespace

TEST_F(XmlLoaderTest, ParsesWhatWasReadAndReportsWhatWasNot)
{
    assets.write("config.xml", "<config><banner/></config>");
    assets.write("broken.xml", "<config>");
    struct Case {
        const char* name;
        const char* file;
        const char* rootName;
        bool success;
    };
    const Case cases[] = {
        {"well-formed", "config.xml", "config", true},
        // read, so success; but nothing to hand on
        {"not XML", "broken.xml", "", true},
        {"missing", "absent.xml", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The delegate lives through the whole loop, so the calls of the previous case are cleared
        // first; otherwise the second case would find two where one is expected.
        delegate.calls.clear();
        loader->loadBundleFile(ZString::createWithUtf8(c.file));
        delegate.expectOneCall(c.rootName, c.file, c.success);
    }
}
