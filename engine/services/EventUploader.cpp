/*
 * Stores events in the outbox and delivers them in batches from a per-frame Update, either to a
 * local file or by POST to a collector. Store opens the outbox on first use; Update does so too
 * when a data folder is set. Events are marked delivered only after the write or the response
 * succeeds, so an interruption can repeat an event but does not drop it, and the id identifies the
 * repeat. One request at a time is in flight, and a single next-attempt time paces both the normal
 * flushes and the retries.
 */
#include "engine/services/EventUploader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/DateTime.h"
#include "engine/core/JsonInput.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Http.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr int DefaultBatchSize = 50;
constexpr double DefaultRetryBaseSeconds = 1;
constexpr double DefaultRetryMaxSeconds = 60;
constexpr double DefaultFlushIntervalSeconds = 1;
constexpr double RequestTimeoutSeconds = 15;
constexpr std::streamoff ReconcileTailBytes = 4 << 20;  // far more than one batch

double WallSeconds() {
    return static_cast<double>(DateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) /
           DateTime::TicksPerSecond;
}

// A write may take only part of the text or be interrupted by a signal, so it goes on from the
// bytes already done until all are written or a real error occurs.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

EventUploader::EventUploader(Http& http) : http_(http) {}

EventUploader::~EventUploader() {
    // The response callback captures this object, so a request still running must not call it
    // after destruction.
    if (inFlight_) http_.Cancel(inFlight_);
}

void EventUploader::Open() {
    // The first call fixes the outbox and data folder for the life of this object; later changes
    // to the setting have no effect here.
    if (outbox_) return;
    dataDir_ = Settings::Get("data_dir", "");
    if (dataDir_.empty()) {
        static bool told = false;
        if (!told) Log::Info("analytics: no data folder set; events are kept in memory only");
        told = true;
        outbox_ = EventOutbox::Open("");
        return;
    }
    outbox_ = EventOutbox::Open((fs::path(dataDir_) / "analytics.db").string());
    // Runs before anything is appended or sent, so the file ends on a whole line and events
    // already in it are not written again.
    Reconcile((fs::path(dataDir_) / "analytics.jsonl").string());
}

// Cuts a torn last line and marks pending events that already reached the file as delivered.
void EventUploader::Reconcile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return;
    auto size = static_cast<std::streamoff>(fs::file_size(path, ec));
    if (ec || size == 0) return;
    std::streamoff start = std::max<std::streamoff>(0, size - ReconcileTailBytes);
    std::string tail;
    {
        std::ifstream in(path, std::ios::binary);
        in.seekg(start);
        tail.resize(static_cast<size_t>(size - start));
        in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
        tail.resize(static_cast<size_t>(in.gcount()));
    }
    // Everything after the last newline is an unfinished line. For "a\nb\nxy" from offset 0 that
    // newline is at 3, so 4 of the 6 bytes are kept and "xy" is cut.
    size_t lastNewline = tail.rfind('\n');
    std::streamoff keep =
        lastNewline == std::string::npos ? start : start + static_cast<std::streamoff>(lastNewline) + 1;
    if (keep < size) {
        fs::resize_file(path, static_cast<uintmax_t>(keep), ec);
        Log::Warning(Str("analytics: cut a torn last line from ", path));
        tail.resize(lastNewline == std::string::npos ? 0 : lastNewline + 1);
    }
    // Tested only after the cut, which is needed even with nothing pending: the next append would
    // otherwise join the torn line.
    if (outbox_->PendingCount() == 0) return;
    std::unordered_map<std::string, int64_t> pending;
    for (auto& e : outbox_->Pending(1 << 30)) pending.emplace(e.id, e.seq);
    std::vector<int64_t> already;
    size_t pos = start == 0 ? 0 : tail.find('\n') + 1;  // the first line may be cut by the window
    while (pos < tail.size()) {
        size_t end = tail.find('\n', pos);
        if (end == std::string::npos) break;
        // Parsing with exceptions off turns a bad line into a value that is not an object, so it
        // is skipped and the scan goes on.
        nlohmann::json line =
            nlohmann::json::parse(tail.begin() + static_cast<std::ptrdiff_t>(pos),
                                  tail.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
        if (line.is_object() && line.contains("id") && line["id"].is_string()) {
            if (auto it = pending.find(line["id"].get<std::string>()); it != pending.end())
                already.push_back(it->second);
        }
        pos = end + 1;
    }
    outbox_->MarkDelivered(already);
}

EventOutbox& EventUploader::Outbox() {
    Open();
    return *outbox_;
}

OutboxEvent EventUploader::Store(const std::string& stream, const std::string& name,
                                 const std::string& body) {
    return Outbox().Append(stream, name, body, WallSeconds());
}

void EventUploader::SetHeader(std::string name, std::string value) {
    for (auto& h : headers_) {
        // Names are compared exactly, including case. A known name gets the new value, so setting
        // a header twice does not send it twice.
        if (h.first == name) {
            h.second = std::move(value);
            return;
        }
    }
    headers_.emplace_back(std::move(name), std::move(value));
}

int EventUploader::PendingCount() {
    return Outbox().PendingCount();
}

