#include "nxkit/platform/ios/FormEncoding.h"

#include <gtest/gtest.h>

namespace {

struct FieldsCase {
    const char* name;
    std::multimap<std::string, std::string> fields;
    std::string body;
};

const FieldsCase kFieldsCases[] = {
    {"empty", {}, ""},
    {"blank", {{"a", "b c"}}, "a=b%20c"},
    {"ampersand and equals stay inside the value", {{"a", "x&admin=1"}}, "a=x%26admin%3D1"},
    {"plus is not a blank", {{"q", "1+1"}}, "q=1%2B1"},
    {"ordered by name", {{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
    {"unreserved kept", {{"k", "aZ09-._~"}}, "k=aZ09-._~"},
    {"utf-8 bytes", {{"n", "\xC3\xA9"}}, "n=%C3%A9"},
    {"name encoded too", {{"a b", "c"}}, "a%20b=c"},
};

TEST(FormEncoding, EncodesFieldsSoNoValueSplitsTheForm)
{
    for (const FieldsCase& c : kFieldsCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX3::formEncodeFields(c.fields), c.body);
    }
}

} // namespace
