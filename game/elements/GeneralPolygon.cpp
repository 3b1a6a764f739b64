/*
 * Builds a solid shape from its level description, then runs its picture, impact effects,
 * scratches and burning. initWith makes the body first, because whether that body is static
 * decides the kind of view and whether contacts are listened to. During a world step preSolve
 * notes moving partners and postSolve turns their contacts into effects; update empties that list
 * again. The touch handlers feed addScratchPoint, which cuts the stroke at the shape's edge, and
 * finishScratch draws the pieces that are straight enough. Box2D works in metres while touches,
 * views and effects use pixels, so values cross over through kPixelsPerMetre.
 */
#include "game/elements/GeneralPolygon.h"

#include "game/effects/LevelEffects.h"
#include "game/effects/PolygonStyle.h"
#include "game/effects/TexturedPolygon.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/Box2dAdaptation.h"
#include "game/scene/DeltaCollision.h"
#include "game/scene/GameScene.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/ZDictionary.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/MathHelpers.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Image.h"

#include <cfloat>
#include <algorithm>
#include <cmath>

namespace {

const float kBurnFade = 0.1f;
const float kScratchLifetime = 3.0f;
const float kScratchCooldown = 0.2f;
const int32_t kCircleSegments = 24;

// Keeps the fixture reported last and the point where the ray met it. Box2D ends a cast when the
// callback returns 0 and goes on with the full ray when it returns 1, so a fraction strictly
// between 0 and 1 stops the cast at that fixture.
class ScratchRaycastCallback : public b2RayCastCallback {
public:
    float ReportFixture(b2Fixture* hitFixture, const b2Vec2& hitPoint, const b2Vec2&, float fraction) override
    {
        fixture = hitFixture;
        point = hitPoint;
        return fraction > 0.0f && fraction < 1.0f ? 0.0f : 1.0f;
    }
    b2Fixture* fixture = nullptr;
    b2Vec2 point{0.0f, 0.0f};
};

// The body's fixtures as triangles in body-local pixels.
std::vector<b2Vec2> fixtureTriangles(const b2Body* body)
{
    std::vector<b2Vec2> corners;
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        std::vector<b2Vec2> outline;
        if (f->GetType() == b2Shape::e_polygon) {
            const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
            outline.assign(shape->m_vertices, shape->m_vertices + shape->m_count);
        } else if (f->GetType() == b2Shape::e_circle) {
            const auto* shape = static_cast<const b2CircleShape*>(f->GetShape());
            for (int32_t i = 0; i < kCircleSegments; ++i) {
                const float a = 2.0f * b2_pi * static_cast<float>(i) / kCircleSegments;
                outline.push_back(shape->m_p + shape->m_radius * b2Vec2(std::cos(a), std::sin(a)));
            }
        }
        // Fans the outline out from corner 0, which works because Box2D polygons are convex. An
        // outline of n corners gives n - 2 triangles: 2 for a box, 22 for the 24-sided circle.
        // Writing the test as i + 1 < size keeps an empty outline from underflowing the unsigned
        // size.
        for (size_t i = 1; i + 1 < outline.size(); ++i) {
            for (const b2Vec2& p : {outline[0], outline[i], outline[i + 1]})
                corners.push_back(kPixelsPerMetre * p);
        }
    }
    return corners;
}

} // namespace

// Takes the first quad in trial order that need not be stretched beyond 1.1 times its width. The
// sizes are divisors, so none of them may be zero; buildView puts 1 in place of a missing size.
GeneralPolygon::PlankPicture GeneralPolygon::choosePlankPicture(int32_t shapeType, float w, float h,
                                                                const b2Vec2* quadSizes)
{
    if (shapeType == CIRCLE) {
        int32_t quad = PLANK_CIRCLE_X1;
        // With widths of 50, 100 and 200 in trial order and w = 108, the first would need 2.16 and
        // is passed over; the second needs 1.08 and is taken, with 1.08 as the scale on both axes.
        // If none fits, the initial quad stays and is stretched as far as needed.
        for (int32_t candidate : {PLANK_CIRCLE_X3, PLANK_CIRCLE_X2, PLANK_CIRCLE_X1}) {
            if (w / quadSizes[candidate].x <= 1.1f) {
                quad = candidate;
                break;
            }
        }
        const float scale = w / quadSizes[quad].x;
        return {quad, scale, scale};
    }
    // Sides within about 5 percent of each other count as a square. A zero height gives ratio 0,
    // which avoids the division and falls through to the plank quads.
    const float ratio = h != 0.0f ? w / h : 0.0f;
    if (ratio > 0.95f && ratio < 1.05f) {
        const b2Vec2 size = quadSizes[PLANK_SQUARE];
        return {PLANK_SQUARE, w * 1.05f / size.x, h * 1.05f / size.y};
    }
    int32_t quad = PLANK_X4;
    for (int32_t candidate : {PLANK_X1, PLANK_X2, PLANK_X3, PLANK_X4}) {
        if (w / quadSizes[candidate].x <= 1.1f) {
            quad = candidate;
            break;
        }
    }
    // The picture is drawn slightly larger than the body: w = 200 on a quad 200 wide gives a scale
    // of 1.035, not 1.
    return {quad, w * 1.035f / quadSizes[quad].x, h * 1.06f / quadSizes[quad].y};
}

