#pragma once

/// The product's label defaults for every `TextLabelBuilder`: the big font for titles (`clearOption`), the small
/// font for running text (`setOption`, and the builder's own mode), dark brown ink.
void installLabelDefaults();
