/*
 * Keeps two tables keyed by name, one of plugins and one of listeners, and routes between them. A
 * call runs at once on the caller's thread, through the plugin's own method table; an answer is
 * queued and looks up its listener only when the main thread runs the queue. A name that is not
 * found ends in an empty value or in nothing, not in an exception.
 */
#include "foundation/native/NativeBridge.h"

#include <spdlog/spdlog.h>

#include "foundation/native/MainThreadDispatcher.h"

namespace mv {

NativeValue NativePlugin::Call(const std::string& method, const NativeArgs& args) {
    const auto found = m_methods.find(method);
    if (found == m_methods.end()) {
        spdlog::error("Plugin {} has no method {}", m_className, method);
        return {};
    }
    return found->second(args);
}

void NativePlugin::OfferQuery(const std::string& method, Method body) { m_methods[method] = std::move(body); }

void NativePlugin::Offer(const std::string& method, std::function<void(const NativeArgs&)> body) {
    // The wrapper lets one table hold both kinds of method; a caller of this kind gets the empty
    // alternative.
    OfferQuery(method, [body = std::move(body)](const NativeArgs& args) {
        body(args);
        return NativeValue{};
    });
}

void NativePlugin::Answer(std::string method, NativeArgs args) const {
    // The action owns its class name, method and arguments and does not capture `this`, so it can
    // outlive the plugin.
    MainThreadDispatcher::enqueue([className = m_className, method = std::move(method), args = std::move(args)] {
        NativeBridge::Instance().Deliver(className, method, args);
    });
}

NativeBridge& NativeBridge::Instance() {
    static NativeBridge instance;
    return instance;
}

void NativeBridge::Install(std::shared_ptr<NativePlugin> plugin) {
    const std::string className = plugin->ClassName();
    m_plugins[className] = std::move(plugin);
}

NativeValue NativeBridge::Call(const std::string& className, const std::string& method, const NativeArgs& args) {
    const auto found = m_plugins.find(className);
    if (found == m_plugins.end()) {
        spdlog::warn("No plugin {} to take {}", className, method);
        return {};
    }
    return found->second->Call(method, args);
}

void NativeBridge::Listen(const std::string& className, const std::string& method, Listener listener) {
    m_listeners[{className, method}] = std::move(listener);
}

void NativeBridge::Deliver(const std::string& className, const std::string& method, const NativeArgs& args) {
    const auto found = m_listeners.find({className, method});
    if (found == m_listeners.end()) return;
    // A copy, because the listener may replace itself.
    const Listener listener = found->second;
    listener(args);
}

}  // namespace mv