GeneralPolygon* GeneralPolygon::create(GameScene* scene, ZDictionary* attributes)
{
    auto* polygon = new GeneralPolygon();
    polygon->initWith(scene, attributes);
    polygon->autorelease();
    return polygon;
}

// The order matters: buildView reads the attributes, the shape type, the body and m_isStatic, so
// all four are set before it runs. A movable free polygon returns early and gets neither a view
// nor contact callbacks.
GeneralPolygon* GeneralPolygon::initWith(GameScene* owner, ZDictionary* attributes)
{
    SingleBodyObject::initWith(owner, 0);
    // The element keeps its own dictionary and a reference to it until dealloc, since buildView,
    // getDesign and flamePositions read it later.
    m_attributes = ZDictionary::createWithDictionary(attributes);
    m_attributes->retain();
    type = TYPE_GENERAL_POLYGON;

    ZString* shape = descriptionString(attributes, "shapeType");
    if (shape && shape->isEqualToString(ZString::createWithCString("circle")))
        m_shapeType = CIRCLE;
    else if (shape && shape->isEqualToString(ZString::createWithCString("rectangle")))
        m_shapeType = RECTANGLE;
    else
        m_shapeType = POLYGON;

    // a description that gives no shape still lists the element, without body
    setBody(createBodyFromAttributes(world, attributes));
    m_isStatic = body && body->GetType() == b2_staticBody ? 1 : 0;
    if (!m_isStatic && m_shapeType == POLYGON)
        return this;

    buildView();
    // only a static shape reacts to its contacts (impact effects, filtered by the record of recent
    // ones): a moving one would cost every contact a call and every frame an idle child
    if (m_isStatic) {
        // Made before the delegates are registered, because postSolve uses it without a null
        // check.
        m_deltaCollision = DeltaCollision::create(owner, 1.0f, 50.0f);
        addChild(m_deltaCollision);
        ContactListener::instance()->addPreSolveDelegate(this, this);
        ContactListener::instance()->addPostSolveDelegate(this, this);
        m_registered = true;
    }
    return this;
}

// A static shape is drawn from its real fixtures, a movable one from a plank quad scaled to the
// described size. m_texturedPolygon therefore stays null for movable shapes.
void GeneralPolygon::buildView()
{
    if (!body)
        return;
    if (m_isStatic) {
        m_texturedPolygon = TexturedPolygon::create();
        m_texturedPolygon->setTriangles(fixtureTriangles(body));
        m_texturedPolygon->setStyle(getPolygonStyle(0));
        setView(m_texturedPolygon);
        return;
    }
    b2Vec2 quadSizes[PLANK_QUAD_COUNT];
    for (int32_t i = 0; i < PLANK_QUAD_COUNT; ++i) {
        const Vector size = Image::getQuadSize(ResourceId(IMG_WOOD_PLANK, i));
        // without the plank texture every quad reads as a unit square
        quadSizes[i].Set(size.x > 0.0f ? size.x : 1.0f, size.y > 0.0f ? size.y : 1.0f);
    }
    // Description lengths are doubled to get pixels, and a radius is doubled once more to get a
    // diameter: radius 20 gives w = 80, width 60 gives w = 120. The height is ignored for circles.
    const float w = m_shapeType == CIRCLE ? 4.0f * descriptionFloat(m_attributes, "radius", 0.0f)
                                          : 2.0f * static_cast<float>(descriptionInt(m_attributes, "width", 0));
    const float h = 2.0f * static_cast<float>(descriptionInt(m_attributes, "height", 0));
    const PlankPicture picture = choosePlankPicture(m_shapeType, w, h, quadSizes);
    Image* plank = Image::createWithQuad(ResourceId(IMG_WOOD_PLANK, picture.quad));
    plank->setAnchorAndParentAnchor(CENTER);
    plank->setScale(picture.scaleX, picture.scaleY);
    setView(plank);
}

