#include "game/features/personaloffer/Content.h"

#include "game/features/personaloffer/Product.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/ButtonFactory.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "nxkit/text/TextLabelBuilder.h"
#include "nxkit/ui/VBox.h"

namespace mok2::personaloffer {

namespace {

constexpr float kWidth = 480.0f;
constexpr int32_t kBuyButton = 1;

} // namespace

Content* Content::initWith(std::shared_ptr<Product> newProduct)
{
    init();
    product = std::move(newProduct);
    VBox* box = VBox::alloc();
    box->initWithAlign(HCENTER, 30.0f, kWidth);
    TextLabelBuilder title(product->getTitle());
    title.setMaxSize(Vector{kWidth, 0.0f});
    box->addChild(title.build());
    box->addChild(createCaptionButton(ZString::createWithUtf8("Buy"), kBuyButton, this));
    box->setAnchorAndParentAnchor(CENTER);
    setSize(kWidth, box->height);
    addChild(box);
    return this;
}

void Content::onButtonPressed(int32_t)
{
    if (buy)
        buy();
}

} // namespace mok2::personaloffer
