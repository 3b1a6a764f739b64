#include "nxkit/core/XMLDocument.h"

#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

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

} // namespace

TEST_F(XMLDocumentTest, TextKeepsItsWhiteSpace)
{
    ASSERT_TRUE(document->parseData(bytesOf("<root>  two  spaces \n and a line break </root>")));
    EXPECT_EQ("root", utf8(document->root->name));
    EXPECT_EQ("  two  spaces \n and a line break ", utf8(document->root->text));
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
    EXPECT_EQ(2, root->attributes->count());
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
