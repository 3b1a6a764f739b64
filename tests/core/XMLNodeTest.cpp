/*
 * Checks what an XML node answers about its attributes and children, by parsing small documents or
 * building a node by hand and reading the result back. A fixture parses one shared document afresh
 * for each of its tests and hands out the root; two plain tests make their own objects. Strings
 * made for names and defaults are left to the autorelease pool, so the owned object is released
 * first and the pool drained after it.
 */
#include "nxkit/core/XMLNode.h"

#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

namespace {

ZString* str(const char32_t* text)
{
    return ZString::createWithUtf32(text);
}

class XMLNodeTest : public ::testing::Test {
protected:
    // A failed parse is fatal here, so the test body is skipped and never meets a null root;
    // TearDown still runs and releases the document.
    void SetUp() override
    {
        document = new XMLDocument();
        document->init();
        // The attribute int comes first and empty last, which the dictionary test depends on. The
        // nested item stands before the direct one, so a deep search and a search of direct
        // children give different answers.
        const std::string xml = "<r int='42' bad='abc' big='9000000000' f='2.5' yes='true' True='True' one='1' empty=''>"
                                "<first><item id='grandchild'/></first>"
                                "<item id='second'/>"
                                "</r>";
        ASSERT_TRUE(document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()))));
        root = document->root;
    }
    void TearDown() override
    {
        document->release();
        ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    }
    XMLDocument* document = nullptr;
    XMLNode* root = nullptr;
};

} // namespace

TEST_F(XMLNodeTest, TypedGettersApplyTheDefaultOnlyWhenMissing)
{
    EXPECT_EQ(42, root->getIntAttribute(str(U"int"), 7));
    // An attribute that is present but not a number reads as 0; the default 7 is kept for a
    // missing name.
    EXPECT_EQ(0, root->getIntAttribute(str(U"bad"), 7));
    EXPECT_EQ(7, root->getIntAttribute(str(U"missing"), 7));
    // 9000000000 does not fit in 32 bits, so a getter that went through a 32-bit int would fail
    // here.
    EXPECT_EQ(9000000000LL, root->getLongLongAttribute(str(U"big"), -1));
    EXPECT_EQ(-1LL, root->getLongLongAttribute(str(U"missing"), -1));
    EXPECT_FLOAT_EQ(2.5f, root->getFloatAttribute(str(U"f"), 1.0f));
    EXPECT_FLOAT_EQ(1.0f, root->getFloatAttribute(str(U"missing"), 1.0f));
    EXPECT_EQ(U"abc", root->getAttribute(str(U"bad"), nullptr)->getText());
    ZString* fallback = str(U"fallback");
    // Pointers are compared: the default comes back as the same object, not as a copy.
    EXPECT_EQ(fallback, root->getAttribute(str(U"missing"), fallback));
}

TEST_F(XMLNodeTest, BoolIsTrueOnlyForTheExactWord)
{
    EXPECT_TRUE(root->getBoolAttribute(str(U"yes"), false));
    // The default is true in these three checks, so false can only come from reading the value
    // that is there.
    EXPECT_FALSE(root->getBoolAttribute(str(U"True"), true));
    EXPECT_FALSE(root->getBoolAttribute(str(U"one"), true));
    EXPECT_FALSE(root->getBoolAttribute(str(U"empty"), true));
    EXPECT_TRUE(root->getBoolAttribute(str(U"missing"), true));
}

TEST_F(XMLNodeTest, HasAttribute)
{
    EXPECT_TRUE(root->hasAttribute(str(U"empty")));
    EXPECT_FALSE(root->hasAttribute(str(U"missing")));
}

TEST_F(XMLNodeTest, FindChildSearchesDepthFirst)
{
    // Depth first goes down into the element first before it reaches the sibling item, so the
    // grandchild is met before second.
    XMLNode* deep = root->findChild(str(U"item"), true);
    ASSERT_NE(nullptr, deep);
    EXPECT_EQ(U"grandchild", deep->getAttribute(str(U"id"), nullptr)->getText());
    XMLNode* direct = root->findChild(str(U"item"), false);
    ASSERT_NE(nullptr, direct);
    EXPECT_EQ(U"second", direct->getAttribute(str(U"id"), nullptr)->getText());
    EXPECT_EQ(nullptr, root->findChild(str(U"r"), true)) << "only the node's own subtree";
    EXPECT_EQ(nullptr, root->findChild(str(U"nothing"), true));
}

