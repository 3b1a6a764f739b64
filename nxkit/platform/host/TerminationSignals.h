#pragma once

namespace NX3::Host {

/// SIGTERM and SIGINT from now on ask for the end (`NX3::requestTermination`) instead of killing the process at once;
/// a second one while the first is still pending kills it, for a program stuck where nothing reads the request.
/// The program installs them; a test binary leaves both at their default, so it dies on them.
void installTerminationSignalHandlers();

} // namespace NX3::Host
