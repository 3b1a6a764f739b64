#pragma once

#include <string>

namespace NX3::Host {

/// The PEM file of trusted authorities that the framework's HTTPS clients (`Loader`
/// and the default `IosNetworkManager`) check servers against; empty, the default,
/// means the system store. Verification stays on either way. Any thread; requests
/// started afterwards use the new file.
void setTrustedAuthorityFile(const std::string& path);
std::string trustedAuthorityFile();

} // namespace NX3::Host
