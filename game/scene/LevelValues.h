#pragma once

#include <cstdint>
#include <string>

class ZDictionary;
class ZString;

// What one level file may say: its numbers are range-checked as they are read,
// and each refused or clamped value gets one log line naming the element, the
// attribute and the value as written. Level units are half design pixels.

/// Far beyond the screen (320 by 480 level units) and any shipped level.
constexpr float kMaxLevelCoordinate = 10000.0f;
/// A body's radius, width or height; shipped ones lie between 2 and 480.
constexpr float kMaxLevelSize = 2000.0f;
/// A rope's, grab's or balloon's length; shipped ones lie between 15 and 110.
constexpr float kMinLevelLength = 1.0f;
constexpr float kMaxLevelLength = 1000.0f;
/// A tie point's offset from its target's centre; shipped ones lie within 60. The point sits on the
/// target, and a rope to a far-off point drives Box2D to NaN.
constexpr float kMaxTargetOffset = 1000.0f;
/// A body's angle in degrees; shipped ones lie between 0 and 90.
constexpr float kMaxLevelAngle = 3600.0f;
/// Fixture material: shipped densities lie between 0.3 and 2.4, frictions up to 1, restitutions
/// up to 0.2; far larger ones make Box2D's masses and impulses overflow into non-numbers.
constexpr float kMaxLevelDensity = 100.0f;
constexpr float kMaxLevelFriction = 100.0f;
constexpr float kMaxLevelRestitution = 10.0f;
/// A body's damping (shipped ones lie between 0.1 and 2; Box2D aborts on a negative one), gravity
/// scale (shipped: 1 and -3), starting speed in metres or radians a second (shipped: none), and an
/// element's speed along its path (shipped: within 40).
constexpr float kMaxLevelDamping = 100.0f;
constexpr float kMaxLevelGravityScale = 100.0f;
constexpr float kMaxLevelVelocity = 100.0f;
constexpr float kMaxLevelPathSpeed = 1000.0f;
/// Balloons tied to one grab or generator; shipped ones tie up to 3.
constexpr int32_t kMaxLevelBalloons = 12;

/// Names the level node being built while it lives, for the log lines below;
/// outside one the values read are named "design".
class LevelNodeScope {
public:
    explicit LevelNodeScope(const ZString& tag);
    ~LevelNodeScope();
    LevelNodeScope(const LevelNodeScope&) = delete;
    LevelNodeScope& operator=(const LevelNodeScope&) = delete;

private:
    std::string m_previous;
};

/// The value under key clamped into min..max; absent reads as the default, and
/// text that is no finite number reads as the default with a log line.
float levelFloat(const ZDictionary* description, const char* key, float defaultValue, float min, float max);
/// levelFloat in the ranges above, absent reading as 0.
float levelCoordinate(const ZDictionary* description, const char* key);
float levelLength(const ZDictionary* description, const char* key);
/// A coordinate read as a whole number of level units, as the candy and the bomb take theirs,
/// doubled to pixels.
float wholeLevelCoordinate(const ZDictionary* description, const char* key);
/// A count ("balloons") clamped into 0..max, fractions dropped; absent reads as 0.
int32_t levelCount(const ZDictionary* description, const char* key, int32_t max);
/// Clamped to kMaxLevelSize; a size that is not positive is refused with a
/// log line and reads as 0, so it makes no shape.
float levelSize(const ZDictionary* description, const char* key);
/// A tie point's offset ("target_x", "target_y"); beyond kMaxTargetOffset no point on the target has
/// it, and the target's centre (0) is used with a log line.
float levelTargetOffset(const ZDictionary* description, const char* key);
/// One log line: "<element>: <key>="<value>" <what>".
void logLevelValue(const char* key, const std::string& value, const std::string& what);
