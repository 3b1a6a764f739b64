/*
 * Turns formatted text into line data, placed elements and geometry for its owner. Subscriptions
 * and engine changes merely set the Invalid flag, and updateLayout does the work later. It gets a
 * result through layoutText and layoutToFit; updateFromResult then publishes it, or clearLayout
 * empties the owner when there is none. Inside updateFromResult the order counts: line slots
 * first, then placement and geometry, then the caret of a text without lines, and pruning last.
 */
#include "nxkit/text/AbstractTextRenderer.h"

#include <cmath>
#include <limits>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/EmptyEmbeddedBaseElementsList.h"
#include "nxkit/text/FontResourceLoaded.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/text/ITextLayoutEngine.h"
#include "nxkit/text/TextElement.h"
#include "nxkit/text/TextLayoutResult.h"

namespace NX3 {

namespace {

constexpr float Unlimited = std::numeric_limits<float>::max();
// Bounds the search when no scale fits: between 0.5 and 1.0 the tenth try is at about 0.5005.
constexpr int32_t MaxShrinkIterations = 10;
/// Scales closer than this to the last fitting one are not worth another layout.
constexpr float ScaleResolution = 0.01f;

} // namespace

template <class T>
AbstractTextRenderer<T>::AbstractTextRenderer(T* owner)
    : owner(owner)
{
    // The callbacks below capture this, so the renderer must keep its address while subscribed;
    // the deleted copy operations help to ensure that.
    const std::shared_ptr<Services> services = Services::instance();
    layoutEngine = services->get<ITextLayoutEngine>();
    if (const auto manager = services->get<IFontTextureManager>()) {
        atlasResetSubscription = manager->addResetListener([this] { invalidate(); });
    }
    const std::shared_ptr<EventBus> bus = getEventBus(services);
    fontLoadedSubscription = bus->subscribeVoid<Events::FontResourceLoaded>(
        [this](const Events::FontResourceLoaded&) { invalidate(); });
    rebindingSubscription = bus->subscribeVoid<Events::ApplicationRebindingStarted>(
        [this](const Events::ApplicationRebindingStarted&) { invalidate(); });
}

template <class T>
T* AbstractTextRenderer<T>::setLayoutEngine(std::shared_ptr<ITextLayoutEngine> engine)
{
    // Setting the same engine again keeps the current layout. A null engine is accepted, and the
    // next update then takes the clearLayout path.
    if (engine != layoutEngine) {
        layoutEngine = std::move(engine);
        invalidate();
    }
    return owner;
}

template <class T>
T* AbstractTextRenderer<T>::updateLayout(bool ifInvalid)
{
    if (ifInvalid && (flags & Invalid) == 0) {
        return owner;
    }
    const glm::vec2 size = owner->maxSize;
    // Stands in when the owner has no element list. It is declared before the reference that may
    // bind to it and lives until the layout is finished.
    EmptyEmbeddedBaseElementsList noElements;
    const auto& ownerElements = owner->getEmbeddedElements();
    IEmbeddedBaseElementsList& elements
        = ownerElements ? static_cast<IEmbeddedBaseElementsList&>(*ownerElements) : noElements;
    float chosenScale = 1.0f;
    if (const auto result = layoutText(size, elements, true, chosenScale)) {
        scale = chosenScale;
        updateFromResult(*result, elements, size);
    } else {
        clearLayout(size);
    }
    // Clears Invalid alone, so WrapToWidth survives for the next layout.
    flags &= ~static_cast<uint64_t>(Invalid);
    return owner;
}

template <class T>
void AbstractTextRenderer<T>::updateFromResult(
    const TextLayoutResult& result, IEmbeddedBaseElementsList& elements, glm::vec2 size)
{
    // Must come before the geometry, which grows these rectangles, and before the caret hint,
    // because it resets bounds.
    prepareLineInfos(result);
    lineCount = result.lines.size();
    owner->width = result.width;
    owner->height = result.height;
    placeEmbeddedElements(elements, result, owner->width, owner->height);
    Blob<TexturedColoredVertex> vertexBlob;
    Blob<uint16_t> indexBlob;
    buildGlyphGeometry(result, vertexBlob, indexBlob, owner->width, owner->height);
    owner->setGeometry(vertexBlob, indexBlob);
    // back() is valid here, since layoutText gives no result for a text without runs. The hint
    // replaces the empty bounds set by prepareLineInfos and reads the owner's size, so both must
    // be written by now.
    if (lineCount == 0) {
        calculateLineMetricsHint(text.runs.back().attribute, size);
    }
    pruneLineInfos();
}

template <class T>
void AbstractTextRenderer<T>::clearLayout(glm::vec2 size)
{
    if (layoutEngine) {
        const std::shared_ptr<Services> services = Services::instance();
        const auto provider = services->get<IFontProvider>();
        // Without runs there is no attribute to take the caret's height from, so the provider's
        // default font serves, or a null font when there is no provider.
        calculateLineMetricsHint(TextAttribute(services, provider ? provider->getDefaultFont() : nullptr), size);
    }
    // the rectangles of the previous text would describe glyphs that are no longer drawn
    lineInfos.clear();
    batches.clear();
    owner->clearGeometry();
    lineCount = 0;
    scale = 1.0f;
    owner->width = 0.0f;
    owner->height = 0.0f;
}

template <class T>
std::unique_ptr<TextLayoutResult> AbstractTextRenderer<T>::layoutText(
    glm::vec2 size, IEmbeddedBaseElementsList& elements, bool allowShrink, float& chosenScale)
{
    // A null result tells updateLayout to clear the owner, unlike an empty result, which still
    // goes through updateFromResult.
    if (!layoutEngine || text.runs.empty()) {
        return nullptr;
    }
    // the engine may run several times; it reads a copy the owner cannot change meanwhile
    const FormattedText copy = text;
    return layoutToFit(copy, size, elements, allowShrink, chosenScale);
}

template <class T>
std::unique_ptr<TextLayoutResult> AbstractTextRenderer<T>::measureAt(
    IPreparedTextLayout& prepared, glm::vec2 size, float layoutScale) const
{
    auto result = prepared.measure(lineWidth(size), size.y, layoutScale);
    // an engine breaking its promise of a result lays out nothing rather than crashing the draw
    return result ? std::move(result) : std::make_unique<TextLayoutResult>();
}

template <class T>
std::unique_ptr<TextLayoutResult> AbstractTextRenderer<T>::completeAt(IPreparedTextLayout& prepared,
    std::unique_ptr<TextLayoutResult> measured, glm::vec2 size, float layoutScale) const
{
    auto result = prepared.complete(std::move(measured), lineWidth(size), size.y, layoutScale);
    return result ? std::move(result) : std::make_unique<TextLayoutResult>();
}

template <class T>
float AbstractTextRenderer<T>::lineWidth(glm::vec2 size) const
{
    return (flags & WrapToWidth) != 0 ? size.x : Unlimited;
}

template <class T>
std::unique_ptr<TextLayoutResult> AbstractTextRenderer<T>::layoutToFit(const FormattedText& formatted,
    glm::vec2 size, IEmbeddedBaseElementsList& elements, bool allowShrink, float& chosenScale)
{
    // the text is prepared once; each try only measures it, and the chosen scale alone is laid out whole
    const auto prepared = layoutEngine->prepare(Services::instance(), formatted, elements);
    // A minScale of zero or less is raised to the smallest normal positive float, and maxScale to
    // at least that minimum, so the search range is never reversed and each scale tried is
    // positive.
    const float smallest = std::numeric_limits<float>::min();
    float lo = minScale < smallest ? smallest : minScale;
    float hi = maxScale < lo ? lo : maxScale;
    auto result = measureAt(*prepared, size, hi);
    if (result->fits(size) || !allowShrink) {
        chosenScale = hi;
        return completeAt(*prepared, std::move(result), size, hi);
    }
    // Until something fits, last stays at the largest scale; afterwards it equals lo. With a range
    // from 0.99 to 1.0 the first midpoint, 0.995, is already too close to last, so the loop ends
    // and the smallest scale is used.
    float last = hi;
    bool found = false;
    // Bisects between lo and hi. From 0.5 to 1.0 the first try is 0.75: if it fits, 0.875 follows,
    // otherwise 0.625. Once a scale has fitted, the search ends when the next midpoint is less
    // than 0.01 above it.
    for (int32_t counted = 0; counted < MaxShrinkIterations; ++counted) {
        const float mid = (hi + lo) * 0.5f;
        if (std::fabs(last - mid) < ScaleResolution) {
            break;
        }
        auto candidate = measureAt(*prepared, size, mid);
        if (!candidate->fits(size)) {
            hi = mid;
            continue;
        }
        const bool tight = candidate->fitsTightly(size);
        // Keeps the measurement together with its scale, because completeAt below must receive the
        // one taken at the chosen scale.
        result = std::move(candidate);
        lo = mid;
        last = mid;
        found = true;
        if (tight) {
            break;
        }
    }
    if (found) {
        chosenScale = last;
        return completeAt(*prepared, std::move(result), size, last);
    }
    // No try fitted, and result still holds the measurement at the largest scale, so the text is
    // measured again at the lower limit. It is laid out there even if it overflows.
    chosenScale = lo;
    return completeAt(*prepared, measureAt(*prepared, size, lo), size, lo);
}

template <class T>
float AbstractTextRenderer<T>::horizontalOffset(TextAlignment alignment, float w, float lineWidth, bool rtl)
{
    // For a box of 200 and a line of 150, Center gives 25 and Right gives 50, or 0 in
    // right-to-left text. A line wider than the box gets a negative offset when centred.
    switch (alignment) {
    case TextAlignment::Center:
        return (w - lineWidth) * 0.5f;
    case TextAlignment::Right:
        return rtl ? 0.0f : w - lineWidth;
    case TextAlignment::Left:
        return rtl ? w - lineWidth : 0.0f;
    }
    return 0.0f;
}

template <class T>
float AbstractTextRenderer<T>::verticalOffset(float h, float textHeight) const
{
    // Values other than 1 and 2 align to the top. The offset is 0 when h equals the text height.
    switch (verticalAlignment) {
    case 2:
        return h - textHeight;
    case 1:
        return (h - textHeight) * 0.5f;
    default:
        return 0.0f;
    }
}

template <class T>
void AbstractTextRenderer<T>::calculateLineMetricsHint(const TextAttribute& attribute, glm::vec2 size)
{
    if (!layoutEngine) {
        return;
    }
    // Lays out a single bar to learn the line height and direction. The scale found goes to a
    // local, so the member scale stays untouched.
    FormattedText caret(attribute);
    caret.append(U'|');
    EmptyEmbeddedBaseElementsList noElements;
    float ignoredScale = 1.0f;
    const auto result = layoutToFit(caret, size, noElements, true, ignoredScale);
    const float v = verticalOffset(owner->height, result->height);
    rightToLeft = result->rightToLeft;
    if (result->lines.empty()) {
        bounds = { 0.0f, v, 0.0f, v };
        return;
    }
    const TextLayoutLine& line = result->lines.front();
    const float x = horizontalOffset(line.alignment, owner->width, line.width, rightToLeft);
    // Both x values are equal, giving zero width. With an owner height of 0, centred alignment and
    // a text and line height of 20, the caret runs from -10 to 10.
    bounds = { x, v, x, v + line.height };
}

template <class T>
void AbstractTextRenderer<T>::prepareLineInfos(const TextLayoutResult& result)
{
    // Makes one slot for each line and glyph, visible or not, so that positions match the result
    // until pruneLineInfos runs.
    lineInfos.assign(result.lines.size(), TextLineInfo {});
    for (size_t i = 0; i < result.lines.size(); ++i) {
        lineInfos[i].glyphRects.assign(result.lines[i].glyphs.size(), TextGlyphRect {});
    }
    bounds = emptyTextRect();
    rightToLeft = result.rightToLeft;
}

template <class T>
void AbstractTextRenderer<T>::placeEmbeddedElements(
    IEmbeddedBaseElementsList& elements, const TextLayoutResult& result, float w, float h)
{
    const uint64_t count = elements.getCount();
    float y = verticalOffset(h, result.height);
    for (const TextLayoutLine& line : result.lines) {
        const float x = horizontalOffset(line.alignment, w, line.width, result.rightToLeft);
        for (const PositionedGlyph& glyph : line.glyphs) {
            // Checking against the count keeps ordinary glyphs and out-of-range ids away from
            // setPlacement.
            if (isElementGlyph(glyph.glyph, count)) {
                const glm::vec2 position { x + glyph.attribute.offset.x, y + glyph.attribute.offset.y };
                elements.setPlacement(elementIndexOfGlyph(glyph.glyph), position, glyph.attribute.scale);
            }
        }
        // Advances for lines without elements too: with height 20 and gap 4, the second line
        // starts 24 below the first.
        y += line.height + line.gap;
    }
}

template <class T>
void AbstractTextRenderer<T>::pruneLineInfos()
{
    // From here on, positions in lineInfos may no longer match the result's lines, while lineCount
    // still counts them all.
    std::erase_if(lineInfos, [](const TextLineInfo& info) { return !isValidTextRect(info.rect); });
    for (TextLineInfo& info : lineInfos) {
        std::erase_if(info.glyphRects, [](const TextGlyphRect& glyph) { return !isValidTextRect(glyph.rect); });
    }
}

// The member definitions are not in the header, so another owner type needs its own instantiation.
// buildGlyphGeometry is not defined at this point, so this line does not emit it.
template class AbstractTextRenderer<NX::TextElement>;

} // namespace NX3
