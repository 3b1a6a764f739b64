/*
 * Reads a JSON file of named strings, checks each one against the form its key expects, and
 * spreads the accepted values over the build table, the global address strings and the getters
 * below. loadBuildSettings drives this: parseBuildSettings fills a BuildSettings through the key
 * table, then applyBuildSettings derives full addresses and lists from it. The derived texts live
 * in one object that is replaced as a whole, while the banner feeder and level editor addresses
 * have slots of their own with setters. An empty host gives an empty address rather than a broken
 * one.
 */
#include "game/shell/BuildSettings.h"

#include "game/shell/BuildTable.h"
#include "game/shell/ServiceAddresses.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/FacebookManager.h"
#include "nxkit/platform/ios/ServerTime.h"

#include <json/json.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

constexpr char kTag[] = "BuildSettings";

// Selects the check a text must pass in hasForm before it is stored.
enum class Form { Secret, Host, Digits, TapSequence, IdList, Link };

// Ties a JSON key to the BuildSettings member it fills, so the parser needs no branch for each
// setting.
struct SettingKey {
    const char* name = nullptr;
    std::string BuildSettings::*field = nullptr;
    Form form;
};

// The row order is also the order of buildSettingsKeys, which picks the names by index.
const SettingKey kSettingKeys[] = {
    {"mediation_app_key", &BuildSettings::mediationAppKey, Form::Secret},
    {"sponsorship_analytics_key", &BuildSettings::sponsorshipAnalyticsKey, Form::Secret},
    {"analytics_key", &BuildSettings::analyticsKey, Form::Secret},
    {"second_analytics_key", &BuildSettings::secondAnalyticsKey, Form::Secret},
    {"crash_report_live_id", &BuildSettings::crashReportLiveId, Form::Secret},
    {"crash_report_beta_id", &BuildSettings::crashReportBetaId, Form::Secret},
    {"banner_feeder_host", &BuildSettings::bannerFeederHost, Form::Host},
    {"store_host", &BuildSettings::storeHost, Form::Host},
    {"configuration_host", &BuildSettings::configurationHost, Form::Host},
    {"progress_host", &BuildSettings::progressHost, Form::Host},
    {"web_host", &BuildSettings::webHost, Form::Host},
    {"ad_network_code", &BuildSettings::adNetworkCode, Form::Digits},
    {"store_app_id", &BuildSettings::storeAppId, Form::Digits},
    {"phone_store_app_id", &BuildSettings::phoneStoreAppId, Form::Digits},
    {"tablet_store_app_id", &BuildSettings::tabletStoreAppId, Form::Digits},
    {"level_editor_host", &BuildSettings::levelEditorHost, Form::Host},
    {"analytics_host", &BuildSettings::analyticsHost, Form::Host},
    {"graph_host", &BuildSettings::graphHost, Form::Host},
    {"video_site_host", &BuildSettings::videoSiteHost, Form::Host},
    {"video_service_host", &BuildSettings::videoServiceHost, Form::Host},
    {"secret_debug_sequence", &BuildSettings::secretDebugSequence, Form::TapSequence},
    {"cartoon_video_ids", &BuildSettings::cartoonVideoIds, Form::IdList},
    {"first_social_page", &BuildSettings::firstSocialPage, Form::Link},
    {"second_social_page", &BuildSettings::secondSocialPage, Form::Link},
};

// Upper limit on the ids that isIdListForm accepts; a shorter list is fine.
constexpr size_t kCartoonPacks = 7;

// Compares plain ranges, so the outcome doesn't depend on the locale as std::isalnum would.
bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A host only: anything that could add a path, query, user or scheme is refused,
// so a setting can never redirect an address to another resource.
bool isHostForm(const std::string& value)
{
    // Splits at the first colon: "cdn.test:8080" gives the name "cdn.test" and the port "8080".
    // Without a colon, substr takes the whole text as the name.
    const size_t colon = value.find(':');
    const std::string name = value.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '.' || name.front() == '-')
        return false;
    for (char c : name) {
        if (!isAsciiAlnum(c) && c != '.' && c != '-')
            return false;
    }
    if (colon == std::string::npos)
        return true;
    const std::string port = value.substr(colon + 1);
    if (port.empty() || port.size() > 5)
        return false;
    // A second colon ends up in the port text and is refused here as a non-digit.
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

