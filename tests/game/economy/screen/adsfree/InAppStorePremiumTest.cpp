#include "game/economy/screen/InAppStore.h"
#include "game/shell/FeatureSwitches.h"

#include <gtest/gtest.h>

// The edition alone does not make the store: without its art (no bundle here) the callers show nothing.
TEST(PremiumEdition, TheStoreNeedsItsArt)
{
    ASSERT_TRUE(isPremiumEdition());
    EXPECT_FALSE(InAppStore::hasStoreArt());
    EXPECT_EQ(InAppStore::create(0, 3, nullptr), nullptr);
}
