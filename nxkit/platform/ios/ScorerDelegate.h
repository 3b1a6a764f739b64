#pragma once

/// Hears how signing in to Game Center went; the client calls only
/// scorerAuthenticated.
class ScorerDelegate {
public:
    virtual ~ScorerDelegate() = default;
    virtual void scorerSignedIn() = 0;
    virtual void scorerSignedOut() = 0;
    virtual void scorerAuthenticated(bool success) = 0;
    /// A flag of the service changed; no sender on this platform.
    virtual void scorerFlagChanged(bool flag) { (void)flag; }
};
