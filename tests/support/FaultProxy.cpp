/*
 * Relays HTTP requests to a backend and spoils chosen answers on the way back. One thread accepts
 * connections and starts another for each, which takes its requests in turn: read one whole, wait
 * if it is kept back, look for a rule, fetch the server's answer, then pass that on, hold it, cut
 * it or drop it. The test and these threads share the rules, the parts to keep back and the lines
 * seen under one mutex, while the counters and the stop flag are atomic. Waiting loops look at
 * that flag about every 50 ms, which lets the destructor join the threads.
 */
#include "support/FaultProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>

namespace mv {
namespace {

constexpr int POLL_MILLISECONDS = 50;

bool SendAll(int socket, std::string_view data) {
    while (!data.empty()) {
        // The system may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing
        // to a closed connection would raise SIGPIPE and by default end the whole test process.
        const ssize_t sent = send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data.remove_prefix(static_cast<size_t>(sent));
    }
    return true;
}

// Reads until `isWhole` holds for what was read, or the other end closes. False when nothing whole came.
template <class Predicate>
bool ReadUntil(int socket, std::string& data, const std::atomic<bool>& isStopping, Predicate isWhole) {
    char buffer[16384];
    while (!isWhole(data)) {
        pollfd wait{.fd = socket, .events = POLLIN};
        if (isStopping) return false;
        // A timeout leads back to the stop flag, so a silent connection cannot block the thread in
        // `recv`.
        if (poll(&wait, 1, POLL_MILLISECONDS) <= 0) continue;
        const ssize_t count = recv(socket, buffer, sizeof(buffer), 0);
        if (count <= 0) return isWhole(data);
        data.append(buffer, static_cast<size_t>(count));
    }
    return true;
}

size_t ContentLength(const std::string& head) {
    static const std::regex header("\r\ncontent-length:\\s*(\\d+)", std::regex::icase);
    std::smatch match;
    // A head without the header counts as having no body, as with a plain GET.
    return std::regex_search(head, match, header) ? std::stoul(match[1]) : 0;
}

// The request's head and body, or nothing when the connection closed first.
std::optional<std::string> ReadRequest(int socket, std::string& pending, const std::atomic<bool>& isStopping) {
    const auto headEnd = [](const std::string& data) { return data.find("\r\n\r\n"); };
    if (!ReadUntil(socket, pending, isStopping, [&](const std::string& d) { return headEnd(d) != std::string::npos; }))
        return std::nullopt;
    // The 4 is the length of the blank line's "\r\n\r\n". This offset belongs to `pending` and
    // stays right when `head` gets shorter below.
    const size_t bodyStart = headEnd(pending) + 4;
    std::string head = pending.substr(0, bodyStart);
    // The transport holds a long body back for a while, unless it is told at once to go on.
    static const std::regex expect("\r\nexpect:[^\r]*", std::regex::icase);
    // The proxy answers the expectation itself and takes the header out; otherwise the server's
    // own interim reply could end up in front of the answer that `Exchange` collects.
    if (std::regex_search(head, expect)) {
        head = std::regex_replace(head, expect, "");
        SendAll(socket, "HTTP/1.1 100 Continue\r\n\r\n");
    }
    const size_t length = ContentLength(head);
    if (!ReadUntil(socket, pending, isStopping, [&](const std::string& d) { return d.size() >= bodyStart + length; }))
        return std::nullopt;
    std::string request = head + pending.substr(bodyStart, length);
    // Bytes beyond this request stay as the start of the next one: with a head of 100 bytes and a
    // body of 20, 120 go and the rest is kept.
    pending.erase(0, bodyStart + length);
    return request;
}

// The server's whole answer to one request, which asks it to close the connection afterwards.
std::string Exchange(const std::string& host, int port, std::string request, const std::atomic<bool>& isStopping) {
    static const std::regex connection("\r\nconnection:[^\r]*", std::regex::icase);
    request = std::regex_replace(request, connection, "");
    // The first line break ends the request line, so the header lands right below it. Any old
    // Connection header has to be gone by then, or the two could contradict each other.
    request.insert(request.find("\r\n"), "\r\nConnection: close");
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    std::string answer;
    if (connect(server, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 && SendAll(server, request)) {
        // The predicate never holds, so this reads until the server closes, which marks the end of
        // the answer. The result is therefore false even on success and is ignored.
        ReadUntil(server, answer, isStopping, [](const std::string&) { return false; });
    }
    close(server);
    // The game's side of the connection stays open for the next request.
    return std::regex_replace(answer, connection, "\r\nConnection: keep-alive",
                              std::regex_constants::format_first_only);
}

}  // namespace

FaultProxy::FaultProxy(const std::filesystem::path& settingsFile) : m_settingsFile(m_folder.Path() / "settings.json") {
    nlohmann::json settings = nlohmann::json::parse(std::ifstream(settingsFile));
    const std::string url = settings["servers"]["production"]["url"];
    // Captures host, port and path. The host must be numeric because `inet_pton` resolves no
    // names.
    static const std::regex address(R"(http://([0-9.]+):(\d+)(/.*))");
    std::smatch match;
    if (!std::regex_match(url, match, address)) throw std::runtime_error("The proxy needs a numeric address: " + url);
    m_backendHost = match[1];
    m_backendPort = std::stoi(match[2]);

    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free one, which `getsockname` reads back below for the new
    // settings.
    sockaddr_in own{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof(own);
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&own), length) != 0 || listen(m_listener, SOMAXCONN) != 0)
        throw std::runtime_error("The proxy cannot listen");
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&own), &length);

    const std::string proxied = "http://127.0.0.1:" + std::to_string(ntohs(own.sin_port)) + std::string(match[3]);
    // Every server entry gets the proxy's address with the production path, so whichever one the
    // game picks leads here.
    for (auto& [name, server] : settings["servers"].items()) server["url"] = proxied;
    std::ofstream(m_settingsFile) << settings;
    // Started last, since the thread uses the listener and, through `Serve`, the backend's
    // address.
    m_acceptor = std::thread([this] { Accept(); });
}

