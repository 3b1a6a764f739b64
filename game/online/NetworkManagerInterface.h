#pragma once

class Player;

/// What the screens ask of a social network.
class NetworkManagerInterface {
public:
    virtual bool isLoggedIn() = 0;
    /// The logged-in player, or null.
    virtual Player* currentPlayer() = 0;
    virtual ~NetworkManagerInterface() = default;
};
