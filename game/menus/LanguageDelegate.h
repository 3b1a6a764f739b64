#pragma once

class ZString;

/// Told after the player chose a language.
class LanguageDelegate {
public:
    virtual ~LanguageDelegate() = default;
    virtual void onLanguageChanged(ZString* language) = 0;
};
