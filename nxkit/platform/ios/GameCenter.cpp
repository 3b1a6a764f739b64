/*
 * Keeps a player's achievement percentages in step with a game service. Sign-in loads the
 * service's achievements, the stored values of failed reports and the cached best values, then
 * reports what is outstanding. reportAchievementIdentifier merges these into one value and queues
 * it; the queue sends one report at a time, and a failed one goes back to the stored values for a
 * later attempt. Files are kept per player and are left alone while nobody is signed in. Backend
 * handlers that touch the client hold weak pointers, so they do nothing once it is destroyed.
 */
#include "nxkit/platform/ios/GameCenter.h"

#include "nxkit/app/Application.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/SignedOutGameCenterBackend.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/ScorerDelegate.h"
#include "nxkit/platform/ios/ValueConversions.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using NX3::Host::GameCenterAchievementRecord;
using NX3::Host::GameCenterBackend;
using NX3::PropertyValue;

namespace {

// The process-wide state behind the static functions. The backend is not null here, because the
// signed-out one stands in when none is given; hasService therefore records separately whether a
// real one was set.
struct ClientSlots {
    std::shared_ptr<GameCenter> client;
    std::shared_ptr<GameCenterBackend> backend = std::make_shared<NX3::Host::SignedOutGameCenterBackend>();
    bool hasService = false;
    std::function<bool()> resourcesLoaded = GameCenter::applicationResourcesLoaded;
};

ClientSlots& slots()
{
    static ClientSlots slots;
    return slots;
}

// the player id comes from the service: it must stay one file name in our folder
std::string fileNameSafe(const std::string& playerId)
{
    std::string safe;
    for (const unsigned char c : playerId) {
        // The percent sign is not among the plain characters, so it is escaped too and two
        // different ids cannot end in the same file name. Dots may stay because playerFilePath
        // puts a fixed name in front. "a/b" becomes "a%2Fb".
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.'
            || c == '_' || c == ':' || c == '-';
        if (plain) {
            safe += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            safe += escaped;
        }
    }
    return safe;
}

std::string playerFilePath(const char* name, const std::string& playerId)
{
    // An empty path stands for no file: readPercentFile answers an empty map for it and
    // writePercentFile does nothing.
    if (playerId.empty())
        return {};
    const std::string fileName = name + fileNameSafe(playerId);
    // 255 bytes is the usual limit for one file name. The check uses the escaped name, in which a
    // single byte of the id may take three.
    if (fileName.size() > 255) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Achievements, "Player id too long for a file name; not kept");
        return {};
    }
    return NX3::FileSystemHelpers::appendPath(NX3::applicationDataFolder(), fileName);
}

GameCenter::PercentDictionary readPercentFile(const std::string& path)
{
    GameCenter::PercentDictionary percents;
    std::string bytes;
    // A missing file is normal for a new player and stays silent; one that exists but cannot be
    // read or decoded is logged. Both give an empty map.
    if (path.empty() || !NX3::FileSystemHelpers::fileExists(path))
        return percents;
    PropertyValue::Dictionary values;
    if (!NX3::Host::readWholeFile(path, bytes) || !NX3::PropertyCodec::decode(bytes, values)) {
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Achievements, "Cannot read %1; starting empty", path);
        return percents;
    }
    for (const auto& [identifier, value] : values) {
        // Entries of another type are dropped one by one, without giving up the rest of the file.
        if (value.isNumber())
            percents[identifier] = value.doubleValue();
    }
    return percents;
}

void writePercentFile(const std::string& path, const std::optional<GameCenter::PercentDictionary>& percents)
{
    // No map and an empty map differ: without a map the file keeps its content, while an empty map
    // is written and so clears it.
    if (path.empty() || !percents)
        return;
    PropertyValue::Dictionary values;
    for (const auto& [identifier, percent] : *percents)
        values[identifier] = PropertyValue(percent);
    std::string bytes;
    if (!NX3::PropertyCodec::encode(values, bytes) || !NX3::Host::writeFileAtomically(path, bytes))
        NX3::log(NX3::LogLevel::Error, NX3::LogTags::Achievements, "Cannot write %1", path);
}

// Absent entries read as 0, so callers test for a value above 0 instead of asking whether the
// entry exists.
double percentIn(const std::optional<GameCenter::PercentDictionary>& percents, const std::string& identifier)
{
    if (!percents)
        return 0.0;
    const auto found = percents->find(identifier);
    return found == percents->end() ? 0.0 : found->second;
}

} // namespace

