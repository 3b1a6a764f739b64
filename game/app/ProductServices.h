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

/// The product's registration, right after the framework's: the ad logic, the developer
/// menu and its first pages, the delayed analytics, the feature modules and the time counter.
void initializeProjectServices(const std::shared_ptr<NX3::Services>& services);

/// The names of the registration steps run so far in this process, in order; each is also logged.
std::vector<std::string>& registrationTrail();

} // namespace mok2
