/*
 * Stores platform objects and the view scale for later readers; setters take objects by value and
 * move them in, sparing a second copy.
 */
#include "nxkit/core/IosStuff.h"

#include <utility>

namespace NX3 {

void IosStuff::setRootViewController(PlatformObject controller) { rootViewController = std::move(controller); }

PlatformObject IosStuff::getObject() const { return rootViewController; }

void IosStuff::setLaunchOptions(PlatformObject options) { launchOptions = std::move(options); }

void IosStuff::setContentScale(float scale) { contentScale = scale; }

float IosStuff::getContentScale() const { return contentScale; }

} // namespace NX3