// button types 0 to 2 separated by single commas, at most 64 taps
bool isTapSequenceForm(const std::string& value)
{
    // n taps take 2n - 1 characters, so a valid length is odd, and 127 characters are 64 taps. An
    // empty text fails here, but the parser accepts it before asking for the form.
    if (value.size() > 127 || value.size() % 2 == 0)
        return false;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // Even positions hold a type and odd ones a comma, as in "0,2,1".
        if (i % 2 == 0 ? (c < '0' || c > '2') : c != ',')
            return false;
    }
    return true;
}

// the form was checked when read: every other character is a type
std::vector<int32_t> tapSequenceOf(const std::string& value)
{
    // "0,2,1" gives 0, 2, 1; an empty text gives an empty sequence.
    std::vector<int32_t> sequence;
    for (size_t i = 0; i < value.size(); i += 2)
        sequence.push_back(value[i] - '0');
    return sequence;
}

// the ids split at commas; an empty list for a malformed one
std::vector<std::string> idListOf(const std::string& value)
{
    std::vector<std::string> ids;
    std::istringstream in(value);
    for (std::string id; std::getline(in, id, ',');)
        ids.push_back(id);
    // getline yields nothing after a trailing comma. The empty id is added by hand, so that "a,b,"
    // becomes three ids and isIdListForm refuses it, just as it refuses "a,,b".
    if (!value.empty() && value.back() == ',')
        ids.emplace_back();
    return ids;
}

// Between 1 and 64 characters, limited to ASCII letters, digits, hyphen and underscore.
bool isIdForm(const std::string& id)
{
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return isAsciiAlnum(c) || c == '-' || c == '_';
    });
}

// one id per pack at most, none of them empty
bool isIdListForm(const std::string& value)
{
    // An empty text splits into no ids and passes.
    const std::vector<std::string> ids = idListOf(value);
    return ids.size() <= kCartoonPacks && std::all_of(ids.begin(), ids.end(), isIdForm);
}

// a secure web page only: the address is handed to the platform to open
bool isLinkForm(const std::string& value)
{
    static const std::string scheme = "https://";
    return value.size() > scheme.size() && value.size() <= 512 && value.compare(0, scheme.size(), scheme) == 0 &&
           isHostForm(value.substr(scheme.size(), value.find('/', scheme.size()) - scheme.size())) &&
           std::all_of(value.begin(), value.end(), [](char c) { return c > ' ' && c < 0x7F && c != '"' && c != '\\'; });
}

bool hasForm(const std::string& value, Form form)
{
    if (form == Form::Host)
        return isHostForm(value);
    if (form == Form::TapSequence)
        return isTapSequenceForm(value);
    if (form == Form::IdList)
        return isIdListForm(value);
    if (form == Form::Link)
        return isLinkForm(value);
    // Secret and Digits are the forms left at this point, and they share this length limit.
    if (value.size() > 128)
        return false;
    for (char c : value) {
        const bool digit = c >= '0' && c <= '9';
        // Digits accepts digits alone; Secret also takes letters, hyphen and underscore.
        if (form == Form::Digits ? !digit : !(isAsciiAlnum(c) || c == '-' || c == '_'))
            return false;
    }
    return true;
}

// Exact, case-sensitive match; null for a name that is not in the table.
const SettingKey* findKey(const std::string& name)
{
    for (const SettingKey& key : kSettingKeys) {
        if (name == key.name)
            return &key;
    }
    return nullptr;
}

// Owns the texts the table entries point at; replaced as a whole on each apply.
struct DerivedValues {
    std::string entries[BUILD_TABLE_SIZE];
    std::string forceUpdateLink;
    std::string analyticsEndpoint;
    std::string legalPagesBase;
    std::string videoPlayerPage;
    std::string videoWatchPage;
    std::vector<int32_t> secretDebugSequence;
    std::vector<std::string> cartoonVideoIds;
    std::string socialPages[2];
};

