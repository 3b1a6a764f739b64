/*
 * Turns string-keyed level descriptions into Box2D bodies and offers point queries and small
 * vector helpers around them. createBodyFromAttributes and createBodyAt differ only in where the
 * position and angle come from; both end in createBodyFromDescription, which reads the body, then
 * the filter and material, then the shape. Numbers pass through readers with defaults and, for
 * most, limits. Bodies, shapes and fixtures are made through checked calls that may refuse, so
 * each step looks at the result of the one it depends on.
 */
#include "game/scene/BodyDescription.h"

#include "game/scene/Box2dAdaptation.h"
#include "game/scene/LevelValues.h"
#include "game/widgets/SmoothCyclePath.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"

#include <cfloat>
#include <cmath>

namespace {

// Ends the query at the first fixture that really contains the point, since returning false from
// ReportFixture stops Box2D's search.
class SingleFixtureCallback : public b2QueryCallback {
public:
    explicit SingleFixtureCallback(const b2Vec2& point) : m_point(point) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        // The query matches bounding boxes only; a circle's box covers corners that the circle
        // does not, so the shape itself has to be tested.
        if (!fixture->TestPoint(m_point))
            return true;
        found = fixture;
        return false;
    }
    b2Fixture* found = nullptr;

private:
    b2Vec2 m_point{0.0f, 0.0f};
};

// Collects every fixture under the point: it returns true after a hit too, so the search goes on.
class MultipleFixtureCallback : public b2QueryCallback {
public:
    explicit MultipleFixtureCallback(const b2Vec2& point) : m_point(point) {}
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (fixture->TestPoint(m_point))
            found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;

private:
    b2Vec2 m_point{0.0f, 0.0f};
};

// A tiny box around the point, as QueryAABB takes no bare point. From coordinates of about 4 on,
// the epsilon is lost in float rounding and the box becomes the point itself, which still works
// because Box2D counts touching boxes as overlapping.
b2AABB pointBox(const b2Vec2& point)
{
    b2AABB box;
    box.lowerBound.Set(point.x - FLT_EPSILON, point.y - FLT_EPSILON);
    box.upperBound.Set(point.x + FLT_EPSILON, point.y + FLT_EPSILON);
    return box;
}

// The closed smooth outline of a "polygon" description, triangulated, three
// corners a triangle in body-local metres; empty, and read false, without an outline.
std::vector<b2Vec2> polygonTriangles(const ZDictionary* description, float xPixels, float yPixels, bool& read)
{
    ZString* outline = descriptionString(description, "polygon");
    ZString* normalize = descriptionString(description, "normalizeShape");
    auto* path = new SmoothCyclePath();
    std::vector<b2Vec2> corners;
    if (path->initWithPath(outline, normalize && normalize->isEqualToString(ZString::createWithCString("true")),
                           descriptionInt(description, "smoothFactor", 1), xPixels, yPixels, 0.0f)) {
        // Set only on success and otherwise left alone, so the caller must start it at false.
        read = true;
        for (const Vector& corner : path->getWorldTriangles())
            corners.emplace_back(corner.x, corner.y);
    }
    path->release();
    return corners;
}

// A missing or unknown type gives a static body.
b2BodyType bodyType(const ZDictionary* description)
{
    ZString* type = descriptionString(description, "body_type");
    if (!type)
        return b2_staticBody;
    if (type->isEqualToString(ZString::createWithCString("dynamic")))
        return b2_dynamicBody;
    if (type->isEqualToString(ZString::createWithCString("kinematic")))
        return b2_kinematicBody;
    return b2_staticBody;
}

