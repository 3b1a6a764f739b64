#pragma once

#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZObject.h"

class ZString;

/// The texts of one locale, by string position; positions never stored hold null.
class LocaleSet : public ZObject {
public:
    LocaleSet* init() override;
    void dealloc() override;
    const char* className() const override { return "LocaleSet"; }

    /// Owned.
    ZArray<ZString>* strings = nullptr;
    /// Its texts have been read from the file (a locale's are read when first looked up).
    bool filled = false;
};
