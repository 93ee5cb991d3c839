#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/EventOutbox.h"

namespace engine {

class Http;

// Moves events from the durable outbox (analytics.db in the data folder, setting "data_dir";
// in memory when unset) to where they are delivered, oldest first:
//  - with the setting "analytics.collector_url": POSTed in batches of
//    "analytics.batch_size" (default 50) as {"events":[{"id", "stream", "name", "time", ...}]},
//    with "Authorization: Bearer <analytics.collector_token>" when a token is set. A 2xx reply
//    marks the batch delivered; anything else retries the same events (same ids) after a
//    back-off of "analytics.retry_base_seconds" (default 1) doubling up to
//    "analytics.retry_max_seconds" (default 60) of real time. Batches are at least
//    "analytics.flush_interval_seconds" (default 1) apart unless a full batch is waiting.
//  - without a collector: appended as JSON lines to analytics.jsonl in the data folder. At open,
//    a torn last line is cut off and events already in the file are marked delivered, so a crash
//    between writing and marking never writes an event twice.
// Delivery runs on a timer of "analytics.flush_interval_seconds": between its ticks Update costs
// a comparison (the pending count is kept in memory, the statements stay prepared). One request
// at a time. Tokens are never logged. Main thread only.
class EventUploader {
public:
    explicit EventUploader(Http& http);
    ~EventUploader();  // cancels a request in flight; its events stay pending for the next run
    EventUploader(const EventUploader&) = delete;
    EventUploader& operator=(const EventUploader&) = delete;

    // Stores an event; durable when this returns. `body` is a JSON object's text.
    OutboxEvent Store(const std::string& stream, const std::string& name, const std::string& body);
    // Starts or finishes delivery work; `realNow` is real time [s] (the runtime's unscaled clock).
    void Update(double realNow);
    // Extra header for every collector request (the attribution app token); never logged.
    void SetHeader(std::string name, std::string value);

    int PendingCount();
    bool Busy() const { return inFlight_ != 0; }
    EventOutbox& Outbox();

    // The collector's JSON for one event (also the analytics.jsonl line).
    static std::string WireJson(const OutboxEvent& event);

private:
    void Open();
    void Reconcile(const std::string& jsonlPath);
    void DeliverLocally();
    void SendBatch(double realNow);

    Http& http_;
    std::unique_ptr<EventOutbox> outbox_;
    std::string dataDir_;
    std::vector<std::pair<std::string, std::string>> headers_;
    uint64_t inFlight_ = 0;
    int failures_ = 0;
    double nextAttempt_ = 0;
    double now_ = 0;
};

}  // namespace engine
