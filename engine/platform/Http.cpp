/*
 * Runs HTTP requests on one worker thread through a libcurl multi handle and delivers the results
 * on the main thread. Send checks the URL and queues the request, the worker turns it into a
 * Transfer and puts its response in a finished list, and Pump takes that list and runs the
 * completions. The queues are shared under a mutex, while the completions stay with the main
 * thread, so a request counts as live for as long as its completion is stored there.
 */
#include "engine/platform/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsLoopbackHost(std::string host) {
    host = Lower(host);
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // Dotted IPv4 with 127 as the first part.
    int parts = 0;
    int first = -1;
    size_t pos = 0;
    while (pos <= host.size()) {
        size_t dot = host.find('.', pos);
        if (dot == std::string::npos) dot = host.size();
        std::string_view part(host.data() + pos, dot - pos);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size() || value > 255)
            return false;
        if (parts == 0) first = value;
        ++parts;
        pos = dot + 1;
    }
    return parts == 4 && first == 127;
}

// Owns what libcurl only points to during a request: the header list, the request body, the error
// buffer and the object itself as callback data. It must therefore stay at one address until the
// easy handle is gone, and the destructor frees that handle before the headers.
struct Transfer {
    HttpRequestId id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string requestBody;
    std::string body;
    size_t limit = 0;
    bool oversize = false;
    char error[CURL_ERROR_SIZE] = {};
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Checked before appending, so the body never grows past the limit: with 900 bytes held and a
    // limit of 1000, a chunk of 200 is refused whole. The flag lets Finish tell this abort from a
    // network failure.
    if (t->body.size() + n > t->limit) {
        t->oversize = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

}  // namespace

struct Http::Impl {
    struct Queued {
        HttpRequestId id;
        HttpRequest request;
    };
    struct Finished {
        HttpRequestId id;
        HttpResponse response;
    };

    // Shared with the worker, under `mutex`.
    std::mutex mutex;
    std::vector<Queued> incoming;
    std::vector<HttpRequestId> cancels;
    std::vector<Finished> finished;
    bool stop = false;

    // Main thread only.
    std::unordered_map<HttpRequestId, Completion> completions;
    HttpRequestId nextId = 1;

    CURLM* multi = nullptr;
    std::thread worker;

    void Wake() {
        if (multi) curl_multi_wakeup(multi);
    }
    // Starts the thread on the first accepted request. The multi handle is made before the thread,
    // which uses it without a lock.
    void StartWorker() {
        if (worker.joinable()) return;
        GlobalInit();
        multi = curl_multi_init();
        worker = std::thread([this] { Run(); });
    }
    void Run();
    std::unique_ptr<Transfer> Begin(Queued& q);
    HttpResponse Finish(Transfer& t, CURLcode code);
};

std::unique_ptr<Transfer> Http::Impl::Begin(Queued& q) {
    auto t = std::make_unique<Transfer>();
    t->id = q.id;
    t->limit = q.request.maxResponseBytes;
    // libcurl does not copy POSTFIELDS, so the body moves into the Transfer, which outlives the
    // request.
    t->requestBody = std::move(q.request.body);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, q.request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect could lead to an address that CheckUrl never saw, so it is not followed and its
    // 3xx status ends as a ProtocolError.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // libcurl runs on a worker thread here, where its signal-based timeouts would be unsuitable.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // A day at most: a wild timeout (a setting, a reply) must not overflow the conversion.
    long ms = static_cast<long>(std::clamp(q.request.timeoutSeconds * 1000.0, 1.0, 86'400'000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms);
    // Stops a reply early when its declared length is too large; WriteBody still counts the bytes
    // that really arrive.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->limit));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    for (auto& [name, value] : q.request.headers)
        t->headers = curl_slist_append(t->headers, (name + ": " + value).c_str());
    if (q.request.method == HttpMethod::Post) {
        t->headers = curl_slist_append(t->headers, "Expect:");  // no 100-continue round trip
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->requestBody.data());
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->requestBody.size()));
    }
    if (t->headers) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    return t;
}

HttpResponse Http::Impl::Finish(Transfer& t, CURLcode code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    // Tested before the general error case, since the abort from WriteBody also arrives as a
    // failed code and would otherwise be reported as a ConnectionError.
    if (t.oversize || code == CURLE_FILESIZE_EXCEEDED) {
        r.result = HttpResult::ProtocolError;
        r.error = Str("response larger than ", t.limit, " bytes");
        return r;
    }
    if (code != CURLE_OK) {
        r.result = HttpResult::ConnectionError;
        r.error = t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
        // A status may have arrived before the transfer broke off; it is cleared so that a
        // ConnectionError carries none.
        r.status = 0;
        return r;
    }
    r.body = std::move(t.body);
    if (r.status >= 200 && r.status < 300) {
        r.result = HttpResult::Ok;
    } else {
        r.result = HttpResult::ProtocolError;
        r.error = Str("HTTP status ", r.status);
    }
    return r;
}

