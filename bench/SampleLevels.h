#pragma once

// The source tree's sample levels and game design, loaded into scenes for the level benchmarks.
#include "game/scene/GameScene.h"
#include "game/shell/MasterGameDesign.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

inline std::string sampleFile(const char* name)
{
    std::ifstream in(std::string(NX_SOURCE_DIR "/assets/maps/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline XMLNode* parse(XMLDocument* document, const std::string& xml)
{
    document->init();
    document->parseData(ZData::createWithBytes(xml.data(), static_cast<int32_t>(xml.size())));
    return document->root;
}

/// The sample game design, for the candy, the ropes, the character and the gadgets.
inline void loadSampleDesign()
{
    auto* document = new XMLDocument();
    MasterGameDesign::instance()->xmlLoaded(parse(document, sampleFile("!_MasterGameDesignDocument.xml")),
                                            MasterGameDesign::getDocumentName(), true);
    document->release();
}

/// A retained scene of the level, stepped two seconds so that runs measure a settled world.
inline GameScene* loadScene(const std::string& xml)
{
    auto* document = new XMLDocument();
    GameScene* scene = GameScene::create();
    scene->retain();
    scene->loadLevel(parse(document, xml));
    document->release();
    for (int i = 0; i < 120; ++i)
        scene->update(GameScene::FIXED_STEP);
    return scene;
}

/// Times whole frames' draws of the scene, each finished on the GPU, blended as the application's frame is;
/// then releases the scene.
inline void measureDraws(benchmark::State& state, GameScene* scene)
{
    glViewport(0, 0, 640, 960);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        scene->draw();
        glFinish();
    }
    scene->release();
    ZAutoreleasePool::drain();
}
