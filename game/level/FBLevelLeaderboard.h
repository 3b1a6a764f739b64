#pragma once

#include "game/online/FacebookNetworkManagerDelegate.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"

#include <cstdint>
#include <functional>

class HBox;
class ScrollableContainer;

/// The strip along the bottom of the start hub that ranks the player among the social-network friends by their
/// score on one level, or offers to connect. A successful connection is announced as `Events::FacebookConnected`
/// with the place the strip stands on.
class FBLevelLeaderboard : public BaseElement, public ButtonDelegate, public FacebookNetworkManagerDelegate {
public:
    /// One place of the ranking.
    class LeaderEntry : public BaseElement {
    public:
        /// Initialised and autoreleased: the entry's art with the avatar, the rank and the score.
        static LeaderEntry* create(int32_t rank, FacebookPlayer* player, int32_t pack, int32_t level);
        const char* className() const override { return "LeaderEntry"; }
        /// The player's entry keeps its frame lit.
        void update(float delta) override;
        /// Moves in from 10 units right while playing the step-aside timeline.
        void stepAside();
        /// Moves in from 100 units left while playing the timeline.
        void slideIn(int32_t timeline);

        int32_t rank = 0;
        bool highlighted = false;
        BaseElement* element = nullptr;
        BaseElement* crown = nullptr;

    private:
        LeaderEntry() = default;
        void moveFrom(float dx, float seconds);
    };

    static constexpr int32_t CONNECT_BUTTON = 0;

    /// Constructed and autoreleased; the caller runs `initWith`.
    static FBLevelLeaderboard* alloc();
    const char* className() const override { return "FBLevelLeaderboard"; }
    /// Leaves the social-network manager's listeners.
    void dealloc() override;
    /// location as `BlueStartHub::Location`.
    virtual FBLevelLeaderboard* initWith(int32_t location);
    /// The ranking of the level, or the connect prompt.
    void loadForLevel(int32_t pack, int32_t level);

    void onButtonPressed(int32_t id) override;
    void onLoggedIn(FacebookNetworkManager* manager) override;
    void onFriendsLoaded(FacebookNetworkManager* manager, ZArray<FacebookPlayer>* friends) override;

    /// Whether the internet can be reached; tests replace it.
    static std::function<bool()> internetReachable;

    int32_t pack = -1;
    int32_t level = -1;
    int32_t location = 0;
    BaseElement* connectPrompt = nullptr;
    ScrollableContainer* list = nullptr;
    HBox* row = nullptr;

private:
    FBLevelLeaderboard() = default;
    /// Returns the bar's width, which the connect text wraps within.
    float buildBar();
    void buildConnectPrompt(float barWidth);
    void showRanking();
};
