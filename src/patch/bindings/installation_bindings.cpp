// What scripts see of keeping an installation whole: the sub-package download, the MD5 check and the A/B
// variant.

#include "asset/naming/asset_paths.h"
#include "binding/registry.h"
#include "binding/value.h"
#include "patch/subpackage/cs_subpackage_manager.h"
#include "patch/verify/check_asset_md5_processor.h"
#include "patch/version/ab_version.h"

namespace Game {
namespace {

using Manager = CSSubpackageManager;

// The text values of a script table; the others are skipped.
std::vector<std::string> TextsOf(const Binding::Table& table) {
    // Only the values matter: keys are not looked at, so a list and a table with named entries
    // both work. {"a", true, x = "b"} gives "a" and "b". Duplicates are kept, and a table without
    // any text gives an empty list, not an error.
    std::vector<std::string> texts;
    for (const auto& [key, value] : table.Entries()) {
        // The text is moved out of the optional, which belongs to this pass of the loop alone, so
        // the table keeps its own value.
        if (auto text = value.AsText())
            texts.push_back(std::move(*text));
    }
    return texts;
}

}  // namespace

// Each Doc describes the entry just before it, and the first one describes the class, so a new
// entry must not be put between a method and its text. The quoted names are what scripts call:
// changing one breaks the scripts, while the C++ function behind it can be renamed freely.
// DecreaseAssetLoadCount has no text of its own because the entry before it explains the pair.
void BindCSSubpackageManager(Binding::Registry& registry) {
    // No constructor is registered, so scripts obtain the object through GetInstance. Most entries
    // bind a member directly; a lambda stands where a script table has to become a list of texts
    // first, or where an assignment has to do two things. Both spellings of the sub-package flag
    // lead to the same member, so they cannot disagree.
    registry.Class<Manager>("CSSubpackageManager")
        .Doc(
            "Fetches in the background, while the game runs, the archives that the installation package "
            "leaves out, and answers whether an archive is still to come. Each steering call does nothing "
            "unless a download is due and the status fits. Main thread only.")
        .StaticMethod("GetInstance", &Manager::GetInstance)
        .Method("Dispose", &Manager::Dispose)
        .Doc("Stops the download and drops the singleton; the next GetInstance makes a new one.")
        .Method("OnDestroyCallBack", &Manager::OnDestroyCallBack)
        .Doc("Stops the download threads and the host's downloader.")
        .Method("Init", &Manager::Init)
        .Doc(
            "Reads the package's \"subpackage.json\" when a download is due, then calls the function once "
            "on the main thread; without a due download it calls it at once. A manifest that cannot be "
            "loaded is logged and ends the download for this version.")
        .Method("SetLocalDict", &Manager::SetLocalDict)
        .Doc(
            "After the scan of the local folder, lists the archives still missing. When none are, the "
            "download counts as done and NeedDownload turns false.")
        .Method("CheckCreateDownloadThread", &Manager::CheckCreateDownloadThread)
        .Doc(
            "Starts the download threads, or hands the waiting files to the host's downloader, and starts "
            "the progress report.")
        .Method("StartDownload", &Manager::StartDownload)
        .Doc("From \"Init\" to \"Loading\": starts the download.")
        .Method("StartDownloadOnPause", &Manager::StartDownloadOnPause)
        .Doc("From \"Pause\" to \"Loading\": resumes the download.")
        .Method("PauseDownload", &Manager::PauseDownload)
        .Doc("From \"Loading\" to \"Pause\": the download threads idle until it resumes.")
        .Method("ChangeDownloadThreadCount", &Manager::ChangeDownloadThreadCount)
        .Doc(
            "With its own threads only, ignored with the host's downloader: starts more threads up to the "
            "count, and those at or above it idle.")
        .Method("AddProgressEvent", &Manager::AddProgressEvent)
        .Doc(
            "Adds a listener of (total, remaining), in bytes. It is called on the main thread every 300 ms "
            "while the status is \"Loading\", and once more with 0 remaining when all is stored.")
        .Method("AddCompleteEvent", &Manager::AddCompleteEvent)
        .Doc(
            "Adds a listener called once on the main thread, after the last progress report, when every "
            "archive is stored.")
        .Method("GetTotal", &Manager::GetTotal)
        .Doc("Bytes of all the archives to fetch; 0 before SetLocalDict has listed them.")
        .Method("GetRemain", &Manager::GetRemain)
        .Doc("Bytes not fetched yet.")
        .Method("IncreaseAssetLoadCount", &Manager::IncreaseAssetLoadCount)
        .Doc(
            "Opens a foreground download, closed by DecreaseAssetLoadCount: while one is open the "
            "background download idles. The count never goes below 0.")
        .Method("DecreaseAssetLoadCount", &Manager::DecreaseAssetLoadCount)
        .Method("HaveSubpackageFile",
                [](const Manager& manager, const Binding::Table& paths) {
                    // The table is turned into plain strings here, so the manager needs to know
                    // nothing of script values. If the table holds no text, the manager is asked
                    // about an empty list.
                    return manager.HaveSubpackageFile(TextsOf(paths));
                })
        .Doc(
            "Whether an archive of any of these logical asset paths is still to come; false for all before "
            "SetLocalDict has listed what is missing. Values that are not text are skipped.")
        .Method("HaveSubpackageFileSingle", &Manager::HaveSubpackageFileSingle)
        .Doc(
            "Whether an archive of this logical asset path, or of one it depends on, is still to come; "
            "false before SetLocalDict.")
        .Method("AddOptimalFile",
                [](Manager& manager, const Binding::Table& paths) { manager.AddOptimalFile(TextsOf(paths)); })
        .Doc(
            "The archives of these logical asset paths are fetched ahead of the others. Values that are not "
            "text are skipped.")
        .Method("GetOptimalCount", &Manager::GetOptimalCount)
        .Doc("How many archives were put ahead of the others.")
        .Method("SetResWrited", &Manager::SetResWrited)
        .Doc(
            "Takes a physical path: the asset loader has stored that archive itself, so it counts as "
            "fetched.")
        .Method("CheckInSubpackage", &Manager::CheckInSubpackage)
        .Doc(
            "Takes a physical path: whether that archive belongs to the sub-package, and so comes from the "
            "content server rather than the package when it is not stored. Once SetLocalDict has found "
            "archives missing, only those count. Always false in a build without sub-packages.")
        .Method("HaveSubpackagePhysicalFile", &Manager::HaveSubpackagePhysicalFile)
        .Doc("Takes a physical path: whether that archive is on the download list, fetched or not.")
        .Method("isExtendFile", &Manager::isExtendFile)
        .Doc("Takes a physical path: whether the manifest's \"extend\" group lists it.")
        .Method("CheckInSteam", &Manager::CheckInSteam)
        .Doc(
            "Takes a physical path: whether the manifest's \"stream\" group lists it, so false for every "
            "path when the manifest has no such group. True for every path only when no manifest was read: "
            "before Init, without a due download, or when the manifest could not be loaded or parsed.")
        .Method("CurrentStatus", &Manager::CurrentStatus)
        .Doc("\"Init\", \"Loading\" or \"Pause\".")
        .StaticProperty("isSubpackage", &Manager::isSubpackage)
        .Doc("Whether the build has sub-packages, from the build settings.")
        .StaticProperty("IsSubpackage", &Manager::isSubpackage)
        .Doc("The same flag as isSubpackage.")
        .Property("subpackVersion", &Manager::subpackVersion)
        .Doc("The \"version\" of the sub-package manifest.")
        .Property("tryCount", &Manager::tryCount)
        .Doc(
            "Tries of one archive's request before it goes back in the queue; 10 by default. A new value "
            "counts from the next request.")
        .Property("threadCount", &Manager::GetThreadCount, &Manager::SetThreadCount)
        .Doc(
            "Download threads: 8 of its own by default, or the host's count from the remote setting "
            "\"subJavaCount\".")
        .Property("NeedDownload", &Manager::NeedDownload)
        .Doc(
            "Whether a background download is still to be done: false in a build without sub-packages, and "
            "once every archive is stored for this application version and language.")
        .WriteOnly("progressUpdateEvent",
                   [](Manager& manager, Manager::ProgressListener listener) {
                       // The order matters: cleared after the adding, the event would lose the new
                       // listener too. The clearing also removes listeners that other code added
                       // through AddProgressEvent, so code that shares the event should use that
                       // method instead of this assignment.
                       manager.progressUpdateEvent.Clear();
                       // Goes through the same method that scripts call, so an assigned listener
                       // and an added one are treated alike. The property can only be written, so
                       // a script cannot read the earlier listener to put it back later.
                       manager.AddProgressEvent(std::move(listener));
                   })
        .Doc("Replaces every progress listener with this one.")
        .WriteOnly("completeEvent",
                   [](Manager& manager, Support::Action listener) {
                       // The same replacement for the completion event. The two events are
                       // separate: assigning this one leaves the progress listeners as they are.
                       // Here too the clearing has to come before the adding.
                       manager.completeEvent.Clear();
                       manager.AddCompleteEvent(std::move(listener));
                   })
        .Doc("Replaces every completion listener with this one.");
}

// Registers a step that scripts create themselves, unlike the manager above. Each construction
// makes a new object under shared ownership. Base links it to BaseProcessor, so what that class
// offers to scripts is not listed again here. The class text mentions Deal and an end event;
// neither is registered in this function.
void BindCheckAssetMd5Processor(Binding::Registry& registry) {
    using Step = CheckAssetMd5Processor;
    // Init goes through a lambda because the step takes its names as a LocalFileSet, while a
    // script passes a table. The three defaults belong to the last three arguments, so Init with
    // the completion function alone is a full call: no names, no manifest and no progress
    // function. DownloadAsset and DownloadCompleted need no conversion and are bound directly.
    registry.Class<Step>("Game.Logic.CheckAssetMd5Processor")
        .Doc(
            "A launch step that checks the files of the local resource folder against the MD5s of the local "
            "manifest, a few files each timer tick, and then downloads again, one at a time, those that "
            "differ, until all match. Deal starts it; its end event fires when the repair is done.")
        .Base<BaseProcessor>()
        .Constructor([] { return std::make_shared<Step>(); })
        .Method("Init",
                [](Step& step, std::function<void()> completedAction,
                   std::optional<std::map<std::string, bool>> dict,
                   std::shared_ptr<const VersionReader> verReader,
                   Step::CheckAsssetMd5ProgressHandler progressAc) {
                    // A set of file names: each key counts, whatever its value.
                    std::shared_ptr<LocalFileSet> names;
                    // Nil and an empty table mean different things. Nil leaves `names` null, which
                    // asks for a scan of the folder; {} gives a set that exists but is empty,
                    // which says that there are no local files. The test is therefore for the
                    // presence of the table and not for its size.
                    if (dict) {
                        names = std::make_shared<LocalFileSet>();
                        // Only the key is used, so {["a"] = true, ["b"] = false} puts both "a" and
                        // "b" into the set. To leave a file out, a script has to omit its key;
                        // setting the value to false is not enough.
                        for (const auto& [name, listed] : *dict)
                            names->Add(name);
                    }
                    // The arguments are this lambda's own copies, so they can be moved on. A null
                    // manifest and an empty progress function are passed as they are: the
                    // substitutes named in the text below are not chosen here.
                    step.Init(std::move(completedAction), names, std::move(verReader), std::move(progressAc));
                })
        .Defaults(nullptr, nullptr, nullptr)
        .AllowNil()
        .Doc(
            "Takes the function to call at the end, the stored names of the local files as a set "
            "{[name] = true} (the folder is scanned when nil; a list raises an error), the manifest "
            "(\"_version.json\" of the local folder is read when nil), and "
            "a progress function of (now, total, step), with step 1 while checking and 2 while repairing. "
            "Without that function the loading page shows the progress.")
        .Method("DownloadAsset", &Step::DownloadAsset)
        .Doc(
            "Downloads the first file that still differs, and goes on with the next; a failed download is "
            "tried again 10 s later. With nothing left, the step ends.")
        .Method("DownloadCompleted", &Step::DownloadCompleted)
        .Doc(
            "For a file that the script downloaded itself: takes its bytes and physical path and stores "
            "them when they match the manifest's MD5, then goes on with the next file. A file that the "
            "manifest does not list is logged and skipped.");
}

// Registered as a static table and not as a class: there is no object to create, and all scripts
// work on the same state. Several values can be reached in two ways, as a method and as a
// property, and both end in the same C++ function. Assigning Version is thus a full SetVersion
// call with everything it does, not a plain store.
void BindABVersion(Binding::Registry& registry) {
    // GetEnabled is a lambda because Enabled is a variable and not a function; it is read anew at
    // each call. The suffix can be set only through the Suffix property, since no SetSuffix method
    // is registered. By the texts below, a Timestamp of 1000 gives a new installation variant 1 at
    // second 900 and variant 2 at second 1100. The variant then stays, so Timestamp and VersionKey
    // should be set before the first GetVersion.
    registry.Static("Game.Logic.ABVersion")
        .Doc(
            "Assigns the installation to variant 1 or 2 of the game's content and keeps that choice across "
            "launches in a preference, once SetVersion (also through the remote setting \"ab_version\") or "
            "Save has written it: a variant that GetVersion decided by the moment alone is not stored until "
            "then. What a variant changes is up to the scripts.")
        .StaticMethod("GetEnabled", [] { return ABVersion::Enabled; })
        .Doc("The value of Enabled.")
        .StaticMethod("GetVersion", &ABVersion::GetVersion)
        .Doc(
            "The variant set by SetVersion, else the stored one, else the one of this moment: 2 once "
            "Timestamp has passed, else 1. It stays the same until SetVersion changes it.")
        .StaticMethod("GetNowTimestamp", &ABVersion::GetNowTimestamp)
        .Doc("The wall-clock time in seconds since 1970, UTC. Each call writes an info line to the log.")
        .StaticMethod("SetVersion", &ABVersion::SetVersion)
        .Doc("Sets the variant and stores it at once; 0 or less decides it anew, as GetVersion does.")
        .StaticMethod("CheckOpen", &ABVersion::CheckOpen)
        .Doc("True when Enabled and the variant is 2 or more.")
        .StaticMethod("GetSuffix", &ABVersion::GetSuffix)
        .Doc("The suffix that was set, or else the variant's number as text.")
        .StaticMethod("Save", &ABVersion::Save)
        .Doc(
            "Writes the variant to its preference when it differs from the stored one; true leaves the "
            "preference store unsaved.")
        .StaticProperty("Enabled", &ABVersion::Enabled)
        .Doc("False at start; the remote setting \"ab_version_enabled\" sets it.")
        .StaticProperty("Timestamp", &ABVersion::Timestamp)
        .Doc(
            "In seconds since 1970: from then on, an installation without a stored variant gets 2. 0, the "
            "value at start, means never; the remote setting \"ab_version_timestamp\" sets it.")
        .StaticProperty("VersionKey", &ABVersion::VersionKey)
        .Doc("The preference that keeps the variant; \"ab_version_value\" by default.")
        .StaticProperty("Version", &ABVersion::GetVersion, &ABVersion::SetVersion)
        .Doc("The same as GetVersion and SetVersion.")
        .StaticProperty("Suffix", &ABVersion::GetSuffix, &ABVersion::SetSuffix)
        .Doc("The same as GetSuffix; setting it replaces the variant's number.");
}

}  // namespace Game
