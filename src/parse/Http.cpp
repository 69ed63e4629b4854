/*
 * Sends HTTP requests through libcurl's multi interface without blocking and hands each response
 * to a task. Send passes a request to Attempt, which lets the interceptor choose a fault, starts a
 * transfer and repeats a failed read. Nothing moves and no task succeeds until Poll runs, so the
 * caller must keep polling, or call Drain. A transfer that failed below HTTP becomes a response
 * with status 0 and curl's error text as its body, and both the retry rule and FailureOf rely on
 * that form.
 */
#include "parse/Http.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <list>

namespace parse {

namespace {

constexpr size_t MAX_BODY_BYTES = size_t{64} << 20;
constexpr long MAX_REDIRECTS = 5;

// Curl keeps raw pointers to the bodies and the header list in here, so a transfer must stay at
// one address while its handle lives. The handle is declared last so that it is destroyed first,
// before what it points to.
struct Transfer {
    HttpRequest request;
    // An answer set here replaces the server's, even where the request is really sent.
    HttpFault fault;
    bool isAbandoned = false;  // never answered
    TaskOf<HttpResponse> task;
    HttpResponse response;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, curl_slist_free_all};
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle{nullptr, curl_easy_cleanup};  // empty once answered
};

// Returning fewer bytes than curl offered makes it abort the transfer, which then ends with status
// 0.
size_t AppendToBody(char* data, size_t size, size_t count, void* target) {
    auto& body = *static_cast<std::string*>(target);
    if (body.size() + size * count > MAX_BODY_BYTES) return 0;
    body.append(data, size * count);
    return size * count;
}

void Configure(Transfer& transfer, std::chrono::milliseconds timeout) {
    const HttpRequest& request = transfer.request;
    CURL* handle = transfer.handle.get();
    for (const std::string& header : request.headers) {
        // The list is released before the append because curl returns the same head again from the
        // second header on, and reset would free it.
        transfer.headers.reset(curl_slist_append(transfer.headers.release(), header.c_str()));
    }
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, transfer.headers.get());
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, AppendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer.response.body);
    // A redirect would hand our headers, and with them the session token, to another host.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, request.headers.empty() ? 1L : 0L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    if (!request.body.empty()) {
        // Curl does not copy these bytes. The explicit size lets the body contain zero bytes.
        curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE, static_cast<long>(request.body.size()));
    }
}

// A read is asked again at once when the connection broke or the server was briefly unable to answer. A time-out has
// taken its time already, and a write could be carried out twice.
constexpr int READ_RETRIES = 2;

bool IsWorthRepeating(const HttpRequest& request, const HttpResponse& response) {
    if (request.method != "GET") return false;
    // Finish stored curl's text as the body, so comparing the texts tells a time-out from other
    // failures.
    if (response.status == 0) return response.body != curl_easy_strerror(CURLE_OPERATION_TIMEDOUT);
    return response.status == 502 || response.status == 503 || response.status == 504;
}

bool IsLoopback(std::string_view url) {
    return url.find("://127.") != std::string_view::npos || url.find("://localhost") != std::string_view::npos;
}

}  // namespace

