#pragma once

#include <functional>
#include <string>

/// The query of the progress server's requests: the installation's identity
/// and, for registrations and reports, its locale and purchases. Main thread.
namespace ProgressQuery {

/// The version the shell installs; empty until then.
inline std::function<std::string()> applicationVersion;

/// The registration and report query on the address: "secure_id" first when stored.
std::string registrationUrl(const std::string& address);
/// The friends query on the address.
std::string friendsUrl(const std::string& address);
/// 1 when any booster or coins were ever bought.
int32_t haveBought();

} // namespace ProgressQuery
