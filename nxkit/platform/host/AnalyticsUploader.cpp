/*
 * Sends the lines of an on-disk log to an HTTP endpoint, one batch at a time, driven by repeated
 * calls to update. Each call first collects the answer of the batch in flight, then may start the
 * next; a non-zero transferId keeps a second batch from starting. The answer comes through a
 * listener that fills a shared, locked Reply, and takeReply turns it into a new position or a
 * longer wait. Progress is one sequence number, held in memory and in a file, from which each
 * batch is rebuilt.
 */
#include "nxkit/platform/host/AnalyticsUploader.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"

#include <algorithm>

namespace NX3::Host {

namespace {

constexpr double kNanosecondsPerSecond = 1e9;

/// Keeps the collector's answer for the main thread; the uploader may be gone by then.
class ReplyListener : public IHttpTransferListener {
public:
    explicit ReplyListener(std::shared_ptr<AnalyticsUploader::Reply> reply)
        : finish([reply](int status, const std::string& error) {
            std::lock_guard<std::mutex> lock(reply->lock);
            reply->status = status;
            reply->error = error;
            reply->done = true;
            reply->changed.notify_all();
        })
    {
    }

    // Only remembered here; the answer counts as done in onComplete, so a 200 followed by a broken
    // transfer still carries its error.
    void onResponse(int responseStatus, const HttpHeaderList&, const std::string&) override { status = responseStatus; }
    bool onData(const char*, size_t) override { return true; }
    void onComplete(const std::string& error, const std::string&) override { finish(status, error); }

private:
    std::function<void(int, const std::string&)> finish;
    int status = 0;
};

} // namespace

AnalyticsUploader::AnalyticsUploader(Def definition)
    : def(std::move(definition))
    , positionPath(def.folder + "/" + def.stem + ".uploaded")
{
    if (def.endpoint.empty() || def.apiKey.empty())
        return;
    if (def.endpoint.rfind("https://", 0) != 0) {
        log(LogLevel::Warning, LogTags::Analytics, "Analytics upload needs an https endpoint; nothing is sent");
        return;
    }
    if (!def.session)
        def.session = HttpSession::shared();
    std::string text;
    if (readWholeFile(positionPath, text))
        lastAcknowledged = parsePosition(text);
    nextAttemptAt = def.now();
    enabled = true;
}

AnalyticsUploader::~AnalyticsUploader()
{
    if (transferId != 0)
        def.session->cancel(transferId);
}

int64_t AnalyticsUploader::parsePosition(const std::string& text)
{
    // Eighteen digits reach at most 999999999999999999, which fits int64_t, so the loop cannot
    // overflow. Text such as "12a", or a number followed by a newline, gives 0, and the upload
    // then starts from the first line still in the log.
    if (text.empty() || text.size() > 18)
        return 0;
    int64_t position = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        position = position * 10 + (c - '0');
    }
    return position;
}

void AnalyticsUploader::update()
{
    if (!enabled)
        return;
    // Must come first: it frees transferId and, after a 200, sets nextAttemptAt to now, so the
    // next batch can go out in this same call.
    takeReply();
    if (transferId != 0 || def.now() < nextAttemptAt)
        return;
    if (!sendNextBatch())
        nextAttemptAt = def.now() + int64_t(def.idleSeconds * kNanosecondsPerSecond);
}

// Leaves the answer in reply; an update has to follow before isSending turns false and the
// position moves.
void AnalyticsUploader::waitForReply()
{
    if (transferId == 0)
        return;
    std::unique_lock<std::mutex> lock(reply->lock);
    reply->changed.wait(lock, [this] { return reply->done; });
}

bool AnalyticsUploader::sendNextBatch()
{
    std::string body;
    size_t lines = 0;
    for (const Json::Value& record : AnalyticsEventLog::readAll(def.folder, def.stem)) {
        const int64_t sequence = record["seq"].asInt64();
        if (sequence <= lastAcknowledged)
            continue;
        body += AnalyticsEventLog::formatLine(record) + "\n";
        // With 250 acknowledged, batchLines 100 and lines up to 420, this sends 251 to 350 and
        // ends with batchLast 350; after a 200 the next batch is 351 to 420.
        batchLast = sequence;
        if (++lines == def.batchLines)
            break;
    }
    if (lines == 0)
        return false;
    HttpTransferRequest request;
    request.url = def.endpoint;
    request.method = "POST";
    request.headers = {{"Content-Type", "application/x-ndjson"}, {"X-Api-Key", def.apiKey}};
    request.body = std::move(body);
    request.certificateAuthorityFile = def.certificateAuthorityFile;
    // the key goes to the collector alone, and only its own 200 counts as delivered
    request.followRedirects = false;
    request.name = "analytics upload";
    // the collector answers with an acknowledgement
    request.maxBodyBytes = kShortReplyLimit;
    reply = std::make_shared<Reply>();
    transferId = def.session->newTransferId();
    def.session->start(transferId, request, std::make_shared<ReplyListener>(reply));
    return true;
}

void AnalyticsUploader::takeReply()
{
    if (transferId == 0)
        return;
    int status = 0;
    std::string error;
    {
        std::lock_guard<std::mutex> lock(reply->lock);
        if (!reply->done)
            return;
        status = reply->status;
        error = reply->error;
    }
    transferId = 0;
    if (error.empty() && status == 200) {
        lastAcknowledged = batchLast;
        // A failed write stops nothing in this run, but after a restart the lines past the last
        // stored number are posted again.
        if (!writeFileAtomically(positionPath, std::to_string(lastAcknowledged)))
            log(LogLevel::Error, LogTags::Analytics, "Cannot store the analytics upload position in %1", positionPath);
        backoffSeconds = 0.0;
        nextAttemptAt = def.now();
        return;
    }
    // With the defaults the waits run 1, 2, 4 and so on to 256, then stay at 300 seconds; a 200
    // resets them.
    backoffSeconds = backoffSeconds == 0.0 ? def.firstBackoffSeconds : std::min(backoffSeconds * 2, def.maxBackoffSeconds);
    nextAttemptAt = def.now() + int64_t(backoffSeconds * kNanosecondsPerSecond);
    log(LogLevel::Warning, LogTags::Analytics, "Analytics upload failed (status %1%2); trying again in %3 s", status,
        error.empty() ? std::string() : ", " + error, backoffSeconds);
}

} // namespace NX3::Host