// Starts from everything, narrows by "like me" or "not like me", then removes the excluded
// categories. For category bits 0x0004 the two words give 0x0004 and 0xFFFB; any other word keeps
// 0xFFFF. Excluding "1,3" from 0xFFFF leaves 0xFFF5.
uint16_t collisionMask(const ZDictionary* description, uint16_t category)
{
    uint16_t mask = 0xFFFF;
    if (ZString* collideWith = descriptionString(description, "filter.collideWith")) {
        if (collideWith->isEqualToString(ZString::createWithCString("like me")))
            mask = category;
        else if (collideWith->isEqualToString(ZString::createWithCString("not like me")))
            mask = static_cast<uint16_t>(~category);
    }
    if (ZString* excluded = descriptionString(description, "filter.excludeCategories")) {
        ZArray<ZString>* pieces = excluded->componentsSeparatedByString(ZString::createWithCString(","));
        for (int32_t i = 0; pieces && i < pieces->count(); ++i) {
            // The list holds bit indexes, not masks. The & 31 keeps the shift defined; an index
            // from 16 to 31 clears a bit outside the 16-bit mask and so changes nothing.
            if (ZString* piece = pieces->objectAtIndex(i))
                mask = static_cast<uint16_t>(mask & ~(1u << (piece->intValue() & 31)));
        }
    }
    return mask;
}

} // namespace

// The base of the readers below: null for a null description and for a value that is not a
// ZValuable, which makes them use their defaults.
ZString* descriptionString(const ZDictionary* description, const char* key)
{
    if (!description)
        return nullptr;
    auto* value = dynamic_cast<ZValuable*>(description->objectForKey(ZString::createWithCString(key)));
    return value ? value->toString() : nullptr;
}

float descriptionFloat(const ZDictionary* description, const char* key, float defaultValue)
{
    ZString* text = descriptionString(description, key);
    if (!text)
        return defaultValue;
    const float value = text->floatValue();
    // Infinity and NaN are replaced by the default too, so they do not reach the callers.
    return std::isfinite(value) ? value : defaultValue;
}

// The default stands in only for an absent value; a value that is present is used as it parses,
// with no range check.
int32_t descriptionInt(const ZDictionary* description, const char* key, int32_t defaultValue)
{
    ZString* text = descriptionString(description, key);
    return text ? text->intValue() : defaultValue;
}

bool descriptionBool(const ZDictionary* description, const char* key, bool defaultValue)
{
    ZString* text = descriptionString(description, key);
    return text ? text->boolValue() : defaultValue;
}

// Unlike the readers, this needs a description that is not null.
void setDescriptionString(ZDictionary* description, const char* key, const char* value)
{
    description->setObjectForKey(ZString::createWithUtf8(value), ZString::createWithCString(key));
}

// Level coordinates are doubled to get pixels and then divided into metres, so x = 100 lies 200
// pixels from the origin. The angle is in degrees: 90 becomes about 1.571 radians.
b2Body* createBodyFromAttributes(b2World* world, const ZDictionary* description)
{
    const float x = levelCoordinate(description, "x") * 2.0f / kPixelsPerMetre;
    const float y = levelCoordinate(description, "y") * 2.0f / kPixelsPerMetre;
    const double degrees = levelFloat(description, "angle", 0.0f, -kMaxLevelAngle, kMaxLevelAngle);
    return createBodyFromDescription(world, description, x, y, static_cast<float>(degrees * kPi / 180.0));
}

// Takes x and y in metres, not level units, and ignores the description's own position and angle.
b2Body* createBodyAt(b2World* world, const ZDictionary* description, float x, float y)
{
    return createBodyFromDescription(world, description, x, y, 0.0f);
}

b2FixtureDef fixtureDefFromDescription(const ZDictionary* description)
{
    b2FixtureDef def;
    def.friction = levelFloat(description, "friction", 0.0f, 0.0f, kMaxLevelFriction);
    def.restitution = levelFloat(description, "restitution", 0.0f, 0.0f, kMaxLevelRestitution);
    def.density = levelFloat(description, "density", 0.0f, 0.0f, kMaxLevelDensity);
    def.isSensor = descriptionBool(description, "isSensor", false);
    const int32_t category = descriptionInt(description, "filter.category", 0);
    // The description gives a bit index, and 0 to 15 fit the 16-bit field: 3 becomes 0x0008. The
    // bits must be set before the mask, which is derived from them.
    def.filter.categoryBits = static_cast<uint16_t>(1u << (category & 31));
    def.filter.maskBits = collisionMask(description, def.filter.categoryBits);
    // Group 0 leaves the decision to the category and mask bits.
    def.filter.groupIndex = 0;
    return def;
}

