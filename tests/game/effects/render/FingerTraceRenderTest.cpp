#include "game/effects/FingerTraceSystem.h"
#include "tests/ui/render/RenderTest.h"

using FingerTraceRenderTest = RenderTest;

// A swipe leaves a white strip along its path that is gone after its lifetime;
// two traces of one finger are not joined.
TEST_F(FingerTraceRenderTest, StripAlongTheSwipeFadesOut)
{
    FingerTraceSystem* traces = FingerTraceSystem::create();
    traces->addPoint(0, {4.0f, 20.0f});
    traces->addPoint(0, {60.0f, 20.0f});
    traces->endTrace(0);
    traces->addPoint(0, {60.0f, 50.0f});
    traces->addPoint(0, {30.0f, 50.0f});
    traces->draw();
    const Pixel white{255, 255, 255, 255};
    const Pixel nothing{0, 0, 0, 0};
    struct Probe {
        const char* name;
        int32_t x, y;
        Pixel expected;
    };
    const Probe fresh[] = {{"on the first trace", 32, 20, white},
                           {"on the second trace", 45, 50, white},
                           {"beside the trace", 32, 30, nothing},
                           {"between the traces", 60, 35, nothing}};
    for (const Probe& p : fresh) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 2);
    }
    traces->update(FingerTraceSystem::LIFETIME);
    clear(0, 0, 0, 0);
    traces->draw();
    EXPECT_PIXEL(readPixel(32, 20), nothing, 0);
}
