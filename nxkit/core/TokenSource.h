#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace NX3 {

class TokenSource;

namespace Internal {

    /// The source's one strong self-reference; tokens see it weakly, so they expire with the source.
    struct TokenSourceLink {
        TokenSource* source = nullptr;
    };

} // namespace Internal

/// A hold on a `TokenSource`: counted by the source while held. Move-only.
class Token {
public:
    Token() = default;
    Token(Token&& other) noexcept;
    /// Releases what this token held, then takes over `other`.
    Token& operator=(Token&& other) noexcept;
    Token(const Token&) = delete;
    Token& operator=(const Token&) = delete;
    ~Token();

    /// Stops holding; the source (when it still exists) counts one less. Does nothing twice.
    void release();

private:
    friend class TokenSource;
    explicit Token(std::weak_ptr<Internal::TokenSourceLink> link);

    bool held = false;
    std::weak_ptr<Internal::TokenSourceLink> link;
};

/// Counts held tokens and tells a listener each new count. Main thread only.
class TokenSource {
public:
    TokenSource();
    TokenSource(const TokenSource&) = delete;
    TokenSource& operator=(const TokenSource&) = delete;
    /// Drops the listener, then the link, so every token of this source expires.
    ~TokenSource();

    /// Replaces the listener told every new count.
    void setListener(std::function<void(int64_t)> listener);
    /// A held token; the count goes up by one.
    Token acquire();
    /// True while any token is held.
    bool isActive() const { return count != 0; }

private:
    friend class Token;
    void changeCount(int64_t delta);

    int64_t count = 0;
    std::shared_ptr<Internal::TokenSourceLink> link;
    std::function<void(int64_t)> listener;
};

} // namespace NX3