// A transfer with a handle is under way. One without a handle is answered and waits out its delay,
// unless it is abandoned, in which case it stays in the list until CancelAll. Nothing here locks,
// so calls must not overlap between threads.
class Http::Transfers {
public:
    Transfers() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
    }
    // Curl needs the handles detached and freed before the multi handle is cleaned up, and the
    // global state goes last.
    ~Transfers() {
        for (Transfer& transfer : m_list) {
            if (transfer.handle) curl_multi_remove_handle(m_multi, transfer.handle.get());
        }
        m_list.clear();
        curl_multi_cleanup(m_multi);
        curl_global_cleanup();
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;

    // The task never completes in here, even for a made-up answer, so the caller has time to
    // attach its continuations.
    TaskOf<HttpResponse> Start(HttpRequest request, HttpFault fault, std::chrono::milliseconds timeout) {
        Transfer& transfer = m_list.emplace_back();
        transfer.request = std::move(request);
        transfer.fault = std::move(fault);
        transfer.isAbandoned = m_isAbandoned;
        if (!transfer.isAbandoned && (!transfer.fault.answer || transfer.fault.reachesServer)) {
            transfer.handle.reset(curl_easy_init());
            Configure(transfer, timeout);
            // A proxy cannot reach a backend that runs on this machine.
            if (IsLoopback(transfer.request.url)) curl_easy_setopt(transfer.handle.get(), CURLOPT_PROXY, "");
            curl_multi_add_handle(m_multi, transfer.handle.get());
        }
        return transfer.task;
    }

    void Poll() {
        if (m_list.empty()) return;
        Advance();
        // Continuations start new transfers, so the answered ones leave the list first.
        std::list<Transfer> answered;
        for (auto it = m_list.begin(); it != m_list.end();) {
            const auto transfer = it++;
            // The delay counts only once the handle is gone. With delayPolls at 2, two polls count
            // it down to 0 and the third answers.
            if (!transfer->handle && !transfer->isAbandoned && transfer->fault.delayPolls-- <= 0)
                answered.splice(answered.end(), m_list, transfer);
        }
        for (Transfer& transfer : answered) {
            transfer.task.Succeed(std::move(transfer.fault.answer ? *transfer.fault.answer : transfer.response));
        }
    }

    void CancelAll() {
        // A cancelled save lets the next one in its queue start.
        while (!m_list.empty()) {
            // The task is copied first because pop_front destroys the transfer. Cancelling comes
            // last, when the list is consistent again for whatever a continuation starts.
            const Task task = m_list.front().task;
            if (m_list.front().handle) curl_multi_remove_handle(m_multi, m_list.front().handle.get());
            m_list.pop_front();
            task.Cancel();
        }
    }

    void Abandon() {
        m_isAbandoned = true;
        for (Transfer& transfer : m_list) {
            if (transfer.handle) curl_multi_remove_handle(m_multi, transfer.handle.get());
            transfer.handle.reset();
            // Without this mark, the missing handle would make Poll take the transfer for an
            // answered one.
            transfer.isAbandoned = true;
        }
    }

    // Only later transfers are sent again; those already abandoned stay unanswered.
    void Resume() { m_isAbandoned = false; }
    bool IsAbandoned() const { return m_isAbandoned; }

    bool IsEmpty() const { return m_list.empty(); }

    // True while something is under way or the next Poll will answer; an answer still being
    // delayed does not count.
    bool IsBusy() const {
        return std::ranges::any_of(
            m_list, [](const Transfer& t) { return t.handle || (!t.isAbandoned && t.fault.delayPolls <= 0); });
    }

    void Wait(std::chrono::milliseconds limit) {
        // With no handle to watch, curl_multi_poll would sleep for the whole limit.
        if (std::ranges::none_of(m_list, [](const Transfer& t) { return t.handle != nullptr; })) return;
        curl_multi_poll(m_multi, nullptr, 0, static_cast<int>(limit.count()), nullptr);
    }

private:
    void Advance() {
        int count = 0;
        curl_multi_perform(m_multi, &count);
        while (const CURLMsg* message = curl_multi_info_read(m_multi, &count)) {
            // Finish removes the handle, after which curl's message is no longer valid, so its
            // fields are passed by value.
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
    }

    void Finish(CURL* handle, CURLcode outcome) {
        Transfer& transfer = *std::ranges::find(m_list, handle, [](const Transfer& t) { return t.handle.get(); });
        // An HTTP error such as 404 is also CURLE_OK here and keeps its status and body.
        if (outcome == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
            transfer.response.status = static_cast<int>(status);
        } else {
            // This also drops any part of the body that had arrived.
            transfer.response = {0, curl_easy_strerror(outcome)};
        }
        curl_multi_remove_handle(m_multi, handle);
        transfer.handle.reset();
    }

    CURLM* m_multi = nullptr;
    std::list<Transfer> m_list;
    bool m_isAbandoned = false;
};

Http& Http::Instance() {
    static Http instance;
    return instance;
}

Http::Http() : m_transfers(std::make_unique<Transfers>()) {}

Http::~Http() = default;

TaskOf<HttpResponse> Http::Send(HttpRequest request) {
    // The watcher hears of a write once, before it starts, and not of one that is abandoned.
    if (request.effect == Effect::Writes && m_writeWatcher && !m_transfers->IsAbandoned()) m_writeWatcher(request);
    return Attempt(std::move(request), READ_RETRIES);
}

// With 2 retries a read is sent at most three times: after 503, 503 and 200 the caller sees only
// the 200. The interceptor is asked anew for each attempt, so a fault can strike one and spare the
// next.
TaskOf<HttpResponse> Http::Attempt(HttpRequest request, int retries) {
    // What is not sent meets no fault on its way.
    HttpFault fault = m_interceptor && !m_transfers->IsAbandoned() ? m_interceptor(request) : HttpFault{};
    // The request is copied because the continuation needs it for a repeat.
    const TaskOf<HttpResponse> attempt = m_transfers->Start(request, std::move(fault), m_timeout);
    if (retries == 0) return attempt;
    return attempt.Continue<TaskOf<HttpResponse>>(
        [this, request = std::move(request), retries](const HttpResponse& response, const auto& task) {
            if (!IsWorthRepeating(request, response)) return task.Succeed(response);
            const TaskOf<HttpResponse> again = Attempt(request, retries - 1);
            again.Then([again, task] {
                if (again.Succeeded()) return task.Succeed(again.Result());
                task.Follow(again);
            });
        });
}

TaskOf<std::string> Http::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return Send(std::move(request)).Continue<TaskOf<std::string>>([](const HttpResponse& response, const auto& task) {
        if (response.status / 100 == 2) return task.Succeed(response.body);
        task.Fail(FailureOf(response));
    });
}

