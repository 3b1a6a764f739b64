/*
 * Feeds XML from memory streams to loadXmlDocument and checks the return value, the parsed
 * document and the log lines. A successful load logs nothing, a parse error or an exceeded bound
 * logs one line, and a null stream fails without any. Each case gets its own document and
 * observer, so nothing carries over from the case before.
 */
#include "nxkit/core/LoadXmlDocument.h"

#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/core/XmlBounds.h"
#include "RecordingLogObserver.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
// Callers finish loading within the statement that calls this, while a string made from a literal
// argument is still alive.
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
    // Offsets count bytes from zero. In "<a><b></a>" the closing tag starts at 6 and its name at
    // 8, which is where the mismatch is reported.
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
        // Asserts instead of expecting, since the lines below index the first message.
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(NX3::LogLevel::Error, log.messages[0].level);
        EXPECT_EQ("I/O", log.messages[0].tag);
        EXPECT_EQ(c.message, log.messages[0].message);
    }
}

namespace {
std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}
} // namespace

// Size, elements and nesting are read up to their bounds and refused one past, with one line each.
TEST(LoadXmlDocument, SizeElementsAndNestingAreBounded)
{
    // The tags take 7 of the 16777216 bytes, so 16777209 blanks fill the document to exactly the
    // limit.
    const size_t padding = NX3::XmlBounds::MaxBytes - std::string("<r></r>").size();
    // The root counts as an element too, so 262143 children make up the 262144 allowed.
    const int children = NX3::XmlBounds::MaxElements - 1;
    const int depth = NX3::XmlBounds::MaxDepth;
    struct Case {
        const char* name;
        std::string text;
        // Null means the text must load without a log line.
        const char* refusal;
    };
    // The last row closes 255 of its 256 levels and then opens a sibling at level two. It passes
    // only if closing tags lower the depth; a count of opened levels alone would reach 257 and
    // refuse it. The row with text at the deepest level shows that text is not counted as a level.
    const Case cases[] = {
        {"the largest size", "<r>" + std::string(padding, ' ') + "</r>", nullptr},
        {"a byte more", "<r>" + std::string(padding + 1, ' ') + "</r>", "XML of 16777217 bytes, more than 16777216; not read"},
        {"the most elements", "<r>" + repeated("<a/>", children) + "</r>", nullptr},
        {"an element more", "<r>" + repeated("<a/>", children + 1) + "</r>", "XML of more than 262144 elements; not read"},
        {"the deepest, with text", repeated("<a>", depth) + "x" + repeated("</a>", depth), nullptr},
        {"a level deeper", repeated("<a>", depth + 1) + repeated("</a>", depth + 1), "XML nested deeper than 256 levels; not read"},
        {"deep siblings climb back", repeated("<a>", depth) + repeated("</a>", depth - 1) + "<b/></a>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        pugi::xml_document document;
        EXPECT_EQ(c.refusal == nullptr, NX3::loadXmlDocument(streamOf(c.text), document));
        if (!c.refusal) {
            EXPECT_TRUE(log.messages.empty());
            continue;
        }
        // A refused text leaves the document empty, so a caller never sees a partly filled one.
        EXPECT_FALSE(document.first_child());
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(c.refusal, log.messages[0].message);
    }
}

TEST(LoadXmlDocument, NoStreamIsAQuietFailure)
{
    RecordingLogObserver log;
    pugi::xml_document document;
    EXPECT_FALSE(NX3::loadXmlDocument(nullptr, document));
    EXPECT_TRUE(log.messages.empty());
}