// Null until the first apply, which the getters must allow for. The local static is created on
// first use, so calls during static initialisation work too.
std::unique_ptr<DerivedValues>& derivedValues()
{
    static std::unique_ptr<DerivedValues> values;
    return values;
}

// set on each apply and by tests of their own servers, so kept apart from the derived values
std::string& bannerFeederSlot()
{
    static std::string address;
    return address;
}

std::string& levelEditorSlot()
{
    static std::string address;
    return address;
}

std::string address(const std::string& host, const char* path)
{
    return host.empty() ? std::string() : "https://" + host + path;
}

// "123" with "/mok2_ios_smt_banner" gives "/123/mok2_ios_smt_banner"; no network code gives an
// empty unit.
std::string adUnit(const std::string& networkCode, const char* unit)
{
    return networkCode.empty() ? std::string() : "/" + networkCode + unit;
}

// kept for the life of the process; the previous address goes with its replacement
void setAddress(ZString*& slot, const std::string& text)
{
    ZString* string = ZString::createWithStdString(text);
    string->retain();
    if (slot)
        slot->release();
    slot = string;
}

// Gives the globals below a retained, non-null string from the start, so setAddress can release it
// like any later one.
ZString* emptyAddress()
{
    ZString* string = ZString::createWithUtf8("");
    string->retain();
    return string;
}

} // namespace

ZString* CONFIG_CLIENT_ID_URL = emptyAddress();
ZString* CONFIG_URL = emptyAddress();
ZString* F2P_REGISTRATION_URL = emptyAddress();
ZString* F2P_EXPERIENCE_URL = emptyAddress();
ZString* SALES_IMAGES_URL = emptyAddress();
ZString* DATA_FILES_URL = emptyAddress();

// The null at the end lets a reader walk the list without knowing its length.
const char* const buildSettingsKeys[] = {
    kSettingKeys[0].name, kSettingKeys[1].name, kSettingKeys[2].name, kSettingKeys[3].name,
    kSettingKeys[4].name, kSettingKeys[5].name, kSettingKeys[6].name, kSettingKeys[7].name,
    kSettingKeys[8].name, kSettingKeys[9].name, kSettingKeys[10].name, kSettingKeys[11].name,
    kSettingKeys[12].name, kSettingKeys[13].name, kSettingKeys[14].name, kSettingKeys[15].name,
    kSettingKeys[16].name, kSettingKeys[17].name, kSettingKeys[18].name, kSettingKeys[19].name,
    kSettingKeys[20].name, kSettingKeys[21].name, kSettingKeys[22].name, kSettingKeys[23].name, nullptr,
};
// A new row in kSettingKeys stops the build here until the index list above and this number are
// extended together.
static_assert(sizeof(kSettingKeys) / sizeof(kSettingKeys[0]) == 24);

bool parseBuildSettings(const std::string& text, BuildSettings& settings)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // A key given twice fails the whole parse instead of letting one of the values win silently.
    builder["rejectDupKeys"] = true;
    builder["stackLimit"] = 16;
    Json::Value root;
    std::string errors;
    // On failure the caller's settings are left exactly as they were passed in.
    if (!NX3::readJsonText(builder, text, root, errors) || !root.isObject()) {
        NX3::log(NX3::LogLevel::Error, kTag, "Build settings are not a JSON object; every setting stays off");
        return false;
    }
    for (const std::string& name : root.getMemberNames()) {
        // Entries are handled one by one: an unknown or malformed one is logged and skipped, and
        // the rest still count.
        const SettingKey* key = findKey(name);
        // a long name is cut; the log escapes what would break the line
        const std::string shown = name.substr(0, 48);
        if (!key) {
            NX3::log(NX3::LogLevel::Warning, kTag, "Unknown build setting \"%1\" ignored", shown);
            continue;
        }
        const Json::Value& value = root[name];
        // a malformed unlock sequence unlocks nothing rather than falling back to the built-in one
        if (key->form == Form::TapSequence)
            settings.*(key->field) = std::string();
        // Numbers are refused as well: an ad_network_code must be written "123", not 123.
        if (!value.isString()) {
            NX3::log(NX3::LogLevel::Warning, kTag, "Build setting %1 is not a string; left off", shown);
            continue;
        }
        const std::string text = value.asString();
        // An empty text passes for every form and clears the field, including a default it held.
        if (!text.empty() && !hasForm(text, key->form)) {
            NX3::log(NX3::LogLevel::Warning, kTag, "Build setting %1 has an unexpected form; left off", shown);
            continue;
        }
        settings.*(key->field) = text;
    }
    return true;
}

