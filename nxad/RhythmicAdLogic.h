#pragma once

#include "nxad/AdLogicSettings.h"
#include "nxad/IAdLogic.h"

#include <memory>

namespace nxad {

/// Counts the game events that pass the global gate and offers each counted event to
/// the actions in a fixed order, each behind its rhythm check.
class RhythmicAdLogic : public MokAdLogic {
public:
    RhythmicAdLogic(std::shared_ptr<ICommonAdLogicSettings> commonSettings,
        std::shared_ptr<IRhythmicAdLogicSettings> rhythmicSettings);

    AdAction handle(AdEvent event) override;

private:
    AdAction chooseAction(AdEvent event);
    HandleResult tryAction(AdAction action, int32_t count);
    bool staticCheck(int32_t count);
    bool videoCheck(int32_t count);
    bool crossPromoCheck(int32_t count);

    std::shared_ptr<ICommonAdLogicSettings> commonSettings;
    std::shared_ptr<IRhythmicAdLogicSettings> rhythmicSettings;
};

} // namespace nxad
