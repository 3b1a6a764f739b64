#pragma once

namespace NX3::Host {

/// Asks the frame loop to end after the current frame, through its normal quit path (the application is told it
/// terminates and writes its preferences). Main thread.
void requestQuit();
/// Whether a quit was asked for; reading it clears it.
bool takeQuitRequest();

} // namespace NX3::Host
