#pragma once

#include "LevelPlay.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "tests/core/StoreTestFolder.h"

#include <memory>

// Levels played over fresh preferences on disk, where the current pack and level live.
class StoredLevelPlayTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        NX3::PropertyStore::setStandard(
            std::make_shared<NX3::PropertyStore>((freshTestFolder() / "userdefaults.nxps").string()));
        prefs = (new Mok2Preferences())->init();
    }

    void TearDown() override
    {
        prefs->release();
        NX3::PropertyStore::setStandard(nullptr);
        LevelPlayTest::TearDown();
    }

    Mok2Preferences* prefs = nullptr;
};
