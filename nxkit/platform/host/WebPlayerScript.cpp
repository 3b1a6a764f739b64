/*
 * Turns script text into settings and timed steps, and holds the script currently in force. The
 * parser strips comments, looks at the first word of a line and hands the rest to a setting or
 * step reader. A reader changes the script only once its line has proved valid, so a rejected line
 * leaves no trace. The current script lives in one static slot shared by the getter and the
 * setter.
 */
#include "nxkit/platform/host/WebPlayerScript.h"

#include "nxkit/core/Log.h"

#include <cmath>
#include <sstream>

namespace NX3::Host {

namespace {

const char kWebPlayerScriptTag[] = "WebPlayerScript";
// versions are small numbers; a larger one would not even fit the float the player reads
const double kMaxSystemVersion = 1000.0;

bool readSeconds(const std::string& word, double& seconds)
{
    try {
        size_t used = 0;
        seconds = std::stod(word, &used);
        // The whole word must be a number: "1.5s" stops after 3 of 4 characters and is refused.
        // stod also accepts "inf" and "nan", which isfinite rejects.
        return used == word.size() && std::isfinite(seconds) && seconds >= 0.0;
    } catch (const std::exception&) {
        return false;
    }
}

bool readSetting(const std::string& key, std::istringstream& words, WebPlayerScript& script)
{
    std::string value;
    // With no value on the line this stays empty, which both branches below refuse.
    words >> value;
    if (key == "system-version") {
        double version = 0.0;
        if (!readSeconds(value, version) || version >= kMaxSystemVersion)
            return false;
        script.systemVersion = static_cast<float>(version);
        return true;
    }
    if (value != "yes" && value != "no")
        return false;
    script.hasWebKitView = value == "yes";
    return true;
}

bool readStep(double seconds, std::istringstream& words, WebPlayerScript& script)
{
    WebPlayerScript::Step step;
    step.seconds = seconds;
    std::string kind;
    words >> kind;
    if (kind == "message") {
        words >> step.name;
        // Data is optional and a single word; it stays empty when absent.
        words >> step.data;
        if (step.name.empty())
            return false;
    } else if (kind == "navigation") {
        std::string outcome;
        words >> outcome;
        if (outcome != "finished" && outcome != "failed")
            return false;
        step.kind = outcome == "finished" ? WebPlayerScript::Step::Kind::NavigationFinished
                                          : WebPlayerScript::Step::Kind::NavigationFailed;
    } else {
        return false;
    }
    script.steps.push_back(step);
    return true;
}

WebPlayerScript& currentScriptSlot()
{
    // Parsed on first use, even if that use is a set that replaces it straight away.
    static WebPlayerScript script = parseWebPlayerScript(defaultWebPlayerScriptText());
    return script;
}

} // namespace

WebPlayerScript parseWebPlayerScript(const std::string& text)
{
    WebPlayerScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the logged number matches the text.
        ++number;
        const size_t comment = line.find('#');
        if (comment != std::string::npos)
            line.erase(comment);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first))
            continue;
        double seconds = 0.0;
        bool fits = false;
        if (first == "system-version" || first == "webkit")
            fits = readSetting(first, words, script);
        else if (readSeconds(first, seconds))
            fits = readStep(seconds, words, script);
        if (!fits)
            NX3::log(NX3::LogLevel::Warning, kWebPlayerScriptTag, "Line %1 of the web player script does not fit; skipped", number);
    }
    return script;
}

const char* defaultWebPlayerScriptText()
{
    return "# the page of a short episode that plays to its end\n"
           "0.5 message onPlayerReady\n"
           "1 message onPlayerStateChange 1\n"
           "3 message onPlayerStateChange 0\n";
}

const WebPlayerScript& currentWebPlayerScript()
{
    return currentScriptSlot();
}

void setWebPlayerScript(const WebPlayerScript& script)
{
    // Assigns into the same object, so references from currentWebPlayerScript see the new script.
    currentScriptSlot() = script;
}

} // namespace NX3::Host
