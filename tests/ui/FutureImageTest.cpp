/*
 * Polls an image element whose texture comes from a std::future and checks what update() does with
 * the result. One test keeps the texture back, then delivers it, and follows it to a centred child
 * and a single onLoaded call. The other covers a result without a texture and a deferred future.
 */
#include "nxkit/ui/FutureImage.h"

#include "DrawLogTexture.h"
#include "UiTestSupport.h"
#include "nxkit/ui/Image.h"

#include <future>

namespace {

using FutureImageTest = UiTest;

FutureImage* sizedFutureImage(FutureImage::TextureFuture future)
{
    auto* element = new FutureImage();
    element->initWithFuture(std::move(future));
    element->autorelease();
    element->setSize(200, 100);
    return element;
}

TEST_F(FutureImageTest, ShowsTheTextureStretchedOnceItArrives)
{
    std::promise<utility::shared<Texture2D>> promise;
    FutureImage* element = sizedFutureImage(promise.get_future());
    int loaded = 0;
    element->onLoaded = [&] { ++loaded; };
    element->update(0.1f);
    EXPECT_EQ(element->childrenCount(), 0) << "not ready yet";

    DrawLogTexture* texture = DrawLogTexture::make(-1, 100, 100);
    promise.set_value(utility::shared<Texture2D>(texture));
    texture->release();
    element->update(0.1f);
    ASSERT_EQ(element->childrenCount(), 1);
    auto* image = static_cast<Image*>(element->getChild(0));
    EXPECT_EQ(image->texture, texture);
    EXPECT_EQ(image->anchor, BaseElement::CENTER);
    EXPECT_EQ(image->parentAnchor, BaseElement::CENTER);
    // The scales are element size over texture size: 200 / 100 = 2 across and 100 / 100 = 1 down.
    EXPECT_FLOAT_EQ(image->scaleX, 2.0f);
    EXPECT_FLOAT_EQ(image->scaleY, 1.0f);
    EXPECT_FLOAT_EQ(image->width, 200.0f);
    EXPECT_FLOAT_EQ(image->x, 100.0f);
    EXPECT_FLOAT_EQ(image->y, 0.0f);
    EXPECT_EQ(loaded, 1);

    // A further update must neither add a second child nor call onLoaded again.
    element->update(0.1f);
    EXPECT_EQ(element->childrenCount(), 1);
    EXPECT_EQ(loaded, 1);
}

TEST_F(FutureImageTest, EmptyOrDeferredFuturesShowNothing)
{
    std::promise<utility::shared<Texture2D>> promise;
    FutureImage* empty = sizedFutureImage(promise.get_future());
    promise.set_value(utility::shared<Texture2D>());
    empty->update(0.1f);
    // The first update uses up the future, so this one has to cope with one that is no longer
    // valid.
    empty->update(0.1f);
    EXPECT_EQ(empty->childrenCount(), 0);
    EXPECT_FALSE(empty->future.valid()) << "consumed";

    FutureImage* deferred =
        sizedFutureImage(std::async(std::launch::deferred, [] { return utility::shared<Texture2D>(); }));
    // A deferred function runs only on get() or wait(), and a timed wait never reports it as
    // ready, so polling must leave the future untouched.
    deferred->update(0.1f);
    EXPECT_TRUE(deferred->future.valid()) << "never run by polling";
    EXPECT_STREQ(deferred->className(), "FutureImage");
}

} // namespace
