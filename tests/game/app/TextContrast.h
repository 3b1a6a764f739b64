#pragma once

// Walks a drawn screen's element tree and measures every shown text against what stands behind it in the
// framebuffer: the ground is the commonest colour of the text's box, the ink the colour of the box that stands
// out most from it, and the two are compared by WCAG's contrast ratio.

#include "tests/game/PressableAreas.h"
#include "tests/game/app/DemoScreenshot.h"

#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/ui/ScrollableContainer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// One text as the player sees it: what it says, where, and its ink and ground.
struct TextContrast {
    std::string text;
    Rect box;
    Pixel ink;
    Pixel ground;
    double ratio = 1.0;
};

/// WCAG's contrast ratio of two colours, 1 to 21.
inline double contrastRatio(const Pixel& a, const Pixel& b)
{
    return contrast(Rgb{a.r, a.g, a.b}, Rgb{b.r, b.g, b.b});
}

/// The whole framebuffer of a `width` × `height` screen, read once; rows top first.
class ScreenPixels {
public:
    ScreenPixels(int32_t width, int32_t height)
        : width(width)
        , height(height)
        , bytes(readPixels(0, 0, width, height))
    {
    }

    Pixel at(int32_t x, int32_t y) const
    {
        const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
        return Pixel{bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]};
    }

    /// The commonest colour of the box (colours alike to 8 levels counted together) and the pixel that contrasts
    /// most with it.
    TextContrast measure(int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        std::map<uint32_t, int> counts;
        std::map<uint32_t, Pixel> samples;
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left; x < right; ++x) {
                const Pixel p = at(x, y);
                const uint32_t key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
                ++counts[key];
                samples.emplace(key, p);
            }
        TextContrast result;
        if (counts.empty())
            return result;
        const auto commonest = std::max_element(counts.begin(), counts.end(),
                                                [](const auto& a, const auto& b) { return a.second < b.second; });
        result.ground = samples[commonest->first];
        result.ink = result.ground;
        for (const auto& [key, sample] : samples) {
            const double ratio = contrastRatio(sample, result.ground);
            if (ratio > result.ratio) {
                result.ratio = ratio;
                result.ink = sample;
            }
        }
        return result;
    }

    const int32_t width;
    const int32_t height;

private:
    std::vector<uint8_t> bytes;
};

/// Every text drawn under `element` since `forgetDrawnPlaces` and shown at full strength (texts fading or dimmed to
/// half their alpha are passing states), measured on `screen`. Boxes mostly off the screen or out of the viewport of
/// a scrolled list (`clip`, the screen when null) are left out.
inline void collectTextContrasts(BaseElement* element, float alpha, const ScreenPixels& screen,
                                 std::vector<TextContrast>& found, const Rect* clip = nullptr)
{
    if (!element->visible)
        return;
    alpha *= element->color.a;
    Rect seen = clip ? *clip : Rect{0.0f, 0.0f, static_cast<float>(screen.width), static_cast<float>(screen.height)};
    if (dynamic_cast<ScrollableContainer*>(element) && wasDrawn(element)) {
        const Rect viewport = element->drawnScreenBox();
        const float right = std::min(seen.x + seen.width, viewport.x + viewport.width);
        const float bottom = std::min(seen.y + seen.height, viewport.y + viewport.height);
        seen.x = std::max(seen.x, viewport.x);
        seen.y = std::max(seen.y, viewport.y);
        seen.width = std::max(0.0f, right - seen.x);
        seen.height = std::max(0.0f, bottom - seen.y);
    }
    if (auto* text = dynamic_cast<NX::TextElement*>(element);
        text && wasDrawn(text) && alpha >= 0.5f && text->width > 0.0f && text->height > 0.0f) {
        const Rect box = text->drawnScreenBox();
        const auto left = static_cast<int32_t>(std::max(box.x, seen.x));
        const auto top = static_cast<int32_t>(std::max(box.y, seen.y));
        const auto right = static_cast<int32_t>(std::min(box.x + box.width, seen.x + seen.width));
        const auto bottom = static_cast<int32_t>(std::min(box.y + box.height, seen.y + seen.height));
        const float shown = right > left && bottom > top ? float(right - left) * float(bottom - top) : 0.0f;
        if (shown >= 0.5f * box.width * box.height && right - left >= 4 && bottom - top >= 4) {
            TextContrast measured = screen.measure(left, top, right, bottom);
            ZString* string = NX::formattedTextToString(text->text.runs);
            measured.text = string ? string->getUtf8String() : std::string();
            measured.box = box;
            found.push_back(measured);
        }
    }
    if (auto* view = dynamic_cast<View*>(element); view && view->getActiveChildView()) {
        collectTextContrasts(view->getActiveChildView(), alpha, screen, found, &seen);
        return;
    }
    for (int32_t i = 0; i < element->childrenCount(); ++i) {
        if (BaseElement* child = element->getChild(i))
            collectTextContrasts(child, alpha, screen, found, &seen);
    }
}

inline std::ostream& operator<<(std::ostream& out, const Pixel& p)
{
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ")";
}

inline std::ostream& operator<<(std::ostream& out, const TextContrast& t)
{
    return out << "\"" << t.text << "\" at " << describe(t.box) << ": ink " << t.ink << " on " << t.ground << ", "
               << t.ratio << ":1";
}
