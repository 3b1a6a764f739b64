/*
 * Takes a playable page from loading to its end: a server on a worker thread answers the page, the
 * page's messages move the state, and the owner's callbacks are queued once it finishes. Loading
 * turns into Ready on the page's message, or into Invalidated when the server cannot start or time
 * runs out. The constructor starts the server before the timer, which is only set up while the
 * state is still Loading.
 */
#include "nxkit/playcanvas/AbstractPlayable.h"

#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/JsonValue.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/playcanvas/AbstractPlaycanvasManager.h"

namespace NX3::PlayCanvas {

namespace {
    const char kTag[] = "Playcanvas";
}

AbstractPlayable::AbstractPlayable(AbstractPlaycanvasManager& manager, uint16_t port, FileSystemLocation location, std::string directory)
    : m_manager(manager)
    , m_port(port)
    , m_directory(std::move(directory))
    , m_location(location)
{
    PlayableServerDef def;
    def.port = port;
    def.fileSystem = manager.getServices()->get<IFileSystem>();
    def.location = m_location;
    def.directory = m_directory;
    m_server = std::make_unique<PlayableServer>(def);
    startServer();
    log(LogLevel::Info, kTag, "Application instance created");
    setupInvalidationTimer();
}

AbstractPlayable::~AbstractPlayable()
{
    // The order matters: the server is told to stop first, so that the wait for its thread can
    // end, and the port returns to the pool only after that. There is no task when startServer
    // gave up early.
    m_server->stop();
    if (m_serverTask) {
        m_serverTask->wait();
    }
    log(LogLevel::Info, kTag, "Application instance destroyed");
    m_manager.releasePort(m_port);
}

void AbstractPlayable::startServer()
{
    const auto threads = m_manager.getServices()->get<IThreadManager>();
    if (!m_server->isListening() || !threads) {
        // nothing will ever answer the page, so it can never be shown
        m_state = State::Invalidated;
        return;
    }
    // The task holds a plain pointer to the server; it stays valid because the destructor waits
    // for the task before m_server is destroyed.
    PlayableServer* server = m_server.get();
    m_serverTask = threads->addTask(ThreadType::Worker, [server] {
        server->run();
        log(LogLevel::Info, kTag, "Server returned control");
    });
}

void AbstractPlayable::setupInvalidationTimer()
{
    const auto bus = m_manager.getServices()->get<EventBus>();
    if (!bus || m_state != State::Loading) {
        return;
    }
    m_loadingTimeout = bus->subscribeVoid<::Events::ApplicationUpdate>([this](const ::Events::ApplicationUpdate& update) {
        if (m_state != State::Loading) {
            m_loadingTimeout.unsubscribe();
            return;
        }
        // Time is taken off first and the result judged on the next update: with 20 seconds and a
        // dt of 0.5, forty updates reach 0 and the forty-first invalidates.
        if (m_remainingLoadingTime > 0.0f) {
            m_remainingLoadingTime -= update.dt;
            return;
        }
        m_state = State::Invalidated;
        log(LogLevel::Info, kTag, "Application instance invalidated by exceeding loading timeout");
    });
}

void AbstractPlayable::requestLocalization(const std::string& text)
{
    // a JSON string is a valid script string whatever the text holds
    evaluateJavaScript(formatString("if (window.nx_localizationRequested) { window.nx_localizationRequested(%1); }",
        JsonValue::fromString(text).toString()));
}

void AbstractPlayable::presentToUser()
{
    m_state = State::Presented;
    // The test on window lets a page without this hook pass without a script error.
    evaluateJavaScript("if (window.nx_presentedToUser) { window.nx_presentedToUser(); }");
}

void AbstractPlayable::handlePageMessage(const std::string& name)
{
    if (name == "readyToShow") {
        // Only Loading becomes Ready, so a late message cannot revive an invalidated playable or
        // undo a presentation.
        if (m_state == State::Loading) {
            m_state = State::Ready;
        }
        log(LogLevel::Info, kTag, "Application is ready to be presented");
    } else if (name == "dismiss") {
        fireOnDismiss();
    } else if (name == "clickThrough") {
        // Click-through goes first so that its callback is queued ahead of the dismissal's.
        fireOnClickThrough();
        fireOnDismiss();
    }
}

void AbstractPlayable::fireOnDismiss()
{
    m_state = State::Finished;
    queueCallback(m_onDismiss);
}

void AbstractPlayable::fireOnClickThrough()
{
    m_state = State::Finished;
    queueCallback(m_onClickThrough);
}

void AbstractPlayable::queueCallback(const std::function<void()>& callback)
{
    const auto threads = m_manager.getServices()->get<IThreadManager>();
    // Without a callback or a thread manager nothing is queued, though the caller has already set
    // the state to Finished.
    if (callback && threads) {
        // never inside the call that fired it: the main thread runs it after a frame
        threads->addTask(ThreadType::Main3, callback);
    }
}

std::string AbstractPlayable::pageAddress() const
{
    return formatString("http://localhost:%1/index.html", static_cast<int32_t>(m_server->port()));
}

} // namespace NX3::PlayCanvas
