#pragma once

#include "nxkit/core/FileSystemLocation.h"
#include "nxkit/core/ITask.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/playcanvas/IPlayable.h"
#include "nxkit/playcanvas/PlayableServer.h"

#include <memory>

namespace NX3::PlayCanvas {

class AbstractPlaycanvasManager;

/// The platform-independent half of a playable: its server on a worker
/// thread, its states, the loading time-out and the page hooks. The
/// platform half shows the page and passes the page's messages on.
class AbstractPlayable : public IPlayable {
public:
    static constexpr float kLoadingTimeout = 20.0f;

    /// Binds and listens at once; a port that cannot be bound leaves the playable Invalidated.
    AbstractPlayable(AbstractPlaycanvasManager& manager, uint16_t port, FileSystemLocation location, std::string directory);
    /// Stops the server, waits for its thread and gives the port back.
    ~AbstractPlayable() override;

    State getState() override { return m_state; }
    void requestLocalization(const std::string& text) override;
    void presentToUser() override;
    void setOnDismiss(std::function<void()> callback) override { m_onDismiss = std::move(callback); }
    void setOnClickThrough(std::function<void()> callback) override { m_onClickThrough = std::move(callback); }

    /// A message the page posted: "readyToShow", "dismiss" or "clickThrough"; others are ignored.
    void handlePageMessage(const std::string& name);
    void fireOnDismiss();
    void fireOnClickThrough();

    /// The address of the page, on the port the server really listens on.
    std::string pageAddress() const;

protected:
    AbstractPlaycanvasManager& manager() { return m_manager; }

private:
    void startServer();
    void setupInvalidationTimer();
    void queueCallback(const std::function<void()>& callback);

    AbstractPlaycanvasManager& m_manager;
    uint16_t m_port = 0;
    State m_state = State::Loading;
    std::unique_ptr<PlayableServer> m_server;
    std::string m_directory;
    FileSystemLocation m_location;
    float m_remainingLoadingTime = kLoadingTimeout;
    Subscription m_loadingTimeout;
    std::shared_ptr<ITask> m_serverTask;
    std::function<void()> m_onDismiss;
    std::function<void()> m_onClickThrough;
};

} // namespace NX3::PlayCanvas
