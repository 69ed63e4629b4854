// The game's one road to native plugins: calls go out by name, answers come back by name on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mv {

// The empty alternative is a null argument, or the result of a call that returns nothing.
using NativeValue = std::variant<std::monostate, bool, int, std::int64_t, double, std::string>;
using NativeArgs = std::vector<NativeValue>;

// The value when it holds a T, else T's default: null reads as "", false or 0.
template <class T>
T NativeAs(const NativeValue& value) {
    const T* held = std::get_if<T>(&value);
    return held != nullptr ? *held : T{};
}

template <class T>
T NativeArg(const NativeArgs& args, std::size_t index) {
    return index < args.size() ? NativeAs<T>(args[index]) : T{};
}

// The plugin's side. A subclass names its class and offers its methods in its constructor.
class NativePlugin {
public:
    using Method = std::function<NativeValue(const NativeArgs&)>;

    explicit NativePlugin(std::string className) : m_className(std::move(className)) {}
    virtual ~NativePlugin() = default;
    NativePlugin(const NativePlugin&) = delete;
    NativePlugin& operator=(const NativePlugin&) = delete;

    const std::string& ClassName() const { return m_className; }
    NativeValue Call(const std::string& method, const NativeArgs& args);

protected:
    void OfferQuery(const std::string& method, Method body);
    void Offer(const std::string& method, std::function<void(const NativeArgs&)> body);
    // Calls the game's listener at the next frame. Callable from any thread.
    void Answer(std::string method, NativeArgs args = {}) const;

private:
    std::string m_className;
    std::map<std::string, Method> m_methods;
};

// The game's side.
class NativeBridge {
public:
    using Listener = std::function<void(const NativeArgs&)>;

    static NativeBridge& Instance();

    // Replaces the plugin of the same class name.
    void Install(std::shared_ptr<NativePlugin> plugin);
    bool HasPlugin(const std::string& className) const { return m_plugins.contains(className); }

    // Without such a plugin nothing happens, and the result is empty.
    NativeValue Call(const std::string& className, const std::string& method, const NativeArgs& args = {});
    // One listener per class and method; a later one replaces it. What it captures must outlive the bridge's use.
    void Listen(const std::string& className, const std::string& method, Listener listener);

private:
    friend class NativePlugin;
    void Deliver(const std::string& className, const std::string& method, const NativeArgs& args);

    std::map<std::string, std::shared_ptr<NativePlugin>> m_plugins;
    std::map<std::pair<std::string, std::string>, Listener> m_listeners;
};

}  // namespace mv