void GeneralPolygon::dealloc()
{
    zReleaseAndSet(m_attributes, static_cast<ZDictionary*>(nullptr));
    // The listener holds this pointer, so it has to be taken out before the object goes. Shapes
    // that never registered skip this.
    if (m_registered) {
        ContactListener::instance()->removePreSolveDelegate(this);
        ContactListener::instance()->removePostSolveDelegate(this);
    }
    SingleBodyObject::dealloc();
}

// The offset is in metres, with negative y pointing up. A wheel of radius 0.5 gives (0, -0.52); a
// missing body gets the same default as a shape that is not round.
b2Vec2 GeneralPolygon::getHelicopterOffset()
{
    const b2Fixture* fixture = body ? body->GetFixtureList() : nullptr;
    if (fixture && fixture->GetType() == b2Shape::e_circle)
        return b2Vec2(0.0f, -(fixture->GetShape()->m_radius + 0.02f));
    return b2Vec2(0.0f, -0.3f);
}

ZDictionary* GeneralPolygon::getDesign()
{
    return ZDictionary::createWithDictionary(m_attributes);
}

void GeneralPolygon::update(float delta)
{
    SingleBodyObject::update(delta);
    // Partners noted in preSolve count until the next update, so an old approach cannot raise an
    // effect for a later resting contact.
    m_impactPairs.clear();
    if (m_isStatic)
        m_scratchCooldown -= delta;
    if (!m_burning)
        return;
    m_burnTime += delta;
    // Opacity falls linearly over kBurnFade seconds: 0.05 s into the fade it is 0.5. Once the time
    // is up the scene is asked to remove the shape, and the max keeps a long frame from making
    // alpha negative.
    color.a = std::max(0.0f, 1.0f - m_burnTime / kBurnFade);
    if (m_burnTime >= kBurnFade && scene)
        scene->scheduleRemoval(this);
}

// Box2D calls this before the solver changes the velocities, so the partner's speed is still the
// one it arrived with. By postSolve a struck object may already have been stopped, which is why
// the test is made here and remembered.
bool GeneralPolygon::preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact*)
{
    if (!m_isStatic || (first != this && second != this))
        return false;
    SingleBodyObject* other = first == this ? second : first;
    const b2Body* otherBody = other->body;
    // The same partner may be listed several times when several fixtures touch; postSolve asks
    // just whether it is present, so duplicates do no harm.
    if (otherBody && (otherBody->GetLinearVelocity().Length() > 0.01f || otherBody->GetAngularVelocity() > 0.008f))
        m_impactPairs.emplace_back(this, other);
    return false;
}

// Raises effects for partners that preSolve noted, one contact point at a time. DeltaCollision can
// turn a point down, and m_impactCount grows only when createImpactEffect reports success.
bool GeneralPolygon::postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                               const b2ContactImpulse* impulse)
{
    if (!m_isStatic || (first != this && second != this))
        return false;
    SingleBodyObject* other = first == this ? second : first;
    bool found = false;
    for (const auto& pair : m_impactPairs)
        found = found || pair.second == other;
    if (!found)
        return false;
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    // Box2D's manifold normal points from fixture A to fixture B. Flipping it when this shape owns
    // B makes it point away from this shape and towards the partner in both cases.
    const bool fixtureAIsMine = contact->GetFixtureA()->GetBody() == body;
    for (int32_t i = 0; i < impulse->count && i < b2_maxManifoldPoints; ++i) {
        const b2Vec2 point = kPixelsPerMetre * manifold.points[i];
        if (!m_deltaCollision->registerCollision(this, other, point))
            continue;
        b2Vec2 normal = kPixelsPerMetre * manifold.normal;
        if (!fixtureAIsMine)
            normal = -normal;
        if (createImpactEffect(this, point, normal, impulse->normalImpulses[i]))
            ++m_impactCount;
    }
    return false;
}

void GeneralPolygon::burnByFireball()
{
    if (m_burning)
        return;
    // Set before the joints are followed, because joints lead both ways: A burns B, B finds A
    // already burning and returns. Without this order, two joined shapes would recurse without
    // end.
    m_burning = true;
    m_burnTime = 0.0f;
    if (!body)
        return;
    for (const b2Vec2& position : flamePositions())
        spawnFlame(position);
    for (b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next) {
        SingleBodyObject* other = getBodyOwner(edge->other);
        if (other && other->type == TYPE_GENERAL_POLYGON)
            static_cast<GeneralPolygon*>(other)->burnByFireball();
    }
}

