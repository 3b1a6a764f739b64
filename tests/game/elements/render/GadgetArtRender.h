#pragma once

#include "tests/game/BundleResources.h"
#include "tests/game/scene/render/SceneRender.h"

#include <cmath>
#include <initializer_list>
#include <string>

/// A scene drawing gadgets from the generated bundle's atlases, loaded before a level builds its pictures.
class GadgetArtRenderTest : public SceneRenderTest {
protected:
    /// In order: an atlas before the element files, whose pictures take it as they load.
    void loadArt(std::initializer_list<int64_t> resources)
    {
        for (int64_t resource : resources)
            ASSERT_TRUE(bundle.load(resource)) << resource;
    }

    /// The objects in a fresh scene, stepped once.
    void loadObjects(const std::string& objects)
    {
        scene->release();
        ZAutoreleasePool::drain();
        scene = GameScene::create();
        scene->retain();
        scene->loadLevel(parseLevel("<map><layer name=\"Objects\">" + objects + "</layer></map>"));
        step(1);
    }

    template <class T>
    T* first(GameScene::ObjectList list)
    {
        return static_cast<T*>(scene->getList(list)->objectAtIndex(0));
    }

    /// The pixel at a distance from the element's position, in the direction of the angle (degrees, clockwise on
    /// screen).
    Pixel around(const BaseElement* element, float radius, float degrees)
    {
        const float a = degrees * b2_pi / 180.0f;
        return readPixel(static_cast<int32_t>(std::lround(element->x + radius * std::cos(a))),
                         static_cast<int32_t>(std::lround(element->y + radius * std::sin(a))));
    }

    BundleResources bundle;
};