GameCenter* GameCenter::instance()
{
    ClientSlots& s = slots();
    if (!s.client) {
        // The client must be owned by a shared_ptr before it authenticates, because weak_from_this
        // would otherwise be empty. It is also in its slot by then, so a handler that runs at once
        // and calls instance() finds this client instead of creating a second.
        s.client = std::make_shared<GameCenter>(s.backend);
        s.client->authenticateLocalPlayer();
    }
    return s.client.get();
}

GameCenter* GameCenter::current()
{
    // Unlike instance(), this creates nothing and answers null before the first use and after
    // cleanup.
    return slots().client.get();
}

void GameCenter::cleanup()
{
    slots().client.reset();
}

void GameCenter::setBackend(std::shared_ptr<GameCenterBackend> backend)
{
    // This must be read before the pointer is moved from. An existing client keeps the backend it
    // was built with; the new one is used by the client that instance() creates after a cleanup.
    slots().hasService = backend != nullptr;
    slots().backend = backend ? std::move(backend) : std::make_shared<NX3::Host::SignedOutGameCenterBackend>();
}

bool GameCenter::hasService()
{
    return slots().hasService;
}

void GameCenter::setResourcesLoadedCheck(std::function<bool()> check)
{
    slots().resourcesLoaded = check ? std::move(check) : applicationResourcesLoaded;
}

bool GameCenter::applicationResourcesLoaded()
{
    ResourceMgr* resources = NX::Application::instance()->getResourceMgr();
    return resources && resources->isQueueLoaded();
}

GameCenter::GameCenter(std::shared_ptr<GameCenterBackend> backend)
    : m_backend(std::move(backend))
    , m_achievements(std::map<std::string, AchievementPointer>())
{
}

std::string GameCenter::playerId() const
{
    // Both file paths are built from this id, so an empty id while signed out also stops reading
    // and writing the files.
    return m_isLoggedIn ? m_backend->playerId() : std::string();
}

GameCenter::AchievementPointer GameCenter::getAchievementForIdentifier(const std::string& identifier)
{
    if (!m_isLoggedIn || identifier.empty() || !m_achievements)
        return nullptr;
    // operator[] inserts a null pointer for a new identifier, and the reference lets the lines
    // below fill that same entry. Later calls share the object, until loadAchievements puts a
    // loaded one in its place.
    AchievementPointer& achievement = (*m_achievements)[identifier];
    if (!achievement) {
        achievement = std::make_shared<TrackedAchievement>();
        achievement->identifier = identifier;
        achievement->showsCompletionBanner = m_showAchievementNotifications;
    }
    return achievement;
}

// Merges the reported, stored and cached percentages and sends the highest. With 50 reported, 60
// stored and 40 cached, the stored 60 wins, its entry is erased, 60 is cached and queued, and the
// answer is false. True means that this report took the cached value from below 100 to 100, so the
// caller can announce the completion once.
bool GameCenter::reportAchievementIdentifier(const std::string& identifier, double percent, bool saveCache)
{
    if (!m_isLoggedIn)
        return false;
    const AchievementPointer achievement = getAchievementForIdentifier(identifier);
    if (!achievement)
        return false;
    // Read before the next line overwrites the percentage: an achievement that was already
    // complete is not sent again, unless a failed report is still stored for it.
    bool needsSend = achievement->percentComplete < 100.0;
    achievement->percentComplete = std::min(percent, 100.0);

    const double stored = percentIn(m_stored, identifier);
    if (stored > 0.0) {
        if (stored > achievement->percentComplete)
            achievement->percentComplete = std::min(stored, 100.0);
        // The value now travels with this report, so the entry is removed; if sending fails again,
        // the handler in reportAchievement puts it back. The map exists here, because percentIn
        // gives 0 without one.
        m_stored->erase(identifier);
        saveStoredAchievements();
        needsSend = true;
    }

    const double cached = percentIn(m_cached, identifier);
    // Progress does not fall back: a report of 30 after a cached 70 is raised to 70. The old
    // cached value is kept in its own variable for the comparison at the end.
    const double best = std::max(cached, achievement->percentComplete);
    if (!m_cached)
        m_cached.emplace();
    (*m_cached)[identifier] = best;
    achievement->percentComplete = best;
    if (saveCache)
        saveCachedAchievements();

    if (!needsSend)
        return false;
    addAchievementToQueue(achievement);
    return cached < 100.0 && best >= 100.0;
}