// Positions are worked out around the element's current x and y. A rectangle's random points are
// placed in its unrotated frame first and then turned with the body.
std::vector<b2Vec2> GeneralPolygon::flamePositions() const
{
    std::vector<b2Vec2> positions;
    const b2Vec2 centre(x, y);
    if (m_shapeType == CIRCLE) {
        const float r = 2.0f * static_cast<float>(descriptionInt(m_attributes, "radius", 0));
        positions.push_back(centre);
        // Five points 72 degrees apart at 0.7 of the radius, plus the centre, make six flames. A
        // described radius of 30 gives r = 60 and a ring at 42 pixels.
        for (int32_t k = 0; k < 5; ++k) {
            const Vector v = rotateVectorFast(Vector{0.0f, 0.7f * r}, k * 2.0 * M_PI / 5.0);
            positions.emplace_back(centre.x + v.x, centre.y + v.y);
        }
    } else if (m_shapeType == RECTANGLE) {
        const float w = 2.0f * static_cast<float>(descriptionInt(m_attributes, "width", 0));
        const float h = 2.0f * static_cast<float>(descriptionInt(m_attributes, "height", 0));
        // a silly size must not ask for millions of flames
        const int32_t nx = std::clamp(static_cast<int32_t>(w / 50.0f), 1, 64);
        const int32_t ny = std::clamp(static_cast<int32_t>(h / 50.0f), 1, 64);
        const float cellW = w / static_cast<float>(nx);
        const float cellH = h / static_cast<float>(ny);
        const double angle = body ? body->GetAngle() : 0.0;
        for (int32_t i = 0; i < nx; ++i) {
            for (int32_t j = 0; j < ny; ++j) {
                if ((i + j) % 2 != 0)
                    continue;
                // Both random values lie in [0, 1), so the flame starts somewhere inside its own
                // cell.
                const float u1 = static_cast<float>(GameRandom::below(1u << 16)) / 65536.0f;
                const float u2 = static_cast<float>(GameRandom::below(1u << 16)) / 65536.0f;
                const Vector local{cellW * (static_cast<float>(i) + u1) - w * 0.5f,
                                   cellH * (static_cast<float>(j) + u2) - h * 0.5f};
                const Vector v = rotateVectorFast(local, angle);
                positions.emplace_back(centre.x + v.x, centre.y + v.y);
            }
        }
    }
    return positions;
}

// Builds one flame and hands it to the scene. The variant picks both the animation part and the
// timeline to play, so the two must stay in step; the turn moves on even when no flame can be
// made.
void GeneralPolygon::spawnFlame(const b2Vec2& position)
{
    // the variants take turns across every burning shape
    static int32_t nextVariant = 0;
    const int32_t variant = nextVariant;
    nextVariant = (nextVariant + 1) % 3;
    FlashAnimation* flame = createAnimationParts(FL_FLAMES, {variant});
    if (!flame || !scene)
        return;
    for (const char* name : {"glow", "flame_01", "flame_02"}) {
        // A variant need not contain all three layers; names it lacks are skipped.
        if (BaseElement* layer = flame->getChildWithName(ZString::createWithCString(name)))
            layer->blendingMode = 2;
    }
    if (GameRandom::below(2) == 1)
        flame->setScale(-1.0f, 1.0f);
    flame->playTimeline(variant);
    flame->setAnchors(CENTER, LEFT | TOP);
    flame->setPosition(position.x, position.y);
    scene->addAnimation(flame, true, true);
}

// Looks through all fixtures found at the point, so another body lying over the shape does not
// hide it.
bool GeneralPolygon::isInside(const b2Vec2& point)
{
    for (b2Fixture* fixture : queryFixturesAtScreenPoint(world, point.x, point.y)) {
        if (fixture->GetBody() == body)
            return true;
    }
    return false;
}

// Takes pixels and answers in pixels. If the cast stopped at another body the answer is false, and
// hit is left unset whenever the answer is false.
bool GeneralPolygon::rayHit(const b2Vec2& from, const b2Vec2& to, b2Vec2& hit)
{
    ScratchRaycastCallback callback;
    if (!rayCastChecked(world, &callback, (1.0f / kPixelsPerMetre) * from, (1.0f / kPixelsPerMetre) * to))
        return false;
    if (!callback.fixture || callback.fixture->GetBody() != body)
        return false;
    hit = kPixelsPerMetre * callback.point;
    return true;
}

