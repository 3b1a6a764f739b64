#pragma once

#include <string>

class Image;

/// The running campaign pack's picture of the name, anchored at the centre; null when it does not load.
Image* createSponsorPicture(const std::string& name);