// Both codes count as an unknown outcome in Error. A 503 gives InternalServerError, a 404
// OtherCause.
Error Http::FailureOf(const HttpResponse& response) {
    if (response.status == 0) return {ErrorCode::OtherCause, response.body};
    const std::string status = "HTTP status " + std::to_string(response.status);
    // A proxy's answer for a server behind it that fails: the way there works.
    return {response.status / 100 == 5 ? ErrorCode::InternalServerError : ErrorCode::OtherCause, status};
}

void Http::Poll() { m_transfers->Poll(); }

bool Http::IsBusy() const { return m_transfers->IsBusy(); }

void Http::WaitForProgress(std::chrono::milliseconds limit) { m_transfers->Wait(limit); }

// An abandoned transfer keeps the list from emptying, so CancelAll has to come before this.
void Http::Drain() {
    for (Poll(); !m_transfers->IsEmpty(); Poll()) WaitForProgress();
}

void Http::CancelAll() { m_transfers->CancelAll(); }

void Http::Abandon() { m_transfers->Abandon(); }

void Http::Resume() { m_transfers->Resume(); }

// Applies to transfers started from now on, including repeats of earlier reads.
void Http::SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

void Http::SetInterceptor(Interceptor interceptor) { m_interceptor = std::move(interceptor); }

void Http::SetWriteWatcher(WriteWatcher watcher) { m_writeWatcher = std::move(watcher); }

// Looks only for a running interface of the right kind, loopback for a server on this machine and
// another kind otherwise. True does not mean that the server answers.
bool Http::IsNetworkReachable(std::string_view url) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) return true;  // unknown: let the request find out
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> interfaces(first, freeifaddrs);
    for (const ifaddrs* it = first; it != nullptr; it = it->ifa_next) {
        const bool isLoopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        if ((it->ifa_flags & IFF_RUNNING) != 0 && isLoopback == IsLoopback(url)) return true;
    }
    return false;
}

std::string Http::EscapeUrlPart(std::string_view text) {
    // Curl takes a length of 0 to mean that it should measure the text itself, which a string_view
    // need not end with a zero byte for.
    if (text.empty()) return {};
    // Slashes are escaped too, "a b/c" becoming "a%20b%2Fc", so pass single parts and not a whole
    // path.
    const std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped.get();
}

}  // namespace parse
