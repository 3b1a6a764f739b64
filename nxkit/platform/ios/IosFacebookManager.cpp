/*
 * Runs logins and graph requests through a replaceable client and turns the answers into delegate
 * calls. Answers arrive as property trees, which the helpers read without assuming that a key
 * exists or has the expected type. A friends request empties the shared map, then each page merges
 * its users and asks for the next one; the delegate gets the map when the paging stops. The
 * callbacks capture this without owning it, which relies on the single instance living until the
 * process exits.
 */
#include "nxkit/platform/ios/IosFacebookManager.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/OfflineSocialNetworkClient.h"
#include "nxkit/platform/ios/FacebookManagerDelegate.h"

#include <optional>

using NX3::PropertyValue;

namespace NX::iOS {

namespace {

// a "next" address that never ends must not keep the manager paging forever
constexpr int kMaxFriendsPages = 100;

// Built once and sent with each graph request, including follow-up friends pages whose path
// already carries a query of its own.
const std::map<std::string, std::string>& graphParameters()
{
    static const std::map<std::string, std::string> parameters = {{"fields", "id, name"}, {"locale", "en_GB"}};
    return parameters;
}

// Accepts ids delivered as text or as integers: both "42" and 42 give "42". A null pointer or a
// value of another type gives an empty string, which callers treat as missing.
std::string textOf(const PropertyValue* value)
{
    if (!value)
        return {};
    if (const std::string* text = value->stringValue())
        return *text;
    return value->type() == PropertyValue::Type::Int64 ? std::to_string(value->int64Value()) : std::string();
}

// Null when the value is not a dictionary or lacks the key. The result points into the dictionary,
// so it must not outlive the answer it came from.
const PropertyValue* entryOf(const PropertyValue& dictionary, const char* key)
{
    const PropertyValue::Dictionary* entries = dictionary.dictionaryValue();
    if (!entries)
        return nullptr;
    const auto found = entries->find(key);
    return found == entries->end() ? nullptr : &found->second;
}

// Only the id is required; a user without a name is kept with an empty one.
std::optional<NX::FacebookManager::UserData> readUser(const PropertyValue& entry)
{
    NX::FacebookManager::UserData user{textOf(entryOf(entry, "id")), textOf(entryOf(entry, "name"))};
    if (user.id.empty()) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Social, "A user without an id was skipped");
        return std::nullopt;
    }
    return user;
}

// the query of the "next" address: the text between its first and second "?"
std::string nextPageQuery(const PropertyValue& result)
{
    const PropertyValue* paging = entryOf(result, "paging");
    const std::string next = paging ? textOf(entryOf(*paging, "next")) : std::string();
    if (next.empty())
        return {};
    const size_t query = next.find('?');
    // Without a query there is nothing to request, so this counts as the last page and the friends
    // gathered so far are still delivered.
    if (query == std::string::npos) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Social, "Friends paging address has no query; stopping");
        return {};
    }
    const size_t queryEnd = next.find('?', query + 1);
    // For "a/b?limit=2&after=Q?x=1" the marks are at 3 and 19, so 15 characters are taken:
    // "limit=2&after=Q". With no second mark, npos as the length takes everything to the end.
    return next.substr(query + 1, queryEnd == std::string::npos ? std::string::npos : queryEnd - query - 1);
}

} // namespace

FacebookManager& FacebookManager::instance()
{
    static FacebookManager manager;
    return manager;
}

FacebookManager::FacebookManager()
    : m_client(std::make_shared<NX3::Host::OfflineSocialNetworkClient>())
{
}

void FacebookManager::setClient(std::shared_ptr<NX3::Host::SocialNetworkClient> client)
{
    // Null is replaced here so that m_client always points to a client; the other methods use it
    // unchecked.
    m_client = client ? std::move(client) : std::make_shared<NX3::Host::OfflineSocialNetworkClient>();
}