FaultProxy::~FaultProxy() {
    m_isStopping = true;
    // The acceptor is joined first because it alone adds to `m_threads`; after that the list can
    // be walked without a lock.
    m_acceptor.join();
    for (std::thread& thread : m_threads) thread.join();
    close(m_listener);
}

void FaultProxy::SpoilNext(const std::string& part, Spoil spoil, int count, std::chrono::milliseconds hold) {
    const std::scoped_lock lock(m_mutex);
    m_rules.push_back({part, spoil, count, hold});
}

int FaultProxy::Reached(const std::string& part) const {
    const std::scoped_lock lock(m_mutex);
    return static_cast<int>(std::ranges::count_if(
        m_reached, [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

void FaultProxy::KeepBackNext(const std::string& part) {
    const std::scoped_lock lock(m_mutex);
    m_keepBack.push_back(part);
}

void FaultProxy::WaitIfKeptBack(const std::string& line) {
    int turn = 0;
    {
        const std::scoped_lock lock(m_mutex);
        const auto kept = std::ranges::find_if(
            m_keepBack, [&](const std::string& part) { return line.find(part) != std::string::npos; });
        if (kept == m_keepBack.end()) return;
        m_keepBack.erase(kept);
        // The turn is a ticket: the first request kept back gets 0 and leaves once `m_letThrough`
        // is 1, the second gets 1 and leaves at 2. The lock ends before the wait, so that other
        // requests and the test can go on.
        turn = m_keptBack++;
    }
    while (!m_isStopping && m_letThrough <= turn)
        std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
}

std::optional<FaultProxy::Rule> FaultProxy::Take(const std::string& line) {
    const std::scoped_lock lock(m_mutex);
    m_reached.push_back(line);
    // Rules are tried in the order they were added, and the first match wins.
    const auto rule =
        std::ranges::find_if(m_rules, [&](const Rule& r) { return line.find(r.part) != std::string::npos; });
    if (rule == m_rules.end()) return std::nullopt;
    // Copied first, because erasing a used-up rule invalidates `rule`. With a count of 2, the
    // first request leaves 1 and the second removes the rule.
    Rule taken = *rule;
    if (--rule->count == 0) m_rules.erase(rule);
    return taken;
}

void FaultProxy::Accept() {
    while (!m_isStopping) {
        pollfd wait{.fd = m_listener, .events = POLLIN};
        if (poll(&wait, 1, POLL_MILLISECONDS) <= 0) continue;
        const int client = accept(m_listener, nullptr, nullptr);
        // Finished threads stay in the list until the destructor joins them.
        if (client >= 0) m_threads.emplace_back([this, client] { Serve(client); });
    }
}

void FaultProxy::Serve(int client) {
    std::string pending;
    while (const std::optional<std::string> request = ReadRequest(client, pending, m_isStopping)) {
        // "POST /a HTTP/1.1" gives "POST /a", the text that the parts are looked up in.
        const std::string line = request->substr(0, request->find(" HTTP/"));
        // Comes before `Take`, so a request kept back does not count as reached, and a rule added
        // while it waits still applies to it.
        WaitIfKeptBack(line);
        const std::optional<Rule> rule = Take(line);
        // The exchange is over before any spoiling, so the server has acted even when the game
        // never sees the answer.
        const std::string answer = Exchange(m_backendHost, m_backendPort, *request, m_isStopping);
        if (!rule) {
            if (!SendAll(client, answer)) break;
            continue;
        }
        if (rule->spoil == Spoil::Hold) {
            const auto until = std::chrono::steady_clock::now() + rule->hold;
            while (!m_isStopping && std::chrono::steady_clock::now() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(POLL_MILLISECONDS));
            }
            if (!SendAll(client, answer)) break;
            continue;
        }
        // Of 1,001 bytes, 500 are sent. A dropped answer sends none, and both leave the loop so
        // that the connection closes.
        if (rule->spoil == Spoil::Cut) SendAll(client, std::string_view(answer).substr(0, answer.size() / 2));
        break;
    }
    close(client);
}

}  // namespace mv