void GameCenter::reportStoredAchievements()
{
    if (!m_isLoggedIn)
        return;
    // The identifiers are copied first because reportAchievementIdentifier erases entries from
    // m_stored, which would invalidate an iterator standing on them.
    std::vector<std::string> identifiers;
    if (m_stored) {
        for (const auto& entry : *m_stored)
            identifiers.push_back(entry.first);
    }
    for (const std::string& identifier : identifiers) {
        const double value = percentIn(m_stored, identifier);
        if (value > 0.0) {
            reportAchievementIdentifier(identifier, value, true);
        } else {
            m_stored->erase(identifier);
            saveStoredAchievements();
        }
    }
    // The game's own progress is collected only once the resources are loaded; until then just the
    // stored values are reported.
    if (slots().resourcesLoaded())
        resendAchievementsProgress(Achievement::collectProgress());
}

void GameCenter::resendAchievementsProgress(const ZDictionary* progress)
{
    const PropertyValue values = ZNative::toPropertyValue(progress);
    if (const PropertyValue::Dictionary* entries = values.dictionaryValue()) {
        for (const auto& [identifier, value] : *entries) {
            // The cache is not saved for each entry but once after the loop, which spares a file
            // write per achievement.
            if (value.isNumber() && reportAchievementIdentifier(identifier, value.doubleValue(), false))
                Achievement::notifyCompleted(ZNative::stdToZString(identifier));
        }
    }
    saveCachedAchievements();
}

void GameCenter::resetAchievements()
{
    if (!m_isLoggedIn)
        return;
    // The maps are emptied rather than reset, because saving skips a missing map and the old files
    // would then survive.
    m_stored.emplace();
    m_cached.emplace();
    saveStoredAchievements();
    saveCachedAchievements();
    m_achievements.emplace();
    m_backend->resetAchievements([](bool) {});
}

void GameCenter::reportScore(int64_t score, const std::string& category)
{
    if (m_isLoggedIn)
        m_backend->reportScore(score, category, [](bool) {});
}

int32_t GameCenter::getUnlockedAchievementsCount() const
{
    // -1 means that nothing is known without a signed-in player, as opposed to 0 for none
    // unlocked.
    if (!m_isLoggedIn || !m_achievements)
        return -1;
    int32_t count = 0;
    for (const auto& entry : *m_achievements) {
        if (entry.second->isCompleted())
            ++count;
    }
    return count;
}

void GameCenter::showAchievementsView()
{
    if (m_isLoggedIn)
        m_backend->presentScreen(NX3::Host::GameCenterScreen::Achievements);
}

void GameCenter::showLeaderboardsView()
{
    if (m_isLoggedIn)
        m_backend->presentScreen(NX3::Host::GameCenterScreen::Leaderboards);
}

void GameCenter::authenticateLocalPlayer()
{
    // The client owns the backend, which is given this handler; a strong pointer in it could keep
    // both alive after cleanup.
    std::weak_ptr<GameCenter> weak = weak_from_this();
    m_backend->setAuthenticateHandler([weak](bool signInScreenOffered) {
        const std::shared_ptr<GameCenter> self = weak.lock();
        if (!self)
            return;
        // Three outcomes: a signed-in player starts the loading, an offered screen is shown and
        // leaves the login state as it is, and neither counts as signed out.
        if (self->m_backend->isAuthenticated())
            self->authenticatedWithSuccess(true);
        else if (signInScreenOffered)
            self->m_backend->presentScreen(NX3::Host::GameCenterScreen::SignIn);
        else
            self->authenticatedWithSuccess(false);
    });
}

void GameCenter::authenticatedWithSuccess(bool success)
{
    // The order matters. The flag comes first because playerId and the file paths depend on it,
    // the achievement map must exist before loadAchievements or its handler drops the records, and
    // the stored and cached values must be loaded before reportStoredAchievements merges them.
    m_isLoggedIn = success;
    if (success) {
        m_achievements.emplace();
        m_stored.reset();
        loadAchievements();
        loadStoredAchievements();
        loadCachedAchievements();
        loadAchievementsDescriptions();
        reportStoredAchievements();
    } else {
        m_stored.reset();
        m_achievements.reset();
        m_cached.reset();
        // Reports still under way are forgotten here; when their handlers answer later,
        // removeAchievementFromQueue does not find them at the front.
        m_queue.clear();
    }
    // The delegate hears last, when the flag, the maps and the files read above already match the
    // new state.
    if (m_delegate)
        m_delegate->scorerAuthenticated(success);
}

