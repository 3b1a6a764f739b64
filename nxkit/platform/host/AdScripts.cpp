/*
 * Splits one JSON object into sections and hands them, written back to text, to the setScriptJson
 * of three client singletons. Nothing is rolled back: a section that loaded stays in force when
 * another is refused.
 */
#include "nxkit/platform/host/AdScripts.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/DisplayAdClient.h"
#include "nxkit/platform/host/JsonScript.h"
#include "nxkit/platform/host/MediationClient.h"
#include "nxkit/platform/host/VastPlayer.h"

#include <json/writer.h>

#include <functional>

namespace {

const char kTag[] = "Host";

bool loadSection(const Json::Value& root, const char* name, const std::function<bool(const std::string&)>& load)
{
    // A section that is present but null still counts as a member and goes to its client as the
    // text null.
    if (!root.isMember(name))
        return true;
    const Json::StreamWriterBuilder writer;
    if (load(Json::writeString(writer, root[name])))
        return true;
    NX3::log(NX3::LogLevel::Warning, kTag, "Bad \"%1\" section in the ad script", name);
    return false;
}

} // namespace

bool loadAdScripts(const std::string& text)
{
    Json::Value root;
    if (!parseScriptObject(text, root)) {
        NX3::log(NX3::LogLevel::Warning, kTag, "The ad script is no JSON object");
        return false;
    }
    // The results are kept apart because chaining the calls with && would skip the later sections
    // after a bad one.
    const bool display = loadSection(
        root, "display", [](const std::string& section) { return DisplayAdClient::instance().setScriptJson(section); });
    const bool video = loadSection(
        root, "video", [](const std::string& section) { return VastPlayer::instance().setScriptJson(section); });
    const bool mediation = loadSection(
        root, "mediation", [](const std::string& section) { return MediationClient::instance().setScriptJson(section); });
    return display && video && mediation;
}
