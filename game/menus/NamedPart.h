#pragma once

class BaseElement;

/// The parent's child of that name; the parent itself when it has none, so what goes there still shows.
BaseElement* namedPartOr(BaseElement* parent, const char* name);
