#pragma once

#include "game/online/ServerConfigManagerDelegate.h"
#include "nxkit/core/ZObject.h"

/// A section that holds nothing: registered so its place in the order stays.
class PredefinedActionsConfig : public ZObject, public ServerConfigManagerDelegate {
public:
    static PredefinedActionsConfig* instance();
    const char* className() const override { return "PredefinedActionsConfig"; }
    void parse(XMLNode*) override {}
};