void Http::Impl::Run() {
    std::map<HttpRequestId, std::unique_ptr<Transfer>> active;
    while (true) {
        std::vector<Queued> starting;
        std::vector<HttpRequestId> cancelling;
        {
            // The lock is held just for the swaps, so the main thread does not wait for network
            // work.
            std::lock_guard lock(mutex);
            if (stop) break;
            starting.swap(incoming);
            cancelling.swap(cancels);
        }
        for (auto& q : starting) {
            auto t = Begin(q);
            curl_multi_add_handle(multi, t->easy);
            active.emplace(t->id, std::move(t));
        }
        // Cancels come after the starts, so a request queued and cancelled within the same turn is
        // found and removed. In the other order the cancel would be lost and the transfer would
        // run on.
        for (HttpRequestId id : cancelling) {
            auto it = active.find(id);
            if (it == active.end()) continue;
            curl_multi_remove_handle(multi, it->second->easy);
            active.erase(it);
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            HttpResponse response = Finish(*t, msg->data.result);
            // The id is copied because erasing the entry destroys the Transfer. The easy handle
            // must leave the multi handle before that.
            HttpRequestId id = t->id;
            curl_multi_remove_handle(multi, t->easy);
            active.erase(id);
            std::lock_guard lock(mutex);
            finished.push_back({id, std::move(response)});
        }
        // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
        // this call makes it return at once, so a request queued after the swap is not left
        // waiting.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
    active.clear();
}

Http::Http() : impl_(std::make_unique<Impl>()) {}

Http::~Http() {
    // The worker is joined before the multi handle is cleaned up, because it uses the handle until
    // it ends. Completions still pending are dropped without being called.
    if (impl_->worker.joinable()) {
        {
            std::lock_guard lock(impl_->mutex);
            impl_->stop = true;
        }
        impl_->Wake();
        impl_->worker.join();
    }
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

HttpRequestId Http::Send(HttpRequest request, Completion completion) {
    HttpRequestId id = impl_->nextId++;
    impl_->completions.emplace(id, std::move(completion));
    std::string refused = CheckUrl(request.url);
    if (!refused.empty()) {
        HttpResponse r;
        r.result = HttpResult::ConnectionError;
        r.error = "refused: " + refused;
        // A refusal takes the same way as a real response, so the completion runs in Pump and not
        // inside Send, before the caller has the id.
        std::lock_guard lock(impl_->mutex);
        impl_->finished.push_back({id, std::move(r)});
        return id;
    }
    impl_->StartWorker();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->incoming.push_back({id, std::move(request)});
    }
    impl_->Wake();
    return id;
}

void Http::Cancel(HttpRequestId id) {
    // Does nothing for an unknown id or one already delivered. Removing the completion is what
    // silences the request: if the worker has already finished it, Pump finds no entry and drops
    // the response.
    if (impl_->completions.erase(id) == 0) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->cancels.push_back(id);
    }
    impl_->Wake();
}

int Http::Pump() {
    std::vector<Impl::Finished> done;
    {
        // The list is taken out under the lock and the completions run without it, since one that
        // calls Send or Cancel would otherwise deadlock on the mutex.
        std::lock_guard lock(impl_->mutex);
        if (impl_->finished.empty()) return 0;
        done.swap(impl_->finished);
    }
    int ran = 0;
    for (auto& f : done) {
        auto it = impl_->completions.find(f.id);
        if (it == impl_->completions.end()) continue;  // cancelled
        // Moved out and erased before the call, because the completion may itself call Send, which
        // can rehash the map and invalidate the iterator.
        Completion fn = std::move(it->second);
        impl_->completions.erase(it);
        if (fn) fn(f.response);
        ++ran;
    }
    return ran;
}

int Http::InFlight() const {
    return static_cast<int>(impl_->completions.size());
}

// Returns an empty string when the URL may be requested, otherwise the reason for refusing it.
std::string Http::CheckUrl(const std::string& url) {
    GlobalInit();
    CURLU* u = curl_url();
    std::string why;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        why = "not a valid URL";
    } else {
        char* scheme = nullptr;
        char* host = nullptr;
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0);
        curl_url_get(u, CURLUPART_HOST, &host, 0);
        std::string s = scheme ? Lower(scheme) : "";
        std::string h = host ? host : "";
        if (s != "http" && s != "https") {
            why = "only http and https URLs are allowed";
        } else if (h.empty()) {
            why = "the URL names no host";
        } else if (s == "http" && !IsLoopbackHost(h)) {
            why = "plain http is allowed only to loopback addresses; use https";
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(u);
    return why;
}

std::string Http::ForLog(const std::string& url) {
    // Drops the query and fragment, then any user info before the host: u:p@host/x?k=1 becomes
    // host/x. The '@' counts only inside the authority, so one in the path stays.
    std::string shown = url.substr(0, url.find_first_of("?#"));
    size_t scheme = shown.find("://");
    size_t authority = scheme == std::string::npos ? 0 : scheme + 3;
    size_t end = std::min(shown.find('/', authority), shown.size());
    if (size_t at = shown.rfind('@', end); at != std::string::npos && at >= authority && at < end) {
        shown.erase(authority, at + 1 - authority);
    }
    // Control characters such as line breaks are replaced so that a URL cannot split a log line.
    for (char& c : shown) {
        if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
    }
    return shown.size() > 200 ? shown.substr(0, 200) + "..." : shown;
}

}  // namespace engine
