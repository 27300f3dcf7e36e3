#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/bytes.h"

namespace Pack {

// The script modules of a source folder, sorted into their archives.
class ScriptSources {
public:
    struct Module {
        std::string path;  // as the manifest lists it: "core/setupfiles.lua", "data/items.lua"
        std::string file;
    };
    // By the last word of the name, under which the client looks a module up.
    using Archive = std::map<std::string, Module>;

    // Throws, naming the files, for modules that the client could not tell apart or find.
    explicit ScriptSources(const std::string& source);

    // The text of a script. Throws, with the file and the line, when it does not compile.
    static Support::Bytes ReadChecked(const std::string& file);
    static Support::Bytes Build(const Archive& archive);

    std::vector<Module> preloaded;  // in the order in which the client is to require them
    Archive code;
    Archive data;
    // A language's data is the base data with the language's own modules in their place.
    std::map<std::string, Archive> languageData;
};

}  // namespace Pack
