#include "nxkit/core/XMLDocument.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/XmlBounds.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

ZData* bytesOf(const std::string& text)
{
    return ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size()));
}

std::string utf8(const ZString* text)
{
    return text ? text->getUtf8String() : "(null)";
}

class XMLDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = new XMLDocument();
        document->init();
    }
    void TearDown() override
    {
        document->release();
        ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    }
    XMLDocument* document = nullptr;
};

std::string repeated(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// Elements from the root down its first children.
int firstChildDepth(const XMLNode* node)
{
    int depth = 0;
    for (; node; node = node->children->count() > 0 ? node->children->objectAtIndex(0) : nullptr)
        ++depth;
    return depth;
}

const char kUtf8Declaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

struct NestingCase {
    const char* name;
    std::string text;
    bool refused;
};

} // namespace

TEST_F(XMLDocumentTest, TwoHundredFiftySixLevelsAreReadAndOneMoreIsRefusedUnparsed)
{
    ASSERT_TRUE(document->parseData(bytesOf(repeated("<a>", 256) + repeated("</a>", 256))));
    EXPECT_EQ(256, firstChildDepth(document->root));
    ASSERT_TRUE(document->parseData(bytesOf(repeated("<a>", 255) + "<a/>" + repeated("</a>", 255))));
    EXPECT_EQ(256, firstChildDepth(document->root));

    for (const int depth : {257, 50000}) {
        SCOPED_TRACE(depth);
        RecordingLogObserver log;
        EXPECT_FALSE(document->parseData(bytesOf(repeated("<a>", depth - 1) + "<a/>" + repeated("</a>", depth - 1))));
        EXPECT_EQ(nullptr, document->root);
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ("XML nested deeper than 256 levels; not read", log.messages[0].message);
    }
}