// Returns the number of fixtures made, which can be less than the number of triangles. One or two
// corners left over at the end are ignored.
int32_t addTriangleFixtures(b2Body* body, const b2FixtureDef& def, const std::vector<b2Vec2>& corners)
{
    int32_t made = 0;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        b2Vec2 triangle[3] = {corners[i], corners[i + 1], corners[i + 2]};
        const b2Vec2 e1 = triangle[1] - triangle[0];
        const b2Vec2 e2 = triangle[2] - triangle[1];
        // A negative cross product means clockwise, and swapping two corners turns it round. For
        // (0,0), (0,1), (1,0) it is -1, so the order becomes (0,0), (1,0), (0,1).
        if (e1.x * e2.y - e1.y * e2.x < 0.0f)
            std::swap(triangle[1], triangle[2]);
        b2PolygonShape shape;
        // a sliver Box2D would abort on gets no fixture; the others keep theirs
        if (!setPolygonChecked(shape, triangle, 3))
            continue;
        // Works on a copy, so the caller's definition never points at this loop's shape. Box2D
        // clones the shape when it makes the fixture, so the local one may go.
        b2FixtureDef fixture = def;
        fixture.shape = &shape;
        if (createFixtureChecked(body, fixture))
            ++made;
    }
    return made;
}

// Null means a missing or unknown shapeType or a refused body. A refused shape or fixture does
// not: the body is still returned, possibly without fixtures.
b2Body* createBodyFromDescription(b2World* world, const ZDictionary* description, float x, float y, float angle)
{
    ZString* shapeType = descriptionString(description, "shapeType");
    if (!shapeType)
        return nullptr;
    const bool circle = shapeType->isEqualToString(ZString::createWithCString("circle"));
    const bool rectangle = shapeType->isEqualToString(ZString::createWithCString("rectangle"));
    const bool polygon = shapeType->isEqualToString(ZString::createWithCString("polygon"));
    // Decided before anything is created, so there is no body to remove on this way out.
    if (!circle && !rectangle && !polygon)
        return nullptr;

    b2BodyDef def;
    def.type = bodyType(description);
    // A position or angle that is not finite becomes 0 instead of reaching the world.
    def.position.Set(std::isfinite(x) ? x : 0.0f, std::isfinite(y) ? y : 0.0f);
    def.angle = std::isfinite(angle) ? angle : 0.0f;
    auto velocity = [description](const char* key) {
        return levelFloat(description, key, 0.0f, -kMaxLevelVelocity, kMaxLevelVelocity);
    };
    def.linearVelocity.Set(velocity("linearVelocityX"), velocity("linearVelocityY"));
    def.angularVelocity = velocity("angularVelocity");
    def.linearDamping = levelFloat(description, "linearDamping", 0.0f, 0.0f, kMaxLevelDamping);
    def.angularDamping = levelFloat(description, "angularDamping", 0.0f, 0.0f, kMaxLevelDamping);
    def.fixedRotation = descriptionBool(description, "fixedRotation", false);
    def.bullet = descriptionBool(description, "bullet", false);
    // Defaults to 0 where Box2D's own default is 1: a dynamic body falls only if its description
    // asks for gravity.
    def.gravityScale = levelFloat(description, "gravityScale", 0.0f, -kMaxLevelGravityScale, kMaxLevelGravityScale);
    b2FixtureDef fixture = fixtureDefFromDescription(description);

    b2Body* body = createBodyChecked(world, def);
    if (!body)
        return nullptr;
    if (circle) {
        b2CircleShape shape;
        shape.m_radius = levelSize(description, "radius") * 2.0f / kPixelsPerMetre;
        fixture.shape = &shape;
        // a refused radius makes no shape; a circle without one keeps its point
        if (shape.m_radius > 0.0f || !descriptionString(description, "radius"))
            createFixtureChecked(body, fixture);
    } else if (rectangle) {
        // The box takes half extents: a width of 50 is 100 pixels in full, so 50 pixels are
        // passed, in metres.
        const float halfWidth = levelSize(description, "width") * 2.0f / kPixelsPerMetre * 0.5f;
        const float halfHeight = levelSize(description, "height") * 2.0f / kPixelsPerMetre * 0.5f;
        b2PolygonShape shape;
        if (setBoxChecked(shape, halfWidth, halfHeight)) {
            fixture.shape = &shape;
            createFixtureChecked(body, fixture);
        }
    } else {
        bool read = false;
        // Uses the position from def, where values that are not finite have already been replaced,
        // converted back to pixels for the path.
        const std::vector<b2Vec2> corners =
            polygonTriangles(description, def.position.x * kPixelsPerMetre, def.position.y * kPixelsPerMetre, read);
        // an outline that encloses nothing would leave a body no contact ever stops
        if (addTriangleFixtures(body, fixture, corners) == 0 && read)
            logLevelValue("polygon", descriptionString(description, "polygon")->getUtf8String(), "makes no shape; refused");
    }
    return body;
}

