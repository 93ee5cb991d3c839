#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// One stored event. `body` is the event's JSON object as the collector receives it, minus the id.
struct OutboxEvent {
    int64_t seq = 0;     // order of logging
    std::string id;      // unique (128 random bits, hex); the collector drops repeats by it
    std::string stream;  // "analytics" or "attribution"
    std::string name;
    std::string body;  // JSON object text
    double time = 0;   // wall clock when logged [s since 1970-01-01 UTC]
    bool delivered = false;
};

// The durable queue of events between logging and delivery: a SQLite file (WAL). Append returns
// only after the event is committed, so it survives the process being killed at any moment
// after the call. Delivered events stay (for `analytics dump`) up to a bounded count.
// Main thread only; one outbox per file per process.
class EventOutbox {
public:
    // Opens or creates the outbox at `path` (creating its folder), checking it as the preferences
    // store is checked: a damaged file gives up the events that still read into a fresh one and is
    // moved aside to "<path>.corrupt-YYYYMMDD-HHMMSS"; a foreign one is moved aside too. An empty
    // path, a file out of reach (full disk, read-only) or anything but a regular file (left alone)
    // gives an outbox in memory that lasts for the run. Each case is one log line.
    static std::unique_ptr<EventOutbox> Open(const std::string& path);
    // Opens an existing outbox without changing anything beside it; nullptr when there is none.
    static std::unique_ptr<EventOutbox> OpenReadOnly(const std::string& path);
    ~EventOutbox();
    EventOutbox(const EventOutbox&) = delete;
    EventOutbox& operator=(const EventOutbox&) = delete;

    // Stores an event and returns it with its id and sequence; `time` [s since 1970 UTC].
    OutboxEvent Append(const std::string& stream, const std::string& name, const std::string& body,
                       double time);
    // The oldest undelivered events, at most `limit`.
    std::vector<OutboxEvent> Pending(int limit) const;
    int PendingCount() const;
    // Marks events delivered (one transaction) and trims the oldest delivered ones.
    void MarkDelivered(const std::vector<int64_t>& seqs);
    // Every stored event in logging order.
    std::vector<OutboxEvent> All() const;
    bool IsPersistent() const;

    // 128 random bits as 32 hex digits; fresh randomness on every call (safe across fork).
    static std::string NewId();

private:
    struct Impl;
    explicit EventOutbox(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