std::string EventUploader::WireJson(const OutboxEvent& event) {
    nlohmann::json out = nlohmann::json::object();
    out["id"] = event.id;
    out["stream"] = event.stream;
    out["name"] = event.name;
    out["time"] = event.time;
    nlohmann::json body;
    std::string error;
    if (ParseJson(event.body, body, error) && body.is_object()) {
        // Body fields are laid over the event's own, so a body must not use the names id, stream,
        // name or time unless it means to replace them.
        for (auto& [k, v] : body.items()) out[k] = v;
    }
    // Without indentation the text is a single line, since newlines inside strings are escaped;
    // the local file relies on one event per line. Invalid UTF-8 is replaced instead of throwing.
    return out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void EventUploader::Update(double realNow) {
    // Kept even when nothing is sent, because the response callback counts its next attempt from
    // this time.
    now_ = realNow;
    // Delivery runs on a timer: between its ticks a frame costs one comparison.
    if (inFlight_ || realNow < nextAttempt_) return;
    const double interval =
        std::max(0.0, Settings::GetNumber("analytics.flush_interval_seconds", DefaultFlushIntervalSeconds));
    // Set before delivering, so a failed local write or the collector's response can replace it
    // with its own time.
    nextAttempt_ = realNow + interval;
    // Events left by an earlier run go out without waiting for a new one to be logged.
    if (!outbox_ && !Settings::Get("data_dir", "").empty()) Open();
    if (!outbox_ || outbox_->PendingCount() == 0) return;
    if (Settings::Get("analytics.collector_url", "").empty()) {
        DeliverLocally();
    } else {
        SendBatch(realNow);
    }
}

void EventUploader::DeliverLocally() {
    const int batch =
        static_cast<int>(Settings::GetNumber("analytics.batch_size", DefaultBatchSize, 1, 10000));
    while (true) {
        std::vector<OutboxEvent> events = outbox_->Pending(batch);
        if (events.empty()) return;
        std::vector<int64_t> seqs;
        std::string lines;
        // With 120 pending and a batch of 50, the rounds take 50, 50 and 20 as each is marked, and
        // the short one ends the loop.
        for (auto& e : events) {
            lines += WireJson(e) + "\n";
            seqs.push_back(e.seq);
        }
        // Without a data folder there is no file to write, and the events are simply marked
        // delivered.
        if (!dataDir_.empty()) {
            std::string path = (fs::path(dataDir_) / "analytics.jsonl").string();
            // Non-blocking, and only to a regular file: a FIFO in its place must not hold the frame.
            int fd =
                ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
            struct stat st {};
            if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
                ::close(fd);
                fd = -1;
            }
            bool ok = fd >= 0 && WriteAll(fd, lines);
            if (fd >= 0) ::close(fd);
            if (!ok) {
                Log::WarningOnce("analytics-jsonl", Str("analytics: cannot write ", path, "; will retry"));
                // Replaces the time set by Update; the events stay pending and are tried again
                // after 1 second.
                nextAttempt_ = now_ + DefaultRetryBaseSeconds;
                return;
            }
        }
        // Comes after the write: if the process dies in between, the lines are in the file with
        // their events still pending, and Reconcile matches them by id on the next start.
        outbox_->MarkDelivered(seqs);
        if (static_cast<int>(events.size()) < batch) return;
    }
}

void EventUploader::SendBatch(double realNow) {
    const int batch =
        static_cast<int>(Settings::GetNumber("analytics.batch_size", DefaultBatchSize, 1, 10000));
    std::vector<OutboxEvent> events = outbox_->Pending(batch);
    if (events.empty()) return;
    std::vector<int64_t> seqs;
    std::string body = "{\"events\":[";
    for (size_t i = 0; i < events.size(); ++i) {
        body += (i ? "," : "") + WireJson(events[i]);
        seqs.push_back(events[i].seq);
    }
    body += "]}";

    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = Settings::Get("analytics.collector_url", "");
    request.body = std::move(body);
    request.timeoutSeconds = RequestTimeoutSeconds;
    request.maxResponseBytes = 64 << 10;
    request.headers.push_back({"Content-Type", "application/json"});
    if (auto token = Settings::Get("analytics.collector_token"); token && !token->empty()) {
        request.headers.push_back({"Authorization", "Bearer " + *token});
    }
    for (auto& h : headers_) request.headers.push_back(h);
    // A full batch suggests that more events are waiting, so after a success the next Update may
    // send again without the usual interval.
    const bool full = static_cast<int>(events.size()) == batch;
    (void)realNow;
    // The callback holds its own copy of the numbers, so it marks just the events in this request
    // and not those logged since.
    inFlight_ = http_.Send(std::move(request), [this, seqs, full](const HttpResponse& response) {
        inFlight_ = 0;
        if (response.Ok()) {
            outbox_->MarkDelivered(seqs);
            failures_ = 0;
            double interval =
                Settings::GetNumber("analytics.flush_interval_seconds", DefaultFlushIntervalSeconds);
            nextAttempt_ = full ? now_ : now_ + interval;
            return;
        }
        ++failures_;
        double base = Settings::GetNumber("analytics.retry_base_seconds", DefaultRetryBaseSeconds);
        double cap = Settings::GetNumber("analytics.retry_max_seconds", DefaultRetryMaxSeconds);
        // The wait doubles with each failure in a row up to the cap: with base 1 and cap 60 it is
        // 1, 2, 4, 8, 16, 32 and then 60 seconds. The exponent stops at 30 so the power stays
        // bounded, and a success resets the count.
        double delay = std::min(cap, base * std::pow(2.0, std::min(failures_ - 1, 30)));
        nextAttempt_ = now_ + delay;
        Log::WarningOnce("analytics-collector", Str("analytics: collector request failed (", response.error,
                                                    "); retrying with back-off"));
    });
}

}  // namespace engine
