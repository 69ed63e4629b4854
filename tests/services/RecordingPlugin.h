// A native plugin that writes down its calls and answers as the test tells it.
#pragma once

#include "foundation/native/MainThreadDispatcher.h"
#include "foundation/native/NativeBridge.h"

namespace mv {

class RecordingPlugin : public NativePlugin {
public:
    static std::shared_ptr<RecordingPlugin> Install(const std::string& className,
                                                    const std::vector<std::string>& methods) {
        auto plugin = std::make_shared<RecordingPlugin>(className);
        for (const std::string& method : methods) {
            // The handler captures a plain pointer: a shared_ptr held by the plugin's own handler
            // would keep the plugin alive for ever.
            plugin->OfferQuery(method, [self = plugin.get(), method](const NativeArgs& args) {
                self->calls[method].push_back(args);
                // A method with no result set answers with a default NativeValue, which operator[]
                // creates here.
                return self->results[method];
            });
        }
        NativeBridge::Instance().Install(plugin);
        return plugin;
    }

    using NativePlugin::NativePlugin;

    // Runs the main thread's queue before returning, so a test can check what queued listeners did
    // on the next line.
    void Report(const std::string& method, const NativeArgs& args = {}) const {
        Answer(method, args);
        MainThreadDispatcher::RunQueued();
    }

    std::map<std::string, std::vector<NativeArgs>> calls;
    std::map<std::string, NativeValue> results;
};

}  // namespace mv
