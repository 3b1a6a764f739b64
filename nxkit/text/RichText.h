#pragma once

#include "nxkit/text/TextElement.h"

/// The text element of markup labels, filled by the label builder; its own class name lets
/// code walking the tree tell label texts apart.
class RichText : public NX::TextElement {
public:
    /// Zero-filled, constructed, count 1, not initialised.
    static RichText* alloc();

    /// Attaches the shared simple engine; the text stays empty and `Invalid`.
    RichText* init() override;
    const char* className() const override { return "RichText"; }
};