// Grows the current stroke by one touch point. The list holds either a stroke inside the shape or
// one starting point that may still lie outside it; leaving the shape or crossing a gap closes the
// stroke and starts the next at p.
void GeneralPolygon::addScratchPoint(const b2Vec2& p)
{
    if (m_scratchPoints.empty()) {
        m_scratchPoints.push_back(p);
        return;
    }
    // The stroke began outside: if the way to p meets the shape, the start moves to the point of
    // entry, otherwise p becomes the new start. Equal points are handled first because Box2D needs
    // a ray with length.
    if (m_scratchPoints.size() == 1 && !isInside(m_scratchPoints[0])) {
        b2Vec2 hit;
        if (b2Distance(p, m_scratchPoints[0]) <= FLT_EPSILON)
            m_scratchPoints = {p};
        else if (rayHit(m_scratchPoints[0], p, hit))
            m_scratchPoints = {hit};
        else
            m_scratchPoints = {p};
    }
    const b2Vec2 last = m_scratchPoints.back();
    if (isInside(p)) {
        // Tests nine points between the last one and p, so a fast swipe over a notch or between
        // two fixtures is not drawn across the gap. The last point itself is left out, as it may
        // be an entry point right on the edge.
        for (int32_t k = 1; k < 10; ++k) {
            const float t = 0.1f * static_cast<float>(k);
            if (!isInside(last + t * (p - last))) {
                finishScratch();
                m_scratchPoints = {p};
                return;
            }
        }
        m_scratchPoints.push_back(p);
        return;
    }
    if (m_scratchPoints.size() == 1 && !isInside(m_scratchPoints[0])) {
        m_scratchPoints = {p};
        return;
    }
    b2Vec2 hit;
    // p has left the shape, so the ray is cast from p back to the last point; where it meets the
    // shape is the exit, and the stroke ends there.
    if (b2Distance(p, last) > FLT_EPSILON && rayHit(p, last, hit))
        m_scratchPoints.push_back(hit);
    finishScratch();
    m_scratchPoints = {p};
}

void GeneralPolygon::finishScratch()
{
    if (m_scratchPoints.size() < 2)
        return;
    std::vector<b2Vec2> points = m_scratchPoints;
    // Each pass puts a midpoint into every segment, so n points become 2n - 1: two points grow to
    // 3 and then 5, four grow to 7.
    while (points.size() < 5) {
        std::vector<b2Vec2> denser;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            denser.push_back(points[i]);
            denser.push_back(0.5f * (points[i] + points[i + 1]));
        }
        denser.push_back(points.back());
        points = denser;
    }
    const b2Vec2 overall = points.back() - points.front();
    const float length = overall.Length();
    const b2Vec2 u = length > 0.0f ? (1.0f / length) * overall : b2Vec2(0.0f, 0.0f);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const b2Vec2 segment = points[i + 1] - points[i];
        const float segmentLength = segment.Length();
        const b2Vec2 v = segmentLength > 0.0f ? (1.0f / segmentLength) * segment : b2Vec2(0.0f, 0.0f);
        // A stroke is kept if every segment runs within about 26 degrees of the line from first to
        // last point (cosine 0.9). A segment without length, or a stroke that ends where it began,
        // gives 0 and is dropped.
        if (b2Dot(u, v) < 0.9f)
            return;
    }
    // Touch moves are ignored until update has counted this down. The points stay in
    // m_scratchPoints; the callers replace or clear them.
    m_scratchCooldown = kScratchCooldown;
    if (!m_texturedPolygon)
        return;
    // the picture draws in the shape's own frame
    const b2Vec2 origin(x, y);
    const float angle = body ? -body->GetAngle() : 0.0f;
    // Undoes the shape's position and rotation by turning each offset through the negative body
    // angle, so scratches land correctly on a rotated shape.
    for (b2Vec2& p : points)
        p = rotateVector(p.x - origin.x, p.y - origin.y, angle);
    m_texturedPolygon->addScratch(points, kScratchLifetime);
}

bool GeneralPolygon::onTouchDown(const NX::Touch& touch)
{
    if (!m_isStatic)
        return false;
    // Ends a stroke whose touch-up did not arrive, so its points do not join the new one.
    finishScratch();
    m_scratchPoints.clear();
    addScratchPoint(b2Vec2(touch.x, touch.y));
    return false;
}

bool GeneralPolygon::onTouchMove(const NX::Touch& touch)
{
    if (m_isStatic && m_scratchCooldown <= 0.0f)
        addScratchPoint(b2Vec2(touch.x, touch.y));
    return false;
}

bool GeneralPolygon::onTouchUp(const NX::Touch& touch)
{
    if (!m_isStatic)
        return false;
    // The last point is added even during the cooldown. If it lies outside, addScratchPoint has
    // closed the stroke itself, and the finishScratch below finds a single point and does nothing.
    addScratchPoint(b2Vec2(touch.x, touch.y));
    finishScratch();
    m_scratchPoints.clear();
    return false;
}
