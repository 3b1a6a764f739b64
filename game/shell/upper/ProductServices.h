#pragma once

#include <memory>
#include <string>
#include <vector>

namespace NX3 {
class Services;
}

namespace NX2 {

/// The framework's registration at launch, in its fixed order; it ends with
/// the simple layout engine, an empty font-reader list and the first-generation
/// font texture manager.
void initFrameworkServices(const std::shared_ptr<NX3::Services>& services);

} // namespace NX2

namespace mok2 {

/// The product's registration, right after the framework's.
void initializeProjectServices(const std::shared_ptr<NX3::Services>& services);

/// The names of the registration steps run so far in this process, in order (for the start-up log and tests).
std::vector<std::string>& registrationTrail();

} // namespace mok2
