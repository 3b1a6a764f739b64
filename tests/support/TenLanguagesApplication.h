#pragma once

#include "nxkit/app/Application.h"

#include <string>
#include <vector>

/// An application of the game's ten languages, so that a strings file keeps every one.
class TenLanguagesApplication : public NX::Application {
public:
    std::vector<std::string> getSupportedLanguages() override
    {
        return {"en", "de", "fr", "es", "nl", "ja", "it", "br", "tr", "ru"};
    }
};
