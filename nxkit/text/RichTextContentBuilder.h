#pragma once

#include "nxkit/text/TextMarkupParser.h"

/// What the label builder fills a `RichText` with: the markup parser, made for one label from
/// the service locator and the label's two fonts, given its alignment and colour.
using RichTextContentBuilder = NX3::TextMarkupParser;
