/*
 * Plans a source folder as parallel jobs and publishes the result as one version. PackVersion
 * checks and tidies the options, then a Packer reads the scripts and settings and opens the
 * output. Planning runs on one thread and claims a target for each job, so two sources with the
 * same target are reported before any job starts. The jobs import, compress and archive the files
 * and hand them to the release or write them to the output. The dependency records come after the
 * jobs, which supply the dependencies, and publishing comes last.
 */
#include "tools/pack/packer.h"

#include <algorithm>
#include <regex>

#include "asset/naming/asset_bundle_name.h"
#include "core/base/utils_compression.h"
#include "engine/assets/resources.h"
#include "engine/runtime/package_settings.h"
#include "support/error.h"
#include "support/files.h"
#include "support/paths.h"
#include "tools/pack/asset_importer.h"
#include "tools/pack/job_list.h"
#include "tools/pack/release.h"
#include "tools/pack/script_sources.h"

namespace Pack {
namespace {

using Support::FormatError;

// The slash keeps similar names apart: with the folder "ui", the path "ui/a" is below it and
// "uiold/a" is not.
bool IsBelow(std::string_view path, const std::vector<std::string>& folders) {
    return std::ranges::any_of(
        folders, [&](const std::string& folder) { return path == folder || path.starts_with(folder + "/"); });
}

std::vector<std::string> LanguagesWithData(const ScriptSources& scripts) {
    std::vector<std::string> languages;
    for (const auto& [language, archive] : scripts.languageData)
        languages.push_back(language);
    return languages;
}

// One run: turns each part of the source folder into jobs that feed the release.
class Packer {
public:
    explicit Packer(Options options)
        : mOptions(std::move(options)),
          mScripts(mOptions.source),
          mSettings(GameSettings::Read(mOptions.source, mOptions.url, LanguagesWithData(mScripts))),
          mAssets(SourcePath("assets")),
          mScenes(SourcePath("package/scenes"), SourcePath("assets")),
          mResources(SourcePath("package/resources"), SourcePath("assets")),
          mOutput(mOptions.out),
          mRelease(mOptions.resVersion, mSettings, mOutput) {}

    Summary Run() {
        PlanScripts();
        PlanMaps();
        PlanAssets();
        if (mRelease.IsFirst())
            PlanPackage();
        mJobs.Run(mOptions.progress);
        AddRecords();

        // The script is optional. Without one a single Lua comment is published, so that each
        // version has a hotswap file.
        const std::string hotswap = SourcePath("hotswap.lua");
        return mRelease.Publish(Support::FileExists(hotswap) ? ScriptSources::ReadChecked(hotswap)
                                                             : Support::ToBytes("-- Nothing to swap.\n"));
    }

private:
    std::string SourcePath(std::string_view relative) const {
        return fmt::format("{}/{}", mOptions.source, relative);
    }

    // `target` is what the job makes: a physical path, or a file of the package.
    void Plan(const std::string& subject, const std::string& target, Support::Action work) {
        // emplace keeps an existing entry, so on a clash `other` still names the first source and
        // the message can show both. Without this check two jobs would write the same file and the
        // result would depend on their timing.
        if (const auto [other, isNew] = mSubjects.emplace(target, subject); !isNew)
            throw FormatError("{} and {} would both become {}", other->second, subject, target);
        mJobs.Add(subject, std::move(work));
    }

    void PlanScripts() {
        const auto plan = [&](const std::string& folder, const std::string& path,
                              const ScriptSources::Archive& archive) {
            // The archive is captured by reference because it belongs to mScripts, which outlives
            // the jobs. The path is a parameter of `plan` and has to be copied.
            Plan(folder, path, [this, path, &archive] {
                mRelease.AddFile(path, AssetType::Asset, ScriptSources::Build(archive));
            });
        };
        plan(SourcePath("lua"), kScriptArchive, mScripts.code);
        plan(SourcePath("data/lua"), kDataArchive, mScripts.data);
        // Each language has a folder and an archive of its own: the code "en" is read from
        // data/lua_en.
        for (const auto& [language, archive] : mScripts.languageData)
            plan(SourcePath("data/lua_" + language),
                 Game::AssetBundleName::WithLanguage(kDataArchive, language), archive);
        // Called here rather than from a job, because AddModule appends to a shared list without
        // taking a lock.
        for (const ScriptSources::Module& module : mScripts.preloaded)
            mRelease.AddModule(module.path, Support::ReadFile(module.file));
    }

    void PlanMaps() {
        for (const std::string& name : Support::ListFiles(SourcePath("maps"))) {
            if (!name.ends_with(".map"))
                continue;
            const std::string file = SourcePath("maps/" + name);
            // The number has to print back as the same name. 7.map passes, but 007.map throws,
            // since the number 7 gives 7.map. A name that is no number throws as well.
            const auto number = Support::ParseNumber<std::uint32_t>(Support::StemOf(name));
            if (!number || name != fmt::format("{}.map", *number))
                throw FormatError("{}: the client finds a map only as maps/NUMBER.map", file);
            Plan(file, name, [this, name, file] {
                mRelease.AddFile(name, AssetType::Map, Game::Utils::Compress(Support::ReadFile(file)));
            });
        }
    }

