/*
 * Finds the Lua modules under a source folder, sorts them into a code archive, a data archive and
 * one data archive per language, and writes an archive out as bytes. The constructor only lists
 * files and checks their names; a script is first read and compiled when Build hands it to
 * ReadChecked. Archives are keyed by a module's last word, so a clash shows while sorting. The
 * base data has to be complete before the languages, which copy from it.
 */
#include "tools/pack/script_sources.h"

#include <filesystem>
#include <memory>

#include <lauxlib.h>
#include <lua.h>

#include "asset/settings/language_code.h"
#include "core/config/key_const.h"
#include "engine/assets/archive.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "support/text.h"

namespace Pack {
namespace {

using Game::KeyConst;
using Module = ScriptSources::Module;
using Support::FormatError;

std::vector<Module> ModulesIn(const std::string& folder, const std::string& prefix) {
    std::vector<Module> modules;
    for (const std::string& file : Support::ListFiles(folder)) {
        // The slash put before the name lets one test skip hidden files and folders at the top as
        // well as deeper down.
        if (file.ends_with(KeyConst::AAAExt) && !Support::Contains("/" + file, "/."))
            modules.push_back({prefix + file, fmt::format("{}/{}", folder, file)});
    }
    return modules;
}

void Add(ScriptSources::Archive& archive, const Module& module) {
    const std::string name = Support::ReplaceAll(module.path, KeyConst::AAAExt, "");
    // When no character lies outside the set, find_last_not_of gives npos, and adding 1 wraps it
    // to 0, so the whole name is the word. "data/items" gives "items", and so would "my-items".
    const std::string word = name.substr(
        name.find_last_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") + 1);
    if (word.empty())
        throw FormatError("{}: a module's name must end in an ASCII letter, a digit or \"_\"", module.file);
    if (const auto [other, isNew] = archive.emplace(word, module); !isNew) {
        throw FormatError("{} and {} have the same last word '{}', by which the client finds a module",
                          other->second.file, module.file, word);
    }
}

}  // namespace

ScriptSources::ScriptSources(const std::string& source) {
    const std::string dataPrefix = std::string(KeyConst::DDD) + "/";
    const std::string dataFolder = source + "/" + dataPrefix + KeyConst::TTT;
    preloaded = ModulesIn(source + "/" + KeyConst::AAA, "");
    std::ranges::copy(ModulesIn(dataFolder, dataPrefix), std::back_inserter(preloaded));
    // The client asks the data archive for every name that begins so, wherever its file lies.
    for (const Module& module : preloaded)
        Add(module.path.starts_with(KeyConst::DDD) ? data : code, module);

    // With the error code, a folder that cannot be opened gives an empty loop, and so no
    // languages, instead of an exception.
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(Support::FolderOf(dataFolder), missing)) {
        const std::string folder = entry.path();
        if (!folder.starts_with(dataFolder + "_") || !entry.is_directory())
            continue;
        const std::string language = folder.substr(dataFolder.size() + 1);
        if (!Game::LanguageCode::CheckValid(language) || language == Game::LanguageCode::cn)
            throw FormatError("{}: '{}' is no language that has script data of its own", folder, language);
        Archive& archive = languageData[language];
        for (const Module& module : ModulesIn(folder, dataPrefix))
            Add(archive, module);
        // insert leaves the words that are already there, so the language's own modules win and
        // the base fills the gaps. If it came before the loop, Add would report each replaced
        // module as a duplicate.
        archive.insert(data.begin(), data.end());
    }
}

// Compiles the script to find its errors but does not run it. The result is the source text
// without its byte order mark, not bytecode.
Support::Bytes ScriptSources::ReadChecked(const std::string& file) {
    const std::string whole = Support::ReadTextFile(file);
    const std::string_view text = Support::WithoutByteOrderMark(whole);
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    // With an empty chunk name the message is ":LINE: reason", and the path in front is not cut short.
    if (luaL_loadbuffer(state.get(), text.data(), text.size(), "=") != 0)
        throw FormatError("{}{}", file, lua_tostring(state.get(), -1));
    return Support::ToBytes(text);
}

Support::Bytes ScriptSources::Build(const Archive& archive) {
    std::vector<Engine::ArchiveObject> objects;
    for (const auto& [word, module] : archive)
        objects.push_back(Engine::TextObject(word, ReadChecked(module.file)));
    return Engine::WriteArchive(objects);
}

}  // namespace Pack