// May be called again: everything derived is rebuilt from s. No form is checked here, so settings
// filled in without parseBuildSettings must already have the right forms.
void applyBuildSettings(const BuildSettings& s)
{
    // Built aside first, so the current values stay in place while the new ones are put together.
    auto values = std::make_unique<DerivedValues>();
    std::string* e = values->entries;
    e[BT_FEEDER_PACKS_URL] = address(s.bannerFeederHost, "/feeder/packs");
    e[BT_FEEDER_IMAGES_URL] = address(s.bannerFeederHost, "/feeder/images");
    e[BT_MEDIATION_APP_KEY] = s.mediationAppKey;
    e[4] = adUnit(s.adNetworkCode, "/mok2_ios_smt_interstitial");
    e[5] = adUnit(s.adNetworkCode, "/mok2_ios_tblt_interstitial");
    e[6] = adUnit(s.adNetworkCode, "/mok2_ios_smt_video");
    e[7] = adUnit(s.adNetworkCode, "/mok2_ios_tblt_video");
    e[8] = adUnit(s.adNetworkCode, "/mok2_ios_smt_banner");
    e[9] = adUnit(s.adNetworkCode, "/mok2_ios_tblt_banner");
    e[BT_SPONSORSHIP_ANALYTICS_KEY] = s.sponsorshipAnalyticsKey;
    e[BT_ANALYTICS_KEY] = s.analyticsKey;
    e[BT_SECOND_ANALYTICS_KEY] = s.secondAnalyticsKey;
    // Only the host is filled in; placeholders such as %@ here, and %s and %1 further down, stay
    // in the text.
    e[BT_STORE_PAGE_TEMPLATE] = address(s.storeHost, "/WebObjects/MZStore.woa/wa/viewSoftware?id=%@");
    e[BT_STORE_APP_ID] = s.storeAppId;
    e[BT_PHONE_STORE_APP_ID] = s.phoneStoreAppId;
    e[BT_PHONE_STORE_APP_ID + 1] = s.tabletStoreAppId;
    e[BT_CRASH_REPORT_LIVE_ID] = s.crashReportLiveId;
    e[BT_CRASH_REPORT_BETA_ID] = s.crashReportBetaId;
    values->forceUpdateLink = address(s.storeHost, "/app/id%s");
    values->analyticsEndpoint = address(s.analyticsHost, "/analytics/events");
    values->legalPagesBase = address(s.webHost, "");
    values->videoPlayerPage = address(s.videoSiteHost, "/cartoons/player");
    values->videoWatchPage = address(s.videoServiceHost, "/watch?v=");
    // An empty setting gives an empty sequence, which then replaces the built-in one in
    // getSecretDebugSequence.
    values->secretDebugSequence = tapSequenceOf(s.secretDebugSequence);
    values->cartoonVideoIds = idListOf(s.cartoonVideoIds);
    values->socialPages[0] = s.firstSocialPage;
    values->socialPages[1] = s.secondSocialPage;

    // These are the table indices this function owns. An entry filled above but absent here would
    // not reach buildTable, and entries not listed keep their pointers.
    static const int kSettingEntries[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 19, 20, 34, 35};
    // Take the pointers only after all the texts are final, since a later assignment could move a
    // string's buffer. A setting that is off gives a pointer to an empty text, not null.
    for (int index : kSettingEntries)
        buildTable[index] = e[index].c_str();
    // The table already points at the new texts when this frees the old ones. Moving the
    // unique_ptr doesn't move the strings, so those pointers stay valid.
    derivedValues() = std::move(values);

    setAddress(CONFIG_CLIENT_ID_URL, address(s.configurationHost, "/configuration-feeder/clientId"));
    setAddress(CONFIG_URL, address(s.configurationHost, "/configuration-feeder/config"));
    ZNative::DateTime::ServerTime::instance().setEndpoint(address(s.configurationHost, "/config-server/time"));
    setAddress(F2P_REGISTRATION_URL, address(s.progressHost, "/registration"));
    setAddress(F2P_EXPERIENCE_URL, address(s.progressHost, "/experience"));
    setAddress(SALES_IMAGES_URL, address(s.webHost, "/data/mok2/sales_images/%1"));
    setAddress(DATA_FILES_URL, address(s.webHost, "/data/mok2/hardlaunch_1_15_0/%1"));
    // Both setters overwrite whatever was set by hand before, so an address of one's own must be
    // set after the apply.
    setLevelEditorAddress(address(s.levelEditorHost, "/editor/"));
    setBannerFeederAddress(address(s.bannerFeederHost, ""));
    // Takes the bare host, without scheme or path.
    NX::FacebookManager::setGraphHost(s.graphHost);
}