    void PlanAssets() {
        mAssetPaths = mAssets.List();
        for (const std::string& logical : mAssetPaths) {
            const std::string path = AssetImporter::PhysicalPathOf(logical);
            const Delivery delivery = DeliveryOf(logical, path);
            // The graph entry is created here, while one thread is planning, so that no job
            // inserts into the shared map. The job keeps references to that entry and to
            // `logical`, so mAssetPaths must not change until the jobs are done.
            Plan("assets/" + logical, path,
                 [this, &logical, path, delivery, &dependencies = mGraph[logical]] {
                     ImportedAsset asset = mAssets.Import(logical);
                     dependencies = std::move(asset.dependencies);
                     mRelease.AddFile(path, AssetType::Asset, Engine::WriteArchive(asset.objects), delivery);
                 });
        }
    }

    Delivery DeliveryOf(const std::string& logical, const std::string& path) const {
        // The settings list logical folders, while the launcher's needs below are given as
        // physical paths, so both forms are passed in. This test comes first, so a file outside
        // the sub-package folders stays in the package whatever the extended list says.
        if (!IsBelow(logical, mSettings.subpackageFolders))
            return Delivery::Package;
        if (path.starts_with("prefabs$loadingpage$") || path == "asset$datacnresasset.asset.single")
            throw FormatError("assets/{}: the launcher needs it before any sub-package is fetched", logical);
        return IsBelow(logical, mSettings.extendFolders) ? Delivery::ExtendedSubpackage
                                                         : Delivery::Subpackage;
    }

    // Splits the assets between two records, each asset going into exactly one. Both records are
    // written even when a list is empty. It has to run after the jobs, because they fill mGraph.
    void AddRecords() {
        std::vector<std::string> ordinary;
        std::vector<std::string> activity;
        for (const std::string& logical : mAssetPaths)
            (IsBelow(logical, mSettings.activityFolders) ? activity : ordinary).push_back(logical);
        for (const auto& [path, assets] :
             {std::pair("_resources.asset", &ordinary), {"_resources_act.asset", &activity}}) {
            const Engine::ArchiveObject record = DependencyRecordObject(*assets, mGraph);
            mRelease.AddFile(path, AssetType::Record, Engine::WriteArchive({&record, 1}));
        }
    }

    // `make` is called inside the job, so reading and converting happen on the worker threads and
    // only the target is settled during planning.
    void PlanPackageFile(const std::string& subject, const std::string& target,
                         std::function<Support::Bytes()> make) {
        const std::string path = OutputTree::kPackage + target;
        Plan("package/" + subject, path,
             [this, path, make = std::move(make)] { mOutput.Write(path, make()); });
    }

    void PlanPackage() {
        const auto nameOf = [](const std::string& file) {
            return file.substr(0, file.size() - Support::ExtensionOf(file).size());
        };
        for (const std::string& file : mScenes.List()) {
            PlanPackageFile("scenes/" + file, "scenes/" + nameOf(file) + ".archive",
                            [this, file] { return Engine::WriteArchive(mScenes.Import(file).objects); });
        }
        for (const std::string& file : mResources.List()) {
            PlanPackageFile("resources/" + file, Engine::Resources::FileOf(nameOf(file)),
                            [this, file] { return Engine::WriteArchive(mResources.Import(file).objects); });
        }
        for (const std::string& file : Support::ListFiles(SourcePath("package"))) {
            // Scenes and resources were converted to archives above, so they are not copied again
            // in their source form.
            if (IsBelow(file, {"scenes", "resources"}))
                continue;
            PlanPackageFile(file, file, [this, file] {
                std::string content = Support::ReadTextFile(SourcePath("package/" + file));
                if (file == Engine::PackageSettings::kFileName) {
                    content = WithUrl(content, mOptions.url);
                    // The parse is only a check, and the text is written as it stands after the
                    // URL is filled in. The error names no file because JobList::Run puts the
                    // subject in front of it.
                    if (!Support::ParseJson(content).is_object())
                        throw FormatError("it must hold a JSON object");
                }
                return Support::ToBytes(content);
            });
        }
    }

    // Members are initialised in the order of declaration. The settings need the languages found
    // in mScripts, and the release needs the settings and the output. With mOutput after these
    // sources, bad scripts or settings throw before the output folder is touched.
    const Options mOptions;
    const ScriptSources mScripts;
    const GameSettings mSettings;
    const AssetImporter mAssets;
    const AssetImporter mScenes;
    const AssetImporter mResources;
    OutputTree mOutput;
    Release mRelease;

    JobList mJobs;
    Support::TextMap<std::string> mSubjects;
    std::vector<std::string> mAssetPaths;
    DependencyGraph mGraph;  // each job fills its own value
};

}  // namespace

Summary PackVersion(const Options& options) {
    // The version becomes a folder name below cdn/android_patch, so slashes are refused and the
    // first character must be a letter or digit, which rules out "..". An empty version fails too.
    if (!std::regex_match(options.resVersion, std::regex("[0-9A-Za-z][-._0-9A-Za-z]*")) ||
        options.resVersion == Game::VersionAsset::kBaseVersion) {
        throw Support::ArgumentError(
            "the version '{}' must be letters, digits and \"-._\", and not \"0\", which marks the package's "
            "own files",
            options.resVersion);
    }
    // At least one character must follow the two slashes. Quotes and backslashes are refused
    // because the URL is inserted into JSON text.
    if (!std::regex_match(options.url, std::regex(R"(https?://[^/\s"\\?#][^\s"\\?#]*)")))
        throw Support::ArgumentError("the URL '{}' must be an http:// or https:// address without a query",
                                     options.url);
    if (!Support::FolderExists(options.source))
        throw Support::FileError("there is no source folder {}", options.source);

    Options tidy = options;
    for (std::string* text : {&tidy.url, &tidy.source}) {
        while (text->size() > 1 && text->ends_with('/'))
            text->pop_back();
    }
    return Packer(std::move(tidy)).Run();
}

}  // namespace Pack