// Takes metres and returns null when nothing contains the point. Where fixtures overlap, which one
// is found depends on Box2D's search order; queryFixturesAtPoint returns them all.
b2Fixture* queryFixtureAtPoint(b2World* world, float x, float y)
{
    SingleFixtureCallback callback(b2Vec2(x, y));
    world->QueryAABB(&callback, pointBox(b2Vec2(x, y)));
    return callback.found;
}

b2Fixture* queryFixtureAtScreenPoint(b2World* world, float x, float y)
{
    return queryFixtureAtPoint(world, x / kPixelsPerMetre, y / kPixelsPerMetre);
}

std::vector<b2Fixture*> queryFixturesAtPoint(b2World* world, float x, float y)
{
    MultipleFixtureCallback callback(b2Vec2(x, y));
    world->QueryAABB(&callback, pointBox(b2Vec2(x, y)));
    return callback.found;
}

std::vector<b2Fixture*> queryFixturesAtScreenPoint(b2World* world, float x, float y)
{
    return queryFixturesAtPoint(world, x / kPixelsPerMetre, y / kPixelsPerMetre);
}

// Returns the first match in the body's joint list, so with several joints between the two bodies
// the others are not reported.
b2Joint* findJointToBody(b2Body* body, const b2Body* other)
{
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        if (edge->other == other)
            return edge->joint;
    }
    return nullptr;
}

b2Vec2 toWorldVector(float x, float y)
{
    return b2Vec2(x / kPixelsPerMetre, y / kPixelsPerMetre);
}

b2Vec2 toScreenVector(float x, float y)
{
    return b2Vec2(x * kPixelsPerMetre, y * kPixelsPerMetre);
}

// Counter-clockwise for a positive angle in axes with y up: (1, 0) turned by 90 degrees becomes
// (0, 1).
b2Vec2 rotateVector(float x, float y, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return b2Vec2(x * c - y * s, x * s + y * c);
}

float vectorAngle(float x, float y)
{
    return std::atan2(y, x);
}

// True strictly between 45 and 135 degrees from the x axis, upwards or downwards alike. (1, 2) at
// about 63 degrees passes; (1, 1) and the zero vector do not.
bool isMostlyVertical(float x, float y)
{
    const double angle = std::fabs(std::atan2(static_cast<double>(y), static_cast<double>(x)));
    return angle > 0.7853981633974483 && angle < 2.356194490192345;
}

// Gives a, b and c of a*x + b*y + c = 0. Through (0, 1) and (2, 5) that is {2, -1, 1}.
LineCoefficients lineThroughPoints(float x1, float y1, float x2, float y2)
{
    // A vertical line has no slope, so it is written as -x + x1 = 0, which avoids dividing by
    // zero. Two identical points end up here as well.
    if (x2 - x1 == 0.0f)
        return {-1.0f, 0.0f, x1};
    const float a = (y2 - y1) / (x2 - x1);
    return {a, -1.0f, y1 - x1 * a};
}
