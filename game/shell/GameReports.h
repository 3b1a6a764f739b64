#pragma once

#include <cstdint>

// What the level world reports as it plays; here in the model, so the services listen without
// seeing the world. Posted on the process-wide bus at the moment the thing happens; the missions
// and the achievements listen. Where one report counts for both, the achievements hear it first;
// where the missions must hear first, the world posts two.
namespace Events {
namespace Game {

/// A balloon burst: by a touch, or by its rope or a bump.
struct BalloonPopped {
    int64_t objectId = 0;
    bool byTouch = false;
};

/// A balloon was added to the level during play.
struct BalloonAdded {};

/// The fifth balloon was tied to the candy.
struct FiveBalloonsOnCandy {};

/// The frog's tongue touched the candy.
struct TongueTouchedCandy {};

/// A fruit was taken by the candy or the character touching it.
struct FruitTaken {
    bool byCharacter = false;
    bool fallen = false;
};

/// A fruit was collected, however it was taken.
struct FruitCollected {};

/// A gremlin took a tap.
struct GremlinTapped {};

/// The character, in the water, moved this far in a frame.
struct CharacterSwam {
    float distance = 0.0f;
};

/// The character touched the bottom of the screen in the water.
struct CharacterReachedBottom {};

/// A balloon carried the character off the screen.
struct CharacterFlewAway {};

/// The character went into the water, the first time in the level.
struct CharacterIntoWater {};

/// The character scared a booka while flying out of the water.
struct CharacterScaredBookaInFlight {};

/// The character ate the candy; `skin` is the candy's skin as the missions number it.
struct CandyEaten {
    int64_t skin = 0;
};

/// Posted after `CandyEaten` when the character was flying out of the water.
struct CandyEatenInAir {};

/// The candy has been in free flight for ten seconds.
struct CandyLevitated {};

/// The character took the candy's place under a helicopter.
struct HelicopterCaughtCharacter {};

/// A pump was pushed; `TwoPumpsPushed` follows when another pump was pushed just before.
struct PumpPushed {
    int64_t objectId = 0;
};
struct TwoPumpsPushed {};

/// A snail carried its load this many whole metres.
struct SnailCrawled {
    int32_t metres = 0;
};

/// The character touched a star, before the star is collected.
struct StarTouchedByCharacter {
    int64_t objectId = 0;
};

/// A star was collected.
struct StarCollected {
    int64_t objectId = 0;
    bool moving = false;
};

/// Posted after `StarCollected` for a star taken in the water.
struct StarCollectedInWater {};

/// A trigger was pressed; `TriggerPressedByBooka` follows when a booka pressed it.
struct TriggerPressed {
    int64_t objectId = 0;
};
struct TriggerPressedByBooka {};

/// Ropes were cut at once (0 or more); `RopesCutTallied` follows for a cut of at least one.
/// `trace` is the worn finger trace as the missions number it (1 the default one).
struct RopesCut {
    int32_t count = 0;
    int64_t trace = 1;
};
struct RopesCutTallied {
    int32_t count = 0;
};

/// One swipe cut three ropes.
struct ThreeRopesOneSwipe {};

/// The character was teleported while chewing.
struct TeleportedWhileChewing {};

/// What a won level earned, scored once by the level's end.
struct LevelOutcome {
    int32_t pack = 0;
    int32_t level = 0;
    /// 0 normal, 1 fruit challenge, 2 challenge.
    int32_t mode = 0;
    int32_t score = 0;
    int32_t stars = 0;
    /// Seconds played.
    float time = 0.0f;
    int32_t ropesCut = 0;
    /// The worn hat's number, 1 for none.
    int32_t hat = 1;
    /// The win went into the progress (a production level); the fields below are 0 otherwise.
    bool counted = false;
    /// The level has a challenge (`medal`: it was met).
    bool challenge = false;
    bool medal = false;
    /// By how much the stored best score grew; 0 when it was not beaten.
    int32_t record = 0;
    /// The win's total over the three modes beats a friend's score of the level.
    bool friendBeaten = false;
    /// The coins the win brings, credited just after this report.
    int32_t coins = 0;
};

/// A level was won. Posted once, at the level's end, after the progress took the win: the missions, the
/// achievements and the leaderboard listen.
struct LevelWon {
    LevelOutcome outcome;
};

/// A lost level is given up, after the loss's ad: it starts again.
struct LevelLost {};

/// The progress a level left is final: the player went on to the map or the next level, or won an extra level.
/// The cloud save listens.
struct ProgressSettled {};

} // namespace Game
} // namespace Events
