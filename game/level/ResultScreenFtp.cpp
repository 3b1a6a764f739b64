#include "game/level/ResultScreenFtp.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <cstdio>

namespace {

constexpr float kBandHeight = 180.0f;
constexpr float kLineOffset = 35.0f;

void addLine(BaseElement* band, int64_t font, const char* utf8, float offsetY)
{
    if (Text* text = Text::createWithFontAndString(font, ZString::createWithUtf8(utf8))) {
        text->setAnchors(BaseElement::CENTER, BaseElement::CENTER);
        text->y = offsetY;
        band->addChild(text);
    }
}

} // namespace

ResultScreenFtp* ResultScreenFtp::alloc()
{
    auto* screen = new ResultScreenFtp();
    screen->autorelease();
    return screen;
}

ResultScreenFtp* ResultScreenFtp::initWith(ResultScreenDelegate* newDelegate)
{
    init();
    delegate = newDelegate;
    setSize(ScreenSizeMgr::designWidth, ScreenSizeMgr::designHeight);
    setEnabled(false);
    return this;
}

void ResultScreenFtp::onShowWith(bool recordImproved, bool newBestStars, float time, int32_t timeScore,
                                 int32_t starScore, bool noHint)
{
    char line[160];
    std::snprintf(line, sizeof line, "%.1f s, stars %d, time %d%s%s%s", static_cast<double>(time), starScore,
                  timeScore, recordImproved ? ", record" : "", newBestStars ? ", best stars" : "",
                  noHint ? "" : ", hint");
    shownLine = line;
    NX3::log(NX3::LogLevel::Info, "Level", "Result screen: %1", shownLine);
    if (band)
        removeChild(band);
    band = BaseElement::createWithSize(width, height);
    RectangleElement* shade = RectangleElement::create();
    shade->filled = 1;
    shade->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.6f};
    shade->setSize(width, kBandHeight);
    shade->setAnchors(CENTER, CENTER);
    band->addChild(shade);
    addLine(band, FNT_BIG_FONT, "Level won", -kLineOffset);
    addLine(band, FNT_SMALL_FONT, line, kLineOffset);
    addChild(band);
    setEnabled(true);
}

void ResultScreenFtp::sendEvent(int32_t id)
{
    if (delegate)
        delegate->onResultScreenEvent(id);
}
