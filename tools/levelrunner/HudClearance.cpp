#include "HudClearance.h"

#include "game/elements/Gubbo.h"
#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PowerList.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "nxkit/core/Rect.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>

namespace {

struct Box {
    float left = 0.0f;
    float top = 0.0f;
    float right = -1.0f;
    float bottom = -1.0f;

    bool empty() const { return right < left || bottom < top; }
    void grow(const Box& other)
    {
        if (other.empty())
            return;
        if (empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
    bool meets(const Box& other) const
    {
        return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
               other.top < bottom;
    }
};

Box drawnBox(BaseElement* element)
{
    if (!element || !element->visible)
        return {};
    const Rect r = element->drawnScreenBox();
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// The element and what it shows of its children, whose pictures may reach past its own size.
Box shownBox(BaseElement* element)
{
    Box box = drawnBox(element);
    if (box.empty())
        return box;
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        box.grow(shownBox(element->getChild(i)));
    return box;
}

// The row as it lies at rest: its tray and every button it shows.
Box powerRowBox(PowerList* row)
{
    Box box = shownBox(row->getTray());
    for (const auto& entry : row->getButtons())
        box.grow(shownBox(entry.second));
    return box;
}

b2Body* characterBody(GameScene* scene)
{
    ZArray<BaseElement>* characters = scene->getList(GameScene::GUBBOS);
    auto* character =
        characters && characters->count() > 0 ? dynamic_cast<Gubbo*>(characters->objectAtIndex(0)) : nullptr;
    return character ? character->getBody() : nullptr;
}

// The fixtures' boxes of a body, in the pixels the scene draws 1:1.
Box bodyBox(const b2Body* body)
{
    Box box;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        for (int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            const b2AABB& aabb = fixture->GetAABB(child);
            box.grow({aabb.lowerBound.x * kPixelsPerMetre, aabb.lowerBound.y * kPixelsPerMetre,
                      aabb.upperBound.x * kPixelsPerMetre, aabb.upperBound.y * kPixelsPerMetre});
        }
    }
    return box;
}

// What the character stands on, beneath it: the static bodies it touches whose top lies below its middle (a wall
// beside it is no stand), cut to its width (a floor across the screen reaches a corner without putting the
// character there).
Box standBox(b2Body* character, const Box& characterBox)
{
    const float middle = (characterBox.top + characterBox.bottom) / 2.0f;
    Box box;
    for (b2ContactEdge* edge = character->GetContactList(); edge; edge = edge->next) {
        if (!edge->contact->IsTouching() || edge->other->GetType() != b2_staticBody)
            continue;
        const Box other = bodyBox(edge->other);
        if (other.top > middle)
            box.grow(other);
    }
    box.left = std::max(box.left, characterBox.left);
    box.right = std::min(box.right, characterBox.right);
    return box;
}

// One line when the box meets the corner's.
bool clearOf(const std::string& mapName, const char* what, const Box& box, const char* corner, const Box& cornerBox)
{
    if (!box.meets(cornerBox))
        return true;
    std::fprintf(stderr, "levelrunner: %s: %s lies under the %s\n", mapName.c_str(), what, corner);
    return false;
}

void print(const char* what, const Box& box)
{
    std::printf("  %s %.0f,%.0f to %.0f,%.0f\n", what, static_cast<double>(box.left), static_cast<double>(box.top),
                static_cast<double>(box.right), static_cast<double>(box.bottom));
}

} // namespace

bool characterClearOfHud(GameController* controller, const std::string& mapName)
{
    b2Body* body = characterBody(controller->getScene());
    if (!body) {
        std::fprintf(stderr, "levelrunner: %s: no character to place\n", mapName.c_str());
        return false;
    }
    GameHud* hud = controller->getHud();
    const Box character = bodyBox(body);
    const Box stand = standBox(body, character);
    const Box row = powerRowBox(hud->getPowerList());
    const Box caption = shownBox(hud->getLevelCaption());
    print("character", character);
    print("its stand", stand);
    print("power-up row", row);
    print("level caption", caption);
    bool clear = clearOf(mapName, "the character", character, "power-up row", row);
    clear = clearOf(mapName, "the character", character, "level caption", caption) && clear;
    clear = clearOf(mapName, "the character's stand", stand, "power-up row", row) && clear;
    return clearOf(mapName, "the character's stand", stand, "level caption", caption) && clear;
}