std::string buildSettingsPath()
{
    return NX3::applicationConfigFolder() + "/build-settings.json";
}

// Returns true only when the file was read as a JSON object, even if some of its settings were
// refused.
bool loadBuildSettings()
{
    BuildSettings settings;
    const std::string path = buildSettingsPath();
    std::ifstream in(path, std::ios::binary);
    bool parsed = false;
    if (!in) {
        NX3::log(NX3::LogLevel::Info, kTag, "No build settings at %1; every setting is off", path);
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        parsed = parseBuildSettings(text.str(), settings);
    }
    // Applied even without a usable file, so that the table entries and getters get the defaults
    // of BuildSettings instead of staying unset.
    applyBuildSettings(settings);
    return parsed;
}

// The pointer holds until the next apply; copy the text to keep it longer. The same goes for the
// other getters here that return const char*.
const char* getForceUpdateLinkTemplate()
{
    const auto& values = derivedValues();
    return values ? values->forceUpdateLink.c_str() : "";
}

// The reference may point into the derived values, so don't hold it across an apply.
const std::vector<int32_t>& getSecretDebugSequence()
{
    // before any settings are applied the built-in sequence holds
    static const std::vector<int32_t> builtIn = tapSequenceOf(BuildSettings().secretDebugSequence);
    const auto& values = derivedValues();
    return values ? values->secretDebugSequence : builtIn;
}

const char* getAnalyticsEndpoint()
{
    const auto& values = derivedValues();
    return values ? values->analyticsEndpoint.c_str() : "";
}

const char* getLegalPagesBase()
{
    const auto& values = derivedValues();
    return values ? values->legalPagesBase.c_str() : "";
}

const char* getVideoPlayerPage()
{
    const auto& values = derivedValues();
    return values ? values->videoPlayerPage.c_str() : "";
}

const char* getVideoWatchPage()
{
    const auto& values = derivedValues();
    return values ? values->videoWatchPage.c_str() : "";
}

// Returns a copy, which outlives a later apply. With the ids "a,b", pack 1 gives "b" and pack 2 an
// empty text; the sign is tested before the cast, which would turn -1 into a huge index.
std::string getCartoonVideoId(int32_t pack)
{
    const auto& values = derivedValues();
    if (!values || pack < 0 || static_cast<size_t>(pack) >= values->cartoonVideoIds.size())
        return std::string();
    return values->cartoonVideoIds[static_cast<size_t>(pack)];
}

// Any network other than 0 or 1 gives an empty text, which keeps the index inside the two-element
// array.
const char* getSocialPage(int32_t network)
{
    const auto& values = derivedValues();
    return values && (network == 0 || network == 1) ? values->socialPages[network].c_str() : "";
}

// Refers to the slot itself, so a reference that is kept shows later changes. Empty until
// something sets it.
const std::string& getBannerFeederAddress()
{
    return bannerFeederSlot();
}

void setBannerFeederAddress(const std::string& address)
{
    bannerFeederSlot() = address;
}

const std::string& getLevelEditorAddress()
{
    return levelEditorSlot();
}

// Stores the text as given, without a form check or an added scheme.
void setLevelEditorAddress(const std::string& address)
{
    levelEditorSlot() = address;
}
