/*
 * Gives a test a root view, a fake platform store and a parsed catalogue, and lets it step frames
 * by hand. SetUp loads the textures and fonts, then points the hooks of WidgetHooks, Host and
 * StoreF2pController at this fixture's objects; TearDown clears those hooks before the base
 * fixture goes down. A test usually calls open, then run and drawView; it can call useStore again
 * beforehand to change what is already purchased or how a purchase ends. The hooks live outside
 * the fixture, so one left set would reach the next test with a dangling pointer to this one.
 */
#pragma once

// The store's screens over the generated sample bundle on the 640 × 960 headless screen: the store's art, the
// bundle's signed catalogue, a fake platform store the test answers, a root view to open the store on, frames run
// and pixels probed.

#include "game/economy/InAppHelper.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/PurchaseHelper.h"
#include "game/store/StoreF2pDefaultDataProvider.h"
#include "game/store/StoreF2pXmlParser.h"
#include "game/store/StoreHelper.h"
#include "game/store/screen/StoreF2pController.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/TimerElement.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/host/FakeStore.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/level/hud/HudFixture.h"

#include <fstream>
#include <iterator>
#include <string>

class StoreScreensTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        for (int64_t resource : {IMG_STORE_F2P_RIBBONS, IMG_THANKS, IMG_MAP_COMMON, IMG_NUMBERS, IMG_PROCESSING,
                                 IMG_VIEW_TRANSITION_APERTURE, FL_STORE_F2P, FL_THANKS, FL_NUMBERS_F2P,
                                 FL_VIEW_TRANSITION_APERTURE})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        view = View::create();
        // This reference keeps the view alive through the pool drains in run; TearDown gives it
        // back.
        view->retain();
        view->setSize(kScreenWidth, kScreenHeight);
        WidgetHooks::rootView = [this] { return view; };
        useStore("[]", "{}");
        // The file is read and parsed when the hook is called, not here, and each call replaces
        // the document the fixture holds.
        StoreF2pController::catalogue = [this] { return providerOf(sampleCatalogue()); };
    }

    /// The bundle's catalogue as the source tree holds it, before it is signed.
    static std::string sampleCatalogue()
    {
        // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty
        // string here, not an error.
        std::ifstream file(std::string(NX_SOURCE_DIR) + "/assets/store.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    void TearDown() override
    {
        // The screens go first, while the root view hook and the helpers they may use still exist.
        // The drain further down then frees pooled objects before the helper and the store backend
        // are taken away.
        view->removeAllChildren();
        WidgetHooks::rootView = nullptr;
        view->release();
        ZAutoreleasePool::drain();
        while (Mok2ProcessingSupervisor::instance().isShown())
            Mok2ProcessingSupervisor::instance().hide();
        // The helper goes before its backend is cleared, the reverse of the order in useStore.
        InAppHelper::destroyInstance();
        NX3::Host::setStoreBackend(nullptr);
        TimerElement::clock = nullptr;
        StoreF2pController::catalogue = nullptr;
        // Still null when the test never asked for a provider.
        if (document)
            document->release();
        HudTest::TearDown();
    }

    /// A fake platform store selling every coins pack and the royal bundle; outcomes per short item name.
    void useStore(const std::string& purchased, const std::string& outcomes)
    {
        // Both arguments are pasted into the JSON as they are, so purchased must be a JSON array
        // and outcomes a JSON object, like the "[]" and "{}" of SetUp.
        std::string products;
        for (const char* item : {"coins1", "coins2", "coins3", "coins4", "coins5", "coins6", "royalbundle"})
            products += std::string(products.empty() ? "" : ",") + R"({"id": ")" + id(item) + R"(", "price": 1.99,
                "locale": "en_US", "currency": "USD", "symbol": "$", "consumable": true})";
        store = std::make_shared<FakeStore>(R"({"products": [)" + products + R"(], "purchased": )" + purchased +
                                            R"(, "outcomes": )" + outcomes + "}");
        NX3::Host::setStoreBackend(store);
        // The helper is made again only after the new backend is set, so the instance a test meets
        // has started with this store and not with the previous one.
        InAppHelper::destroyInstance();
        InAppHelper::instance();
    }

    static std::string id(const char* item) { return PurchaseHelper::makeItemId(item)->getUtf8String(); }

    StoreF2pController* open(int32_t category, int32_t subCategory = StoreHelper::None,
                             int32_t tutorial = StoreHelper::TutorialNone)
    {
        // This local is the controller and hides the fixture's FakeStore member of the same name.
        StoreF2pController* store =
            StoreHelper::showStore(view, kStoreChild, "test", category, subCategory, tutorial);
        run(1.0f);
        return store;
    }

    /// Frames of 1/60 s on the root view.
    void run(float seconds)
    {
        // The small margin absorbs the rounding of the summed floats. For 1.0 the last frame
        // starts at about 0.983; the next sum, about 1.0, is not below 0.9999, so 60 frames run
        // and not 61.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f) {
            view->update(1.0f / 60.0f);
            ZAutoreleasePool::drain();
        }
    }

    void drawView()
    {
        // Colour and stencil are cleared and the transforms reset, so a probed pixel comes from
        // this draw alone.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        view->draw();
    }

    /// A provider over a catalogue the test writes.
    std::shared_ptr<StoreF2pDefaultDataProvider> providerOf(const std::string& xml)
    {
        auto parser = std::make_shared<StoreF2pXmlParser>();
        // The fixture owns one document at a time: an earlier one is released here, the last one
        // in TearDown.
        if (document)
            document->release();
        document = new XMLDocument();
        document->init();
        // An EXPECT, since gtest's ASSERT macros only work in functions that return void.
        EXPECT_TRUE(document->parseData(
            ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size()))));
        parser->read(document->root);
        return std::make_shared<StoreF2pDefaultDataProvider>(parser);
    }

    static int32_t amount(const char* item) { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)); }
    static bool busy() { return Mok2ProcessingSupervisor::instance().isShown(); }

    static constexpr int32_t kStoreChild = 4;
    View* view = nullptr;
    std::shared_ptr<FakeStore> store;
    XMLDocument* document = nullptr;
};
