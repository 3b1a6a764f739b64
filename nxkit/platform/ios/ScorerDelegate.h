#pragma once

/// Hears how signing in to Game Center went; the client calls only
/// onAuthenticationFinished.
class ScorerDelegate {
public:
    virtual ~ScorerDelegate() = default;
    virtual void onSignedIn() = 0;
    virtual void onSignedOut() = 0;
    virtual void onAuthenticationFinished(bool success) = 0;
    /// A flag of the service changed; no sender on this platform.
    virtual void scorerFlagChanged(bool flag) { (void)flag; }
};
