#include "nxkit/core/LoadXmlDocument.h"

#include "nxkit/core/MemoryInputStream.h"
#include "RecordingLogObserver.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
std::shared_ptr<NX3::IInputStream> streamOf(const std::string& text)
{
    return std::make_shared<NX3::MemoryInputStream>(text.data(), text.size());
}
} // namespace

TEST(LoadXmlDocument, ParsesTheWholeStream)
{
    pugi::xml_document document;
    ASSERT_TRUE(NX3::loadXmlDocument(streamOf("<legal updated='2020-01-02'><p>a &amp; b</p></legal>"), document));
    EXPECT_STREQ("2020-01-02", document.child("legal").attribute("updated").value());
    EXPECT_STREQ("a & b", document.child("legal").child("p").text().get());
}

TEST(LoadXmlDocument, ParseErrorsAreLoggedWithTheirOffset)
{
    struct ErrorCase {
        const char* name;
        const char* text;
        const char* message;
    };
    const ErrorCase cases[] = {
        {"mismatched tags", "<a><b></a>", "Error reading XML: Start-end tags mismatch (error offset: 8)"},
        {"empty stream", "", "Error reading XML: No document element found (error offset: 0)"},
        {"unclosed", "<a>", "Error reading XML: Start-end tags mismatch (error offset: 2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        pugi::xml_document document;
        EXPECT_FALSE(NX3::loadXmlDocument(streamOf(c.text), document));
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(NX3::LogLevel::Error, log.messages[0].level);
        EXPECT_EQ("I/O", log.messages[0].tag);
        EXPECT_EQ(c.message, log.messages[0].message);
    }
}

TEST(LoadXmlDocument, NoStreamIsAQuietFailure)
{
    RecordingLogObserver log;
    pugi::xml_document document;
    EXPECT_FALSE(NX3::loadXmlDocument(nullptr, document));
    EXPECT_TRUE(log.messages.empty());
}