void GameCenter::loadAchievements()
{
    std::weak_ptr<GameCenter> weak = weak_from_this();
    m_backend->loadAchievements([weak](bool failed, const std::vector<GameCenterAchievementRecord>& records) {
        const std::shared_ptr<GameCenter> self = weak.lock();
        // The map is gone if the player signed out while the records were loading, and the late
        // answer is then dropped.
        if (!self || failed || !self->m_achievements)
            return;
        ZArray<Achievement>* all = Achievement::getAll();
        for (const GameCenterAchievementRecord& record : records) {
            auto loaded = std::make_shared<TrackedAchievement>();
            loaded->identifier = record.identifier;
            loaded->percentComplete = record.percentComplete;
            loaded->showsCompletionBanner = self->m_showAchievementNotifications;
            (*self->m_achievements)[record.identifier] = loaded;
            for (int32_t i = 0; i < all->count(); ++i) {
                Achievement* achievement = all->objectAtIndex(i);
                if (achievement->identifier->getUtf8String() != record.identifier)
                    continue;
                // Converts a percentage to the achievement's own unit: 50 percent of a target of
                // 30 gives 15.
                const float value = static_cast<float>(record.percentComplete) * achievement->target / 100.0f;
                achievement->syncFromGameCenter({record.identifier, record.completed, value});
            }
        }
    });
}

void GameCenter::loadAchievementsDescriptions()
{
    std::weak_ptr<GameCenter> weak = weak_from_this();
    m_backend->loadAchievementDescriptions(
        [weak](const std::vector<NX3::Host::GameCenterAchievementDescription>& descriptions) {
            if (const std::shared_ptr<GameCenter> self = weak.lock())
                self->m_achievementDescriptions = descriptions;
        });
}

std::string GameCenter::getStoredAchievementsPath() const
{
    return playerFilePath("storedAchievements2_", playerId());
}

std::string GameCenter::getCachedAchievementsPath() const
{
    return playerFilePath("cachedAchievements_", playerId());
}

void GameCenter::loadStoredAchievements()
{
    // The map exists after this even without a file, which lets the handler in reportAchievement
    // record failures while signed in.
    m_stored = readPercentFile(getStoredAchievementsPath());
}

void GameCenter::saveStoredAchievements()
{
    writePercentFile(getStoredAchievementsPath(), m_stored);
}

void GameCenter::loadCachedAchievements()
{
    m_cached = readPercentFile(getCachedAchievementsPath());
}

void GameCenter::saveCachedAchievements()
{
    writePercentFile(getCachedAchievementsPath(), m_cached);
}

void GameCenter::addAchievementToQueue(const AchievementPointer& achievement)
{
    // Only a report that enters an empty queue is sent at once; the others wait until the one at
    // the front is answered. The queue shares the achievement objects, so a waiting report is sent
    // with the percentage it has at that moment.
    m_queue.push_back(achievement);
    if (m_queue.size() == 1)
        reportAchievement(achievement);
}

void GameCenter::removeAchievementFromQueue(const AchievementPointer& achievement)
{
    // a handler from before a sign-out must not drop a later report
    if (m_queue.empty() || m_queue.front() != achievement)
        return;
    // The answered report leaves before the next one is sent, so the front is the one under way.
    m_queue.pop_front();
    if (!m_queue.empty())
        reportAchievement(m_queue.front());
}

void GameCenter::reportAchievement(const AchievementPointer& achievement)
{
    if (!m_isLoggedIn)
        return;
    achievement->percentComplete = std::min(achievement->percentComplete, 100.0);
    std::weak_ptr<GameCenter> weak = weak_from_this();
    m_backend->reportAchievements({{achievement->identifier, achievement->percentComplete, achievement->isCompleted()}},
        [weak, achievement](bool failed) {
            const std::shared_ptr<GameCenter> self = weak.lock();
            if (!self)
                return;
            // The queue moves on after a failure too, so one failed report does not hold up those
            // behind it.
            self->removeAchievementFromQueue(achievement);
            // After a sign-out there is no map, so the failure is not recorded. Otherwise the
            // percentage is stored as it stands now, which may be higher than when the report was
            // sent.
            if (failed && self->m_stored) {
                (*self->m_stored)[achievement->identifier] = achievement->percentComplete;
                self->saveStoredAchievements();
            }
        });
}
