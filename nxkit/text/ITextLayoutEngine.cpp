/*
 * Supplies the default `prepare` for layout engines: an object that remembers the engine and its
 * inputs, runs a full layout on every measure and therefore has nothing left to do on completion.
 */
#include "nxkit/text/ITextLayoutEngine.h"

#include "nxkit/text/TextLayoutResult.h"

namespace NX3 {

namespace {

/// Lays the whole text out for every measure: for engines that have no cheaper way.
class RepeatedLayout : public IPreparedTextLayout {
public:
    RepeatedLayout(const ITextLayoutEngine& engine, std::shared_ptr<Services> services, const FormattedText& text,
        IEmbeddedBaseElementsList& elements)
        : engine(engine)
        , services(std::move(services))
        , text(text)
        , elements(elements)
    {
    }

    std::unique_ptr<TextLayoutResult> measure(float maxWidth, float maxHeight, float scale) override
    {
        return engine.layout(services, text, elements, maxWidth, maxHeight, scale);
    }

    std::unique_ptr<TextLayoutResult> complete(std::unique_ptr<TextLayoutResult> measured, float, float, float) override
    {
        // Ownership passes straight through; the scale is not checked against the one measured.
        return measured;
    }

private:
    // The engine is borrowed like the text and the elements, so it too must outlive this object;
    // only the services are kept alive by it.
    const ITextLayoutEngine& engine;
    std::shared_ptr<Services> services;
    const FormattedText& text;
    IEmbeddedBaseElementsList& elements;
};

} // namespace

std::unique_ptr<IPreparedTextLayout> ITextLayoutEngine::prepare(
    std::shared_ptr<Services> services, const FormattedText& text, IEmbeddedBaseElementsList& elements) const
{
    return std::make_unique<RepeatedLayout>(*this, std::move(services), text, elements);
}

} // namespace NX3
