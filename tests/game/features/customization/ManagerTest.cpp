/*
 * Checks which customization dresses the parts of the hat and which pictures it supplies. The
 * Manager picks one winner for a part from the content preferences, hat ownership and the
 * sponsorship, and createHatPart() on the Manager then asks that winner for a picture. The game's
 * free createHatPart() reaches the Manager only through the customizedHatPart hook, which a test
 * must install first. Hook, preferences and sponsorship live outside the Manager.
 */
#include "game/banners/SponsorshipManager.h"
#include "game/shell/PurchaseHelper.h"
#include "game/effects/HatParts.h"
#include "game/features/customization/Manager.h"
#include "game/shell/PreferenceValues.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/ui/Image.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mok2::customization {
namespace {

class ManagerTest : public ShellPreferencesTest {
protected:
    void TearDown() override
    {
        // The hook installed by a test captures the fixture, so it must be cleared before the
        // fixture is destroyed, or a later call would reach a dead object.
        customizedHatPart = nullptr;
        SponsorshipManager::instance()->setSponsorship(std::nullopt);
        ShellPreferencesTest::TearDown();
    }

    static void setContent(bool easter, bool backToSchool)
    {
        writePrefsBool(key("PREFS_EASTER_CONTENT"), easter);
        writePrefsBool(key("PREFS_BACK_TO_SCHOOL_CONTENT"), backToSchool);
    }

    /// For each part 0 to 8: 'B' back to school, 'E' Easter, 'S' sponsorship, '-' none; then the parts with a picture.
    std::string winners() const
    {
        std::string text;
        for (int32_t part = 0; part < kHatParts; ++part) {
            // The winner's class is found by dynamic_cast. One that is neither back to school nor
            // Easter is written as 'S'.
            const ICustomization* winner = manager.getCustomizationFor(part);
            text += !winner                                                    ? '-'
                : dynamic_cast<const BackToSchoolCustomization*>(winner) ? 'B'
                : dynamic_cast<const EasterCustomization*>(winner)       ? 'E'
                                                                          : 'S';
        }
        return text;
    }
    // A part may have a winner and still yield null here, so this list can be shorter than the one
    // from winners().
    std::vector<int32_t> picturedParts() const
    {
        std::vector<int32_t> parts;
        for (int32_t part = 0; part < kHatParts; ++part) {
            if (manager.createHatPart(part))
                parts.push_back(part);
        }
        return parts;
    }

    // Built once for each test, before the content is set, so it has to follow the preferences as
    // they change between cases.
    Manager manager;
};

TEST_F(ManagerTest, TheFirstEnabledCustomizationWinsEveryPartAndSuppliesOnlyItsOwnPictures)
{
    struct Case {
        const char* name;
        bool easter;
        bool backToSchool;
        const char* ownedHat;
        bool sponsorWithoutHatImages;
        std::string winners;
        std::vector<int32_t> pictured;
    };
    // The winner holds all nine parts, and a part it has no picture for stays bare rather than
    // passing to the next customization. With both events on, parts 0, 1 and 5 are empty although
    // Easter could fill them. Owning the hat leaves Easter as the winner but takes away its
    // pictures.
    const Case cases[] = {
        {"no content", false, false, nullptr, false, "---------", {}},
        {"Easter", true, false, nullptr, false, "EEEEEEEEE", {0, 1, 5}},
        {"back to school", false, true, nullptr, false, "BBBBBBBBB", {2, 3, 6, 7, 8}},
        {"both: back to school comes first, no Easter picture", true, true, nullptr, false, "BBBBBBBBB",
         {2, 3, 6, 7, 8}},
        {"Easter while the player owns its hat", true, false, "hat7", false, "EEEEEEEEE", {}},
        {"a sponsorship without hat images leaves the parts to the events", true, false, nullptr, true, "EEEEEEEEE",
         {0, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setContent(c.easter, c.backToSchool);
        // NotOwned is written explicitly, so that ownership set by one case does not carry over to
        // the next.
        PurchaseHelper::setState(PurchaseHelper::makeItemId("hat7"), c.ownedHat ? PurchaseHelper::Owned
                                                                                : PurchaseHelper::NotOwned, false);
        // The campaign has an id but no hat images, so it must not win any part.
        SponsorshipDef campaign;
        campaign.id = 7;
        SponsorshipManager::instance()->setSponsorship(c.sponsorWithoutHatImages ? std::optional(campaign)
                                                                                 : std::nullopt);
        EXPECT_EQ(winners(), c.winners);
        EXPECT_EQ(picturedParts(), c.pictured);
    }
}

// The default hat ("hat1") takes its parts from the customizations alone; other hats keep their own pictures.
TEST_F(ManagerTest, TheDefaultHatIsDressedByTheCustomizationsAlone)
{
    EXPECT_EQ(createHatPart(IMG_GUBBO_hat_front_kefia.value, HAT_BACK), nullptr) << "no hook: no picture";
    // From here on the default hat asks this fixture's manager for its parts.
    customizedHatPart = [this](int32_t part) { return manager.createHatPart(part); };
    setContent(false, false);
    for (int32_t part = 0; part < kHatParts; ++part)
        EXPECT_EQ(createHatPart(IMG_GUBBO_hat_front_kefia.value, part), nullptr) << "no content: part " << part;

    setContent(false, true);
    const BaseElement* back = createHatPart(IMG_GUBBO_hat_front_kefia.value, HAT_BACK);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->y, -44.0f) << "placed where the hats' backs sit";
    const BaseElement* resultBack = createHatPart(IMG_GUBBO_hat_front_kefia.value, HAT_RESULT_BACK);
    ASSERT_NE(resultBack, nullptr);
    EXPECT_FLOAT_EQ(resultBack->y, 0.0f) << "the result screens centre theirs on the holder";
    EXPECT_NE(createHatPart(IMG_GUBBO_hat_front_kefia.value, 8), nullptr) << "the store icon";
    // Back to school has no front picture, and the default hat does not fall back on art of its
    // own.
    EXPECT_EQ(createHatPart(IMG_GUBBO_hat_front_kefia.value, HAT_FRONT), nullptr);

    // The front exists for this hat although the active content supplies none, so the picture
    // comes from the hat itself.
    EXPECT_NE(createHatPart(IMG_GUBBO_hat_front_lamb.value, HAT_FRONT), nullptr) << "another hat keeps its art";
    EXPECT_NE(createHatPart(IMG_GUBBO_hat_front_lamb.value, HAT_BACK), nullptr);
}

} // namespace
} // namespace mok2::customization