void FacebookManager::login(bool interactive, const std::string&, const std::vector<std::string>& permissions)
{
    // A token already held settles both kinds of login without asking the client, so permissions
    // matter only when there is none. A login that is not interactive fails at once without a
    // token.
    const bool hasToken = !m_client->currentAccessToken().empty();
    if (!interactive && !hasToken) {
        if (m_delegate)
            m_delegate->onLoginFailed();
        return;
    }
    if (hasToken) {
        reportToken();
        return;
    }
    m_client->logInWithReadPermissions(permissions, [this](bool failed, bool cancelled, const std::string& error) {
        if (!failed && !cancelled) {
            reportToken();
            return;
        }
        if (failed)
            NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Social, "Login failed: %1", error);
        // Failure and cancellation both drop any token left behind, so the delegate hears
        // onLoggedOut first and onLoginFailed after it. Only a real failure is logged.
        logout();
        if (m_delegate)
            m_delegate->onLoginFailed();
    });
}

void FacebookManager::logout()
{
    m_client->clearCurrentAccessToken();
    if (m_delegate)
        m_delegate->onLoggedOut();
}

void FacebookManager::requestMe()
{
    m_client->startGraphRequest(
        "me", graphParameters(), [this](bool failed, const std::string& error, const PropertyValue& result) {
            std::optional<UserData> user;
            if (failed)
                NX3::log(NX3::LogLevel::Error, NX3::LogTags::Social, "error = %1", error);
            else
                user = readUser(result);
            // Empty after a failed request and also after an answer without an id; the delegate
            // cannot tell the two apart.
            if (!user) {
                if (m_delegate)
                    m_delegate->onRequestFailed();
                return;
            }
            // Stored before the delegate is called, and even when there is none, so the id is
            // already current inside onUserLoaded.
            m_userId = user->id;
            if (m_delegate)
                m_delegate->onUserLoaded(m_userId, *user);
        });
}

void FacebookManager::requestUser(const std::string& userId)
{
    m_client->startGraphRequest(
        userId, graphParameters(), [this, userId](bool failed, const std::string&, const PropertyValue& result) {
            // The dictionary check keeps an answer of another type from logging readUser's warning
            // about a missing id. The delegate later receives the id that was requested, not the
            // one in the answer.
            const std::optional<UserData> user
                = !failed && result.dictionaryValue() ? readUser(result) : std::optional<UserData>();
            if (!m_delegate)
                return;
            if (user)
                m_delegate->onUserLoaded(userId, *user);
            else
                m_delegate->onRequestFailed();
        });
}

void FacebookManager::requestFriends()
{
    // friends() is therefore empty or partial until the last page has arrived.
    m_friends.clear();
    requestFriendsPage("me/friends?limit=10000", 1);
}

void FacebookManager::reportToken()
{
    if (m_delegate)
        m_delegate->onLoggedIn(m_client->currentAccessToken());
}

void FacebookManager::requestFriendsPage(const std::string& path, int pageNumber)
{
    m_client->startGraphRequest(
        path, graphParameters(), [this, pageNumber](bool failed, const std::string& error, const PropertyValue& result) {
            if (failed) {
                NX3::log(NX3::LogLevel::Error, NX3::LogTags::Social, "error = %1", error);
                return;
            }
            onFriendsPage(result, pageNumber);
        });
}

void FacebookManager::onFriendsPage(const PropertyValue& result, int pageNumber)
{
    if (const PropertyValue* data = entryOf(result, "data"); data && data->arrayValue()) {
        for (const PropertyValue& entry : *data->arrayValue()) {
            // Keyed by id, so a friend who appears on two pages is counted once, with the later
            // entry winning.
            if (std::optional<UserData> user = readUser(entry))
                m_friends[user->id] = *user;
        }
    }
    const std::string query = nextPageQuery(result);
    // Pages count from 1: page 99 may still ask for page 100, but page 100 asks for no more.
    // Friends gathered up to the limit are still reported below.
    if (!query.empty() && pageNumber < kMaxFriendsPages) {
        requestFriendsPage("me/friends?" + query, pageNumber + 1);
        return;
    }
    if (!query.empty())
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Social, "Friends list longer than %1 pages; stopping",
            kMaxFriendsPages);
    if (m_delegate)
        m_delegate->onFriendsLoaded(m_friends);
}

} // namespace NX::iOS
