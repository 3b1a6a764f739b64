#pragma once

#include "game/analytics/IAnalyticsConsumer.h"
#include "nxkit/core/NSDictionaryConversions.h"

#include <json/writer.h>

#include <memory>
#include <string>
#include <vector>

/// Parameters as compact JSON with sorted keys, so expectations read as text.
inline std::string describe(const NX3::AnalyticsParameters& parameters)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    return Json::writeString(builder, NX3::toNSDictionary(parameters));
}

/// Writes each call it receives as one line "<tag> <name> <parameters> <user properties>".
class RecordingConsumer : public NX3::IAnalyticsConsumer {
public:
    RecordingConsumer(std::string tag, std::shared_ptr<std::vector<std::string>> calls)
        : tag(std::move(tag)), calls(std::move(calls))
    {
    }

    void logEvent(const std::string& name, const NX3::AnalyticsParameters& parameters,
        const NX3::AnalyticsParameters& userProperties) override
    {
        calls->push_back(tag + " " + name + " " + describe(parameters) + " " + describe(userProperties));
    }
    void setUserId(const std::string& userId) override { calls->push_back(tag + " user " + userId); }

private:
    std::string tag;
    std::shared_ptr<std::vector<std::string>> calls;
};
