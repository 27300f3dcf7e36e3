#pragma once

namespace Game {

// The words that script folders and module names are built from.
struct KeyConst {
    static constexpr const char* AAA = "lua";      // root folder of the scripts
    static constexpr const char* AAAExt = ".lua";  // their extension
    static constexpr const char* BBB = "base";     // prefix of the modules that are not preloaded
    static constexpr const char* CCC = "core";     // folder of the set-up module
    static constexpr const char* DDD = "data";     // folder and prefix of the data modules
    static constexpr const char* TTT = "lua";      // folder of the tables below the data folder
};

}  // namespace Game
