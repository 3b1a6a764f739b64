#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

class ZDictionary;
class ZString;

// Body descriptions: a dictionary of text values, an element kind's design
// with its level node's attributes copied over it. Level units are half
// design pixels; 200 pixels make a metre.

/// Pixels per metre.
constexpr float kPixelsPerMetre = 200.0f;
/// Pi in double, as level angles in degrees and body angles are converted.
constexpr double kPi = 3.141592653589793;

/// The text under key, or null when absent.
ZString* descriptionString(const ZDictionary* description, const char* key);
/// Absent keys, and values that are not finite numbers, read as the default.
float descriptionFloat(const ZDictionary* description, const char* key, float defaultValue);
int32_t descriptionInt(const ZDictionary* description, const char* key, int32_t defaultValue);
/// Only "true" is true; absent keys read as the default.
bool descriptionBool(const ZDictionary* description, const char* key, bool defaultValue);
/// Sets a text value.
void setDescriptionString(ZDictionary* description, const char* key, const char* value);

/// The position from "x", "y" (level units) and the angle from "angle" (degrees).
b2Body* createBodyFromAttributes(b2World* world, const ZDictionary* description);
/// At a position in metres, angle 0.
b2Body* createBodyAt(b2World* world, const ZDictionary* description, float x, float y);
/// Null when "shapeType" is none of "circle", "rectangle" and "polygon", or
/// when the world refuses the body.
b2Body* createBodyFromDescription(b2World* world, const ZDictionary* description, float x, float y, float angle);

/// The fixture definition every fixture of a described body shares.
b2FixtureDef fixtureDefFromDescription(const ZDictionary* description);
/// One fixture per triangle (three corners each, body-local metres), wound
/// for Box2D; a triangle Box2D would refuse is skipped. Returns the count made.
int32_t addTriangleFixtures(b2Body* body, const b2FixtureDef& def, const std::vector<b2Vec2>& corners);

/// The first fixture whose shape contains the point (metres), or null.
b2Fixture* queryFixtureAtPoint(b2World* world, float x, float y);
b2Fixture* queryFixtureAtScreenPoint(b2World* world, float x, float y);
/// Every fixture whose shape contains the point, in the order Box2D reports them.
std::vector<b2Fixture*> queryFixturesAtPoint(b2World* world, float x, float y);
std::vector<b2Fixture*> queryFixturesAtScreenPoint(b2World* world, float x, float y);
/// The first joint in body's list whose other end is other, or null.
b2Joint* findJointToBody(b2Body* body, const b2Body* other);

b2Vec2 toWorldVector(float x, float y);
b2Vec2 toScreenVector(float x, float y);
b2Vec2 rotateVector(float x, float y, float angle);
float vectorAngle(float x, float y);
/// Strictly between 45 and 135 degrees from the x axis, either way.
bool isMostlyVertical(float x, float y);
/// A x + B y + C = 0 through the two points.
struct LineCoefficients {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
};
LineCoefficients lineThroughPoints(float x1, float y1, float x2, float y2);
