#pragma once

#include "game/elements/HelicopterDelegate.h"
#include "game/elements/SingleBodyObject.h"
#include "game/scene/ContactListener.h"

#include <utility>
#include <vector>

class DeltaCollision;
class TexturedPolygon;

/// The level's plain solid shape: a circle, rectangle or free polygon, static
/// scenery or a movable plank or wheel. Static shapes spark where objects
/// strike them and show straight swipes as scratches; any shape can burn,
/// together with every shape joined to it. A helicopter may carry a wheel.
class GeneralPolygon : public SingleBodyObject,
                       public ContactPreSolveDelegate,
                       public ContactPostSolveDelegate,
                       public HelicopterDelegate {
public:
    enum ShapeType : int32_t { CIRCLE = 0, RECTANGLE = 1, POLYGON = 2 };

    /// Quads of the plank texture, in table order.
    enum PlankQuad : int32_t {
        PLANK_X1,
        PLANK_X2,
        PLANK_X3,
        PLANK_X4,
        PLANK_SQUARE,
        PLANK_CIRCLE_X1,
        PLANK_CIRCLE_X2,
        PLANK_CIRCLE_X3,
        PLANK_QUAD_COUNT,
    };
    struct PlankPicture {
        int32_t quad = 0;
        float scaleX = 0.0f;
        float scaleY = 0.0f;
    };
    /// The plank quad and scale for a movable circle (diameter in w) or
    /// rectangle of w by h pixels, given the quads' sizes.
    static PlankPicture choosePlankPicture(int32_t shapeType, float w, float h, const b2Vec2* quadSizes);

    static GeneralPolygon* create(GameScene* scene, ZDictionary* attributes);

    using SingleBodyObject::initWith;
    GeneralPolygon* initWith(GameScene* scene, ZDictionary* attributes);
    void dealloc() override;
    const char* className() const override { return "GeneralPolygon"; }
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    ZDictionary* getDesign() override;

    bool preSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact) override;
    bool postSolve(SingleBodyObject* first, SingleBodyObject* second, b2Contact* contact,
                   const b2ContactImpulse* impulse) override;

    int32_t isStatic() const { return m_isStatic; }
    /// The node's description the body was made from.
    const ZDictionary* getAttributes() const { return m_attributes; }
    int32_t getShapeType() const { return m_shapeType; }
    /// A wheel hangs by its rim, 0.02 m above it; other shapes 0.3 m above their centre.
    b2Vec2 getHelicopterOffset() override;
    bool isBurning() const { return m_burning; }
    /// Fades the shape out and removes it, with every shape joined to it; once.
    void burnByFireball();
    /// Where the flames of a burning shape start, in scene pixels: a ring for a
    /// circle, a checkerboard for a rectangle, none for a polygon.
    std::vector<b2Vec2> flamePositions() const;
    /// Impact effects raised so far; the effects themselves belong to the environment.
    int32_t getImpactCount() const { return m_impactCount; }
    TexturedPolygon* getTexturedPolygon() const { return m_texturedPolygon; }

    void addScratchPoint(const b2Vec2& point);
    void finishScratch();

private:
    bool isInside(const b2Vec2& point);
    bool rayHit(const b2Vec2& from, const b2Vec2& to, b2Vec2& hit);
    void buildView();
    void spawnFlame(const b2Vec2& position);

    ZDictionary* m_attributes = nullptr;
    int32_t m_isStatic = 0;
    int32_t m_shapeType = POLYGON;
    DeltaCollision* m_deltaCollision = nullptr;
    TexturedPolygon* m_texturedPolygon = nullptr;
    std::vector<std::pair<GeneralPolygon*, SingleBodyObject*>> m_impactPairs;
    float m_scratchCooldown = 0.0f;
    std::vector<b2Vec2> m_scratchPoints;
    bool m_burning = false;
    float m_burnTime = 0.0f;
    int32_t m_impactCount = 0;
    bool m_registered = false;
};
