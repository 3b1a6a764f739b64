#include "nxkit/core/NSDictionaryConversions.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <cstdint>

namespace {

struct ConversionCase {
    const char* name = nullptr;
    NX3::Any value;
    Json::ValueType type{};
    const char* json; ///< the converted value as compact JSON; empty when left out
};

std::string compact(const Json::Value& value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, value);
}

} // namespace

TEST(NSDictionaryConversions, ConvertsTheFourHeldTypesAndLeavesOutTheRest)
{
    const ConversionCase cases[] = {
        {"bool", NX3::Any(true), Json::booleanValue, "true"},
        {"int64 past 32 bits", NX3::Any(static_cast<long long>(INT64_C(5000000000))), Json::intValue, "5000000000"},
        {"double", NX3::Any(0.25), Json::realValue, "0.25"},
        {"text", NX3::Any(std::string("2.99")), Json::stringValue, "\"2.99\""},
        {"literal held as text", NX3::Any("level"), Json::stringValue, "\"level\""},
        {"empty", NX3::Any(), Json::nullValue, ""},
        {"int is not a known type", NX3::Any(7), Json::nullValue, ""},
        {"float is not a known type", NX3::Any(1.5f), Json::nullValue, ""},
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX3::toNSObject(c.value).type(), c.type);
        const Json::Value dictionary = NX3::toNSDictionary({{"k", c.value}});
        ASSERT_TRUE(dictionary.isObject());
        if (c.json[0] == '\0') {
            EXPECT_FALSE(dictionary.isMember("k"));
        } else {
            EXPECT_EQ(compact(dictionary["k"]), c.json);
        }
    }
}

TEST(NSDictionaryConversions, SecondMapWinsOnEqualKeys)
{
    const Json::Value merged = NX3::toNSDictionary(
        {{"shared", NX3::Any("event")}, {"only_event", NX3::Any(true)}},
        {{"shared", NX3::Any("property")}, {"dropped", NX3::Any(3)}});
    EXPECT_EQ(compact(merged), R"({"only_event":true,"shared":"property"})");
    EXPECT_EQ(compact(NX3::toNSDictionary({})), "{}");
}

TEST(NSDictionaryConversions, AnyCopiesShareTheHeldValue)
{
    const NX3::Any original(std::string("candy"));
    const NX3::Any copy = original; // NOLINT: the copy is the point
    EXPECT_EQ(copy.get<std::string>(), original.get<std::string>());
    EXPECT_EQ(copy.get<bool>(), nullptr);
    EXPECT_TRUE(NX3::Any().empty());
    EXPECT_EQ(NX3::Any().type(), typeid(void));
}
