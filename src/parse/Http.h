// HTTP requests that never block: they advance while the main loop polls, and each has a time-out.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "parse/Task.h"

namespace parse {

// What a request does to what the server keeps, as the code that makes it declares. One player's action makes one
// write; whatever else it sends completes that write and says so.
enum class Effect {
    Reads,      // changes nothing, whatever its method
    Writes,     // a write of its own
    FollowsUp,  // completes a write made before it: its repeat, its cleanup, the token it needs, a save it brings about
};

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;
    Effect effect = Effect::Reads;
};

struct HttpResponse {
    int status = 0;  // 0 when no answer came; `body` then says why
    std::string body;
};

// What a test makes of one request.
struct HttpFault {
    std::optional<HttpResponse> answer;  // replaces the server's
    bool reachesServer = false;          // the server carries the request out although its answer is replaced
    int delayPolls = 0;                  // the answer is held back this long, without counting as busy
};

class Http {
public:
    using Interceptor = std::function<HttpFault(const HttpRequest&)>;
    using WriteWatcher = std::function<void(const HttpRequest&)>;

    static constexpr std::chrono::seconds DEFAULT_TIMEOUT{20};

    static Http& Instance();
    ~Http();
    Http(const Http&) = delete;
    Http& operator=(const Http&) = delete;

    // Always succeeds: the response tells what happened. A read that fails at once is tried again.
    TaskOf<HttpResponse> Send(HttpRequest request);
    // The body of a document or picture. Fails unless the status is 2xx.
    TaskOf<std::string> Get(std::string url);
    // The failure that an answer other than a success stands for. HTTP 5xx is the server's own, or that of a proxy
    // before it, and has the code of the server's own failures.
    static Error FailureOf(const HttpResponse& response);

    // Advances the transfers and completes the tasks of those that ended. Call once a frame.
    void Poll();
    // Whether an answer is outstanding.
    bool IsBusy() const;
    // Sleeps until a transfer can advance, at most for `limit`.
    void WaitForProgress(std::chrono::milliseconds limit = std::chrono::milliseconds(50));
    // Polls until nothing is outstanding.
    void Drain();
    // Cancels every transfer. Call before the program ends.
    void CancelAll();
    // Where the program stops dead: the transfers under way go no further and get no answer, and what is sent from now
    // on leaves no more, until `Resume`. Their tasks wait for `CancelAll`.
    void Abandon();
    void Resume();

    void SetTimeout(std::chrono::milliseconds timeout);
    // Sees every request before it is sent. An empty function removes it.
    void SetInterceptor(Interceptor interceptor);
    // Hears of every write of its own (Effect::Writes) as it is sent. An empty function removes it.
    void SetWriteWatcher(WriteWatcher watcher);

    // Whether the machine has a running network interface over which `url` could be reached.
    static bool IsNetworkReachable(std::string_view url);
    static std::string EscapeUrlPart(std::string_view text);

private:
    class Transfers;

    Http();
    TaskOf<HttpResponse> Attempt(HttpRequest request, int retries);

    std::unique_ptr<Transfers> m_transfers;
    Interceptor m_interceptor;
    WriteWatcher m_writeWatcher;
    std::chrono::milliseconds m_timeout = DEFAULT_TIMEOUT;
};

}  // namespace parse
