// The web pages that the game opens. The settings file may name others.
#pragma once

#include <string>

namespace mv {

struct GlobalLinks {
    std::string store = "https://mirthvane.example/store";
    std::string support = "https://mirthvane.example/support";
    std::string facebook = "https://mirthvane.example/follow/facebook";
    std::string youtube = "https://mirthvane.example/follow/youtube";
    std::string instagram = "https://mirthvane.example/follow/instagram";
    std::string twitter = "https://mirthvane.example/follow/twitter";
};

}  // namespace mv