TEST_F(XMLNodeTest, TheAttributesDictionaryOnceMadeIsWhatTheGettersRead)
{
    ZDictionary* attributes = root->getAttributes();
    ASSERT_EQ(8, attributes->count());
    EXPECT_EQ(U"empty", static_cast<ZString*>(attributes->head()->key)->getText()) << "the last one read is the head";
    EXPECT_EQ(U"int", static_cast<ZString*>(attributes->tail()->key)->getText());
    EXPECT_EQ(attributes, root->getAttributes());
    EXPECT_EQ(attributes->objectForKey(str(U"bad")), root->getAttribute(str(U"bad"), nullptr)) << "one string for both";

    // readers that add to or take from the dictionary see the getters follow
    attributes->setObjectForKey(str(U"7"), str(U"int"));
    attributes->removeObjectForKey(str(U"f"));
    attributes->setObjectForKey(str(U"true"), str(U"added"));
    // The parsed text was 42 and the dictionary now holds 7, so a getter still reading the parsed
    // text would return 42.
    EXPECT_EQ(7, root->getIntAttribute(str(U"int"), 0));
    EXPECT_FALSE(root->hasAttribute(str(U"f")));
    EXPECT_FLOAT_EQ(1.0f, root->getFloatAttribute(str(U"f"), 1.0f));
    EXPECT_TRUE(root->getBoolAttribute(str(U"added"), false));
    EXPECT_EQ("7", root->getUtf8Attribute(str(U"int"), "none"));
}

// Values a getter reads without making a string, next to what the made string gives.
const char* const kAttributeValues[] = {"12", " 12", "+7", "1e3", "-0", "3.5x", "2147483648", "-12.25", "", "true", "True",
    "\xD9\xA1\xD9\xA2", "12\xC3\xA9", "caf\xC3\xA9", "9000000000", ".5", "--1"};

TEST(XMLNodeValues, TypedGettersReadAsTheValuesStringWould)
{
    for (const char* value : kAttributeValues) {
        SCOPED_TRACE(value);
        const std::string xml = std::string("<r v='") + value + "'/>";
        auto* read = new XMLDocument();
        read->init();
        ASSERT_TRUE(read->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size()))));
        ZString* name = ZString::createWithUtf32(U"v");
        const XMLNode* node = read->root;
        const ZString* made = ZString::createWithUtf8(value);
        // No value in the list reads as -99, so a getter that took the attribute as missing would
        // show up. 2147483648 is one past the largest 32-bit int, and the getter must treat it
        // just as intValue does.
        EXPECT_EQ(made->intValue(), node->getIntAttribute(name, -99));
        EXPECT_EQ(made->longLongValue(), node->getLongLongAttribute(name, -99));
        EXPECT_EQ(made->floatValue(), node->getFloatAttribute(name, -99.0f));
        EXPECT_EQ(made->getText() == U"true", node->getBoolAttribute(name, true));
        EXPECT_EQ(made->getUtf8String(), node->getUtf8Attribute(name, "none"));
        EXPECT_EQ(made->getText(), node->getAttribute(name, nullptr)->getText());
        read->release();
        ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    }
}

TEST(XMLNodeNames, NamesSharingAHashAreStillTwoNames)
{
    // "glbvs" and "yacxa" have the same string hash: a lookup must still tell them apart
    ASSERT_EQ(str(U"glbvs")->hash(), str(U"yacxa")->hash());
    auto* node = (new XMLNode())->init();
    node->addAttribute(str(U"glbvs"), "first");
    // Asked while only glbvs is stored: a lookup that compared hashes alone would answer true.
    EXPECT_FALSE(node->hasAttribute(str(U"yacxa")));
    node->addAttribute(str(U"yacxa"), "second");
    EXPECT_EQ("first", node->getUtf8Attribute(str(U"glbvs"), "missing"));
    EXPECT_EQ("second", node->getUtf8Attribute(str(U"yacxa"), "missing"));
    node->release();
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
}
