#include "game/online/ConfigNameIndex.h"

#include "game/online/ConfigXml.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ConfigNameIndexTest = OnlineTest;

std::string idOf(const XMLNode* node)
{
    return node ? ConfigXml::stringAttribute(node, "id") : "none";
}

TEST_F(ConfigNameIndexTest, FindsWhatTheDepthFirstSearchFinds)
{
    XMLNode* root = document("<response><a id=\"a\"><b id=\"b1\"/><c id=\"c\"><b id=\"b2\"/></c></a><b id=\"b3\"/>"
                             "<d id=\"d\"><response id=\"inner\"/></d></response>");
    ASSERT_NE(root, nullptr);
    const ConfigNameIndex index(root);
    struct Case {
        const char* name = nullptr;
        const char* id = nullptr;
    };
    const Case kCases[] = {
        {"b", "b1"},             // the first in depth-first order, not a shallower later one
        {"c", "c"},              {"d", "d"},
        {"response", "inner"},   // the root itself left out
        {"missing", "none"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const std::string searched = idOf(ConfigXml::find(root, c.name));
        const ConfigXml::IndexScope scope(&index);
        EXPECT_EQ(idOf(ConfigXml::find(root, c.name)), c.id);
        EXPECT_EQ(searched, c.id);
    }

    // below another node the index does not answer: the search of that subtree does
    const ConfigXml::IndexScope scope(&index);
    const XMLNode* c = ConfigXml::find(ConfigXml::find(root, "a"), "c");
    EXPECT_EQ(idOf(ConfigXml::find(c, "b")), "b2");
}

} // namespace