// A document is read up to its size and element bounds and refused one past either, with one line.
TEST_F(XMLDocumentTest, SizeAndElementCountAreBounded)
{
    const size_t padding = NX3::XmlBounds::MaxBytes - std::string("<r></r>").size();
    const int children = NX3::XmlBounds::MaxElements - 1;
    struct Case {
        const char* name;
        std::string text;
        const char* refusal;
    };
    const Case cases[] = {
        {"the largest size", "<r>" + std::string(padding, ' ') + "</r>", nullptr},
        {"a byte more", "<r>" + std::string(padding + 1, ' ') + "</r>", "XML of 16777217 bytes, more than 16777216; not read"},
        {"the most elements", "<r>" + repeated("<a/>", children) + "</r>", nullptr},
        {"an element more", "<r>" + repeated("<a/>", children + 1) + "</r>", "XML of more than 262144 elements; not read"},
        {"comments are no elements", "<r>" + repeated("<!---->", children + 1) + "</r>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        EXPECT_EQ(c.refusal == nullptr, document->parseData(bytesOf(c.text)));
        EXPECT_EQ(c.refusal != nullptr, document->refusedPastBound);
        if (!c.refusal) {
            EXPECT_TRUE(log.messages.empty());
            continue;
        }
        EXPECT_EQ(nullptr, document->root);
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(c.refusal, log.messages[0].message);
    }
}

// What hides nesting from a plain scan, or only looks like it, counted as the parser reads it.
TEST_F(XMLDocumentTest, NestingIsCountedAsTheParserReadsIt)
{
    const NestingCase cases[] = {
        {"in a comment", "<r><!--" + repeated("<a>", 300) + "--></r>", false},
        {"in CDATA", "<r><![CDATA[" + repeated("<a>", 300) + "]]></r>", false},
        {"in a quoted attribute", "<r v=\"" + repeated("<a>", 300) + "\" w='" + repeated("<b>", 300) + "'/>", false},
        {"end tags in quoted attributes", repeated("<a x=\"</a>\">", 300), true},
        {"a character reference runs over an end tag", repeated("<a>&#x</a>x;", 300), true},
        {"a character reference holds the tags", "<r v=\"&#x\">" + repeated("<a>", 300) + "x;\"/>", false},
        {"a UTF-8 lead byte takes the '<' of an end tag", kUtf8Declaration + repeated("<a>\xC3</a>", 300), true},
        {"the same after a byte order mark", "\xEF\xBB\xBF" + repeated("<a>\xC3</a>", 300), true},
        {"but not in a one-byte encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>" + repeated("<a>\xC3</a>", 300) + "</r>", false},
        {"a UTF-8 lead byte takes a closing quote", kUtf8Declaration + ("<r x=\"\xC3\" y=\">" + repeated("<a>", 300)) + "\"/>", true},
        {"a declaration's quoted end tags", "<r><?xml version=\"" + repeated("</r>", 3) + "\"?>" + repeated("<a>", 300), true},
        {"an attribute quote that never closes", "<r r=\"f&&&", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        document->parseData(bytesOf(c.text));
        EXPECT_EQ(c.refused, log.contains("XML nested deeper than 256 levels"));
    }
}

TEST_F(XMLDocumentTest, TextKeepsItsWhiteSpace)
{
    ASSERT_TRUE(document->parseData(bytesOf("<root>  two  spaces \n and a line break </root>")));
    EXPECT_EQ("root", utf8(document->root->name));
    EXPECT_EQ("  two  spaces \n and a line break ", utf8(document->root->text));
}

// Configuration replies are parsed on a worker while the main thread reads its own files.
TEST(XMLDocumentThreads, DocumentsParsedOnTwoThreadsAtOnceKeepTheirWhiteSpace)
{
    auto parseMany = [](int* kept) {
        for (int i = 0; i < 50; ++i) {
            auto* document = new XMLDocument();
            document->init();
            if (document->parseData(bytesOf("<root>  two  spaces </root>")) && document->root &&
                utf8(document->root->text) == "  two  spaces ")
                ++*kept;
            document->release();
            ZAutoreleasePool::drain(ZAutoreleasePool::shared());
        }
        ZAutoreleasePool::endThread();
    };
    int kept[2] = {0, 0};
    std::thread worker(parseMany, &kept[0]);
    std::thread other(parseMany, &kept[1]);
    worker.join();
    other.join();
    EXPECT_EQ(kept[0], 50);
    EXPECT_EQ(kept[1], 50);
}

TEST_F(XMLDocumentTest, ElementsWithChildrenKeepOnlyTheChildren)
{
    ASSERT_TRUE(document->parseData(bytesOf("<r>text<a/><!-- c -->more<b>inner</b></r>")));
    XMLNode* root = document->root;
    EXPECT_EQ(nullptr, root->text);
    ASSERT_EQ(2, root->children->count());
    EXPECT_EQ("a", utf8(root->children->objectAtIndex(0)->name));
    EXPECT_EQ(nullptr, root->children->objectAtIndex(0)->text);
    EXPECT_EQ("inner", utf8(root->children->objectAtIndex(1)->text));
}

TEST_F(XMLDocumentTest, AttributesAndTextAreDecoded)
{
    ASSERT_TRUE(document->parseData(bytesOf("<r name=\"caf\xC3\xA9 &amp; co\" x='1'><![CDATA[<raw>]]></r>")));
    XMLNode* root = document->root;
    EXPECT_EQ(2, root->getAttributes()->count());
    EXPECT_EQ(U"caf\u00E9 & co", root->getAttribute(ZString::createWithUtf32(U"name"), nullptr)->getText());
    EXPECT_EQ("<raw>", utf8(root->text));
}

TEST_F(XMLDocumentTest, LastTextChildWins)
{
    ASSERT_TRUE(document->parseData(bytesOf("<r>first<!-- split -->second</r>")));
    EXPECT_EQ("second", utf8(document->root->text));
}

TEST_F(XMLDocumentTest, FailuresLeaveNoRoot)
{
    const char* bad[] = {"", "<a><b></a>", "<a", "no xml at all"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(document->parseData(bytesOf("<previous/>")));
        EXPECT_FALSE(document->parseData(bytesOf(text)));
        EXPECT_EQ(nullptr, document->root);
    }
    ASSERT_TRUE(document->parseData(bytesOf("<previous/>")));
    EXPECT_FALSE(document->parseData(nullptr));
    EXPECT_EQ(nullptr, document->root);
}

TEST_F(XMLDocumentTest, ParsingAgainReplacesTheRoot)
{
    ASSERT_TRUE(document->parseData(bytesOf("<one/>")));
    XMLNode* first = document->root;
    first->retain();
    ASSERT_TRUE(document->parseData(bytesOf("<two/>")));
    EXPECT_EQ("two", utf8(document->root->name));
    EXPECT_EQ(1, first->retainCount) << "the document let go of the old root";
    first->release();
}

TEST_F(XMLDocumentTest, WideAndLongElementsAreReadWhole)
{
    struct Shape {
        int children;
        int attributes;
        size_t valueLength;
    };
    // around the children array's first size (10) and the few attributes a node first makes room for (4), with
    // values short and long enough to leave a string's own buffer
    const Shape shapes[] = {{0, 0, 0}, {1, 1, 1}, {10, 4, 15}, {11, 5, 16}, {64, 12, 40}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.children) + " children, " + std::to_string(shape.attributes) + " attributes");
        std::string xml = "<r";
        for (int i = 0; i < shape.attributes; ++i)
            xml += " a" + std::to_string(i) + "='" + std::string(shape.valueLength, static_cast<char>('a' + i)) + "'";
        xml += ">";
        for (int i = 0; i < shape.children; ++i)
            xml += "<c" + std::to_string(i) + " n='" + std::to_string(i) + "'/>";
        xml += "</r>";
        ASSERT_TRUE(document->parseData(bytesOf(xml)));
        XMLNode* root = document->root;
        ASSERT_EQ(shape.children, root->children->count());
        for (int i = 0; i < shape.children; ++i) {
            XMLNode* child = root->children->objectAtIndex(i);
            EXPECT_EQ("c" + std::to_string(i), utf8(child->name));
            EXPECT_EQ(i, child->getIntAttribute(ZString::createWithUtf8("n"), -1));
        }
        for (int i = 0; i < shape.attributes; ++i) {
            ZString* name = ZString::createWithUtf8(("a" + std::to_string(i)).c_str());
            EXPECT_EQ(std::string(shape.valueLength, static_cast<char>('a' + i)), root->getUtf8Attribute(name, "missing"));
        }
        EXPECT_EQ(shape.attributes, root->getAttributes()->count());
    }
}

TEST_F(XMLDocumentTest, NodesReadFromADocumentTakeMoreChildrenAndAttributes)
{
    ASSERT_TRUE(document->parseData(bytesOf("<r><leaf a='1'/><pair><x/><y/></pair></r>")));
    ZString* added = ZString::createWithUtf8("added");
    for (int i = 0; i < 2; ++i) {
        XMLNode* node = document->root->children->objectAtIndex(i);
        const int32_t before = node->children->count();
        for (int j = 0; j < 12; ++j) {
            XMLNode* child = (new XMLNode())->init();
            node->children->addObject(child);
            child->release();
        }
        EXPECT_EQ(before + 12, node->children->count());
        node->addAttribute(added, "later");
        EXPECT_EQ("later", node->getUtf8Attribute(added, "missing"));
    }
    EXPECT_EQ("1", document->root->children->objectAtIndex(0)->getUtf8Attribute(ZString::createWithUtf8("a"), "missing"));
}
