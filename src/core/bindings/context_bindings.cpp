// The context's operations as scripts see them; its values are in context_value_bindings.cpp.

#include "binding/registry.h"
#include "binding/state.h"
#include "core/config/base_setting.h"
#include "core/context/game_context.h"
#include "engine/runtime/engine_log.h"
#include "launcher_ui/alert_window.h"
#include "launcher_ui/cn_res.h"
#include "launcher_ui/loading_page.h"
#include "patch/manifest/version_asset.h"
#include "patch/manifest/version_reader.h"
#include "script/host/lua_asset_loader.h"
#include "sdk/sdk_mgr.h"
#include "support/digest.h"

namespace Game {

// Declared outside the unnamed namespace so that it has external linkage and the loop at the end
// of this file links to the definition that lives with the value bindings. Moved into the
// namespace below, the same line would declare a separate function, local to this file and without
// a body.
void BindContextValues(Binding::ClassBuilder<GameContext> context);

namespace {

using Builder = Binding::ClassBuilder<GameContext>;
using Action = Support::Action;
using Binding::Select;
using std::string;

// Only the address of this constant is used, not its value. The getter, the removal and the
// addition of OnDestroyCallback must all pass this same address, or a script would read back or
// replace a different callback from the one it set. Native code that registers under an address of
// its own cannot collide with it.
constexpr char kScriptsOwner = 0;  // the key of the callback that scripts set

// The chain works by position: Doc and Defaults apply to the entry registered just before them,
// and Defaults fills the last parameters. An entry inserted between a method and its Defaults or
// Doc would take them over. Some texts also speak for their neighbours, as the one of
// GetShowSceneSplash does for the four entries after it, so those must stay together and in order.
// A text that does not say "Any thread" falls under the main-thread rule in the class's own Doc.
void BindLifeCycle(Builder context) {
    // The 30 in the first text is typed by hand while the value comes from the constant, so the
    // two have to be changed together. The two ways onto the main thread differ in pace:
    // AddSyncActionQueue runs one function a frame, so 90 queued ones take 1.5 seconds at 60
    // frames a second and 2 seconds at 45, and AddDoAction drops a function whose name is still
    // pending. The repair runs from FixClient through the alert window's submit button to
    // RestoreClient, which clears with (true, true) and quits; ClearDownload(false, false) instead
    // removes only the first-run files and the patch folder.
    context.Constant("CLIENT_VERSION", GameContext::CLIENT_VERSION)
        .Doc("The version of this client framework: 30.")
        .StaticMethod("GetInstance", &GameContext::GetInstance)
        .StaticMethod("Quit", &GameContext::Quit)
        .Doc("Logs \"App Quit\", sets IsQuit and quits the application.")
        .StaticMethod("StackOverflow", &GameContext::StackOverflow)
        .Doc("Prints \"There is StackOverflow exception\" to standard output.")
        .Method("AddDoAction", &GameContext::AddDoAction)
        .Doc(
            "Any thread. Runs the function on the main thread at the next frame, unless one of that name is "
            "pending already: then it is dropped.")
        // The scripts' own destroy callback: setting replaces it, nil removes it. Native ones stay.
        .Property(
            "OnDestroyCallback",
            [](const GameContext& ctx) { return ctx.GetOnDestroyCallback(&kScriptsOwner); },
            [](GameContext& ctx, Action action) {
                // The removal comes first so that an assignment replaces the callback, whatever
                // adding under a key already in use would do. If a script sets f and later g, f is
                // taken out here and only g remains under the scripts' key. For nil this removal
                // is the step that matters, as there is no function to put in its place.
                ctx.RemoveOnDestroyCallback(&kScriptsOwner);
                // The action was received by value, so it can be moved on without another copy; it
                // must not be used after this call.
                ctx.AddOnDestroyCallback(&kScriptsOwner, std::move(action));
            })
        .Doc(
            "Runs once when the launch behaviour is destroyed. Setting it replaces the scripts' own "
            "callback, nil removes it; those of native code stay.")
        .Method("AddSyncActionQueue", &GameContext::AddSyncActionQueue)
        .Doc(
            "Any thread. Queues the function for the main thread, which runs one queued function a frame, in "
            "order.")
        .Method("CreateDirectory", &GameContext::CreateDirectory)
        .Doc(
            "Any thread. Makes the folder and its parents when missing; raises an error when it cannot. "
            "Ignores \"\".")
        .Method("GetShowSceneSplash", &GameContext::GetShowSceneSplash)
        .Doc("False. This one and the four that follow, which do nothing, are kept for older scripts.")
        .Method("ShowSceneSplash", &GameContext::ShowSceneSplash)
        .Method("HideSceneSplash", &GameContext::HideSceneSplash)
        .Method("ShowSplash2Bg", &GameContext::ShowSplash2Bg)
        .Method("HideSplash2Bg", &GameContext::HideSplash2Bg)
        .Method("OnHideSplash", &GameContext::OnHideSplash)
        .Doc("Tells the host, through the SDK call \"onHideSplash\", that its native splash may go.")
        .Method("ReleaseLuaAB", &GameContext::ReleaseLuaAB)
        .Doc("Releases the script archives that the launch loaded.")
        .Method("SetPatchStep", &GameContext::SetPatchStep)
        .Doc(
            "Passes the step of the patch update, as a number, to LuaLaunchManager.Instance:SetPatchStep "
            "when the scripts have it; never raises.")
        .Method("FixClient", &GameContext::FixClient)
        .Defaults("")
        .Doc(
            "Offers the repair in the alert window, with these tips or, for \"\", the key \"TIPS_10\". "
            "Submit runs RestoreClient; cancel closes the window.")
        .Method("LuaOnfixClient", &GameContext::FixClient)
        .Defaults("")
        .Doc("The same as FixClient.")
        .Method("RestoreClient", &GameContext::RestoreClient)
        .Doc(
            "Deletes everything that was downloaded (ClearDownload(true, true)), calls "
            "UtilsBase.RestoreClient when the scripts have it, and quits, also when it raises.")
        .Method("ClearDownload", &GameContext::ClearDownload)
        .Doc(
            "Stops the downloads and waits for their threads, then deletes their results: with the first "
            "true the whole local resource folder, else only the files whose absence makes the next launch a "
            "first run; with the second true the temporary folder, else the patch folder. Raises an error "
            "before the context has its folders.")
        .Method("DoUnloadUnusedAssets", &GameContext::DoUnloadUnusedAssets)
        .Doc(
            "Calls GoPoolManager.Instance:ReleaseAll when the scripts have it, unloads the archives that "
            "nobody references, collects the scripts' garbage, has the engine free what nothing uses and "
            "hands freed memory back to the system.")
        .Method("DoSystemGC", &GameContext::DoSystemGC)
        .Doc("Hands freed memory back to the system.")
        .Method("SetEngineLogEnabled", &GameContext::SetEngineLogEnabled)
        .Doc("Turns the engine's log on or off, and logs the change either way.")
        .Field("_LogCallbackEventHandler", &GameContext::LogCallbackEventHandler)
        .Doc(
            "Set by scripts: gets each entry of the engine's log (message, stack trace, type), on the main "
            "thread.");
}

// ShowRemoteFail is bound twice because the C++ method is overloaded, and Select names the exact
// parameter list of the overload meant; a changed signature has to be changed here too. The forms
// differ in their first argument: a call with a text and two functions fits the first, one with
// just two functions fits the second. Each needs its own Defaults, which lets scripts leave out
// the two button keys, while the one Doc after them describes both.
void BindDialogs(Builder context) {
    // The text table, the loading page and the alert window can each be had in two ways, as a
    // method and as a read-only property, through the same getter. Since that getter makes the
    // object on first use, merely reading ctx.AlertWindow can create the window.
    context.Method("ShowAlertWindow", &GameContext::ShowAlertWindow)
        .Defaults("", "")
        .Doc(
            "Shows the alert window with the tips, a yellow note, the two callbacks and the button texts: "
            "launcher text keys, and a text that is no key shows as it is. Empty button texts are \"BTN_0\" "
            "and \"BTN_1\". The window hides after either button.")
        .Method("ShowRemoteFail",
                Select<string, Action, Action, string, string>(&GameContext::ShowRemoteFail))
        .Defaults("", "")
        .Method("ShowRemoteFail", Select<Action, Action, string, string>(&GameContext::ShowRemoteFail))
        .Defaults("", "")
        .Doc(
            "The network-failure question in the alert window: the tips key given, or \"ERROR_1\"; the "
            "buttons \"BTN_0\" and, online, \"BTN_1\" or, offline, \"BTN_2\" unless given. Without a cancel "
            "callback, a cancel key of \"BTN_3\" quits the application. Offline, cancel leaves the window "
            "open and runs each time.")
        .Method("TranslateCnRes", &GameContext::TranslateCnRes)
        .Doc("The launcher text of the key in the current language, or the key itself when it has none.")
        .Method("GetCnRes", &GameContext::GetCnRes)
        .Doc("The launcher's text table, its loading page and its alert window, made on first use.")
        .Method("GetLoadingPage", &GameContext::GetLoadingPage)
        .Method("GetAlertWindow", &GameContext::GetAlertWindow)
        .ReadOnly("CnRes", &GameContext::GetCnRes)
        .ReadOnly("LoadingPage", &GameContext::GetLoadingPage)
        .ReadOnly("AlertWindow", &GameContext::GetAlertWindow);
}

// Host values come in two kinds that are easy to mix up. The methods GetNetworkType and
// GetGeTuiClientid ask the host on each call, while the properties NetworkType and GeTuiClient
// keep the first answer. If NetworkType was first read on "WIFI" and the device then moves to
// mobile data, the property still says "WIFI" and only the method can show the change. The shared
// objects differ as well: asking for a new hasher leaves the shared one alone, but asking for a
// new string builder also replaces the shared one.
void BindServices(Builder context) {
    // A failed fetch reaches the same callback as a good one, as a text that begins with "error:
    // ", so scripts have to test for that prefix. The callback can also be long in coming: with 2
    // tries of up to 8 seconds, the first address alone may take 16 seconds before the backup root
    // gets its turn, and the retry question then waits for the player. For LogInfo the defaults
    // have meanings of their own: LogInfo(tag, message) passes 0 and 0, which stamps the line with
    // the current time and leaves out the costTime part.
    context.Method("GetRemoteTxt", &GameContext::GetRemoteTxt)
        .Doc(
            "Fetches a text by GET, with that many tries of up to 8 s each, then up to 3 on the backup "
            "content root when the address lies on a content root that has one, and calls back on the main "
            "thread with the text, or with \"error: \" and the reason. When the tries fail, the player is "
            "first offered a retry in the network-failure question, with the alert text given or \"ERROR_1\" "
            "for nil; \"\" offers none, and neither does a client whose script core has not loaded yet.")
        .Method("GetRemoteTxtByPost", &GameContext::GetRemoteTxtByPost)
        .Doc(
            "The same by POST: the table's item \"args\" is sent as a JSON body and its item \"headers\" as "
            "request headers. Raises an error without a table.")
        .Method("GetMd5String", &GameContext::GetMd5String)
        .Doc("Any thread. The MD5 of the text's bytes, in upper-case hexadecimal.")
        .Method("GetSHA1String", &GameContext::GetSHA1String)
        .Doc("Any thread. The SHA-1 of the text's bytes, in upper-case hexadecimal.")
        .Method("GetShareMd5", &GameContext::GetShareMd5)
        .Doc("The shared hasher, made on first use; with true a separate new one. GetShareSHA1 likewise.")
        .Method("GetShareSHA1", &GameContext::GetShareSHA1)
        .Method("GetShareStringBuilder", &GameContext::GetShareStringBuilder)
        .Doc("The shared builder, made on first use; with true a new one, and the shared one is renewed too.")
        .Method("CheckIsOpenNetwork", &GameContext::CheckIsOpenNetwork)
        .Doc("Whether the device reports the internet reachable, by mobile data or a local network.")
        .Method("CheckNetworkRechable", &GameContext::CheckNetworkRechable)
        .Defaults(true)
        .Doc(
            "Whether a network request may start: the host's network type is not \"None\", and with true the "
            "device also reports the internet reachable.")
        .Method("GetNetworkType", &GameContext::GetNetworkType)
        .Doc("Asks the host each time; \"WIFI\" when it gives nothing or fails.")
        .Method("GetGeTuiClientid", &GameContext::GetGeTuiClientid)
        .Doc("The push client id from the host, asked each time; \"\" when it has none or the call fails.")
        .ReadOnly("NetworkType", &GameContext::NetworkType)
        .ReadOnly("GeTuiClient", &GameContext::GeTuiClient)
        .Doc("NetworkType and this one ask the host once for the life of the context.")
        .Method("OpenAppSettings", &GameContext::OpenAppSettings)
        .Doc("False: this client cannot open the device's settings page. TryOpenAppSettings neither.")
        .Method("TryOpenAppSettings", &GameContext::TryOpenAppSettings)
        .Method("GetKeyboardHeight", &GameContext::GetKeyboardHeight)
        .Doc(
            "In pixels: the screen height less the visible part of the host's view; 0 on platforms other "
            "than Android.")
        .Method("InvokeNextFrame", &GameContext::InvokeNextFrame)
        .Doc("Runs the function on the next frame; without the file loader it logs an error and drops it.")
        .Method("InvokeNextNFrame", &GameContext::InvokeNextNFrame)
        .Doc(
            "Runs the function that many frames later, with 0 or less at once; without the file loader it "
            "logs an error and drops it.")
        .StaticMethod("GetNowTime", &GameContext::GetNowTime)
        .Defaults(false)
        .Doc(
            "Any thread. The local time as \"yyyy-MM-dd HH:mm:ss\"; with true followed by \"|\" and the "
            "seconds since start-up, with three decimals.")
        .StaticMethod("LogInfo", &GameContext::LogInfo)
        .Defaults(0, 0)
        .Doc(
            "Any thread. Logs the step line \"========== tag, message, time: T\", with \", costTime: C\" "
            "when the cost is above 0. Times are in seconds since start-up; a time of 0 means now.")
        .Method("IsIpv6", &GameContext::IsIpv6)
        .Doc("False. OpenDevelopTips does nothing.")
        .Method("OpenDevelopTips", &GameContext::OpenDevelopTips)
        // This client shares nothing; scripts that were written for one that does still run.
        .Method("InitShareSDK", [](GameContext&, const Binding::Table&) {})
        .Doc("This one and Share do nothing: this client shares nothing.")
        .Method("Share", [](GameContext&, const Binding::Table&, int) {})
        .Method("CreateSdkManager", &GameContext::CreateSdkManager)
        .Doc("Makes the SDK manager when there is none, and returns it.")
        .Method("GetSdkIsInit", &GameContext::GetSdkIsInit)
        .Doc("Whether the SDK manager exists and has started its SDK; false when NoSdk is on.")
        .ReadOnly("SdkManager", &GameContext::SdkManager)
        .Doc("Nil until it is made.")
        .ReadOnly("SdkRegion", &GameContext::SdkRegion)
        .Doc("The build's region, which chooses the SDK handlers.");
}

// Scripts get nil for an MD5 that is not there.
template <auto GetAsset>
std::optional<string> Md5Of(GameContext& context, const string& physicalPath) {
    // GetAsset is a member pointer fixed at compile time, so one template serves both the local
    // lookup and the one that may use the packaged manifest. The parentheses around
    // context.*GetAsset are required, because a call binds more tightly than the .* operator.
    const VersionAssetPtr entry = (context.*GetAsset)(physicalPath);
    // The MD5 is wrapped in an optional so that both arms of the conditional have a common type. A
    // missing entry becomes nil, which scripts can tell from an entry whose MD5 is an empty text.
    // The optional holds its own copy, so the result does not depend on how long the entry lives.
    return entry ? std::optional(entry->md5) : std::nullopt;
}

// The choice in GetOpenVersionAsset is made per manifest, not per path. Once there is a local
// manifest, a path that only the packaged one lists gives nil, with no second lookup.
// GetVersionAsset does not turn to the packaged manifest at all. The MD5 forms follow the same two
// rules, as each runs the lookup of its counterpart.
void BindSettings(Builder context) {
    // GetNextCheckGamePath walks a ring. With CheckGamePath C and the list A, B, it answers A for
    // C, B for A and C for B, and an unknown address also gives A. It does not report the end of
    // the round, so a caller that retries along it needs its own limit. IsDeviru judges only the
    // text it is given: "1" is true, while "0" and "" are false. SetMixPaths works from the
    // content roots, so they must be in place before it is called.
    context.Method("GetVersionAsset", &GameContext::GetVersionAsset)
        .Doc(
            "The entry of the physical path in the local manifest; nil when there is none. "
            "GetVersionAssetMd5 gives its MD5.")
        .Method("GetVersionAssetMd5", &Md5Of<&GameContext::GetVersionAsset>)
        .Method("GetOpenVersionAsset", &GameContext::GetOpenVersionAsset)
        .Doc("The same in the local manifest when there is one, else in the packaged one.")
        .Method("GetOpenVersionAssetMd5", &Md5Of<&GameContext::GetOpenVersionAsset>)
        .Method("IsDeviru", &GameContext::IsDeviru)
        .Doc("Whether the text is \"1\": pass DevIruFlag to ask whether this is a first-zone build.")
        .Method("SetMixPaths", &GameContext::SetMixPaths)
        .Doc(
            "Derives the remote, patch, sub-package and backup patch folders of the platform from the "
            "content roots.")
        .Method("ConvertRemoteVersion", &GameContext::ConvertRemoteVersion)
        .Doc("Sets RemoteResVersion.")
        .Method("GetRemotePhpUrl", &GameContext::GetRemotePhpUrl)
        .Defaults("")
        .Doc(
            "The request for the remote settings document at that address, or at CheckGamePath for \"\": "
            "with the game, channel, build, bundle id, first-zone and sub-package values and a random number "
            "as its query. Logs it.")
        .Method("GetNextCheckGamePath", &GameContext::GetNextCheckGamePath)
        .Doc(
            "The address to try after the given one: the first of CheckGamePathList after CheckGamePath or "
            "an unknown address, then the next of the list, then CheckGamePath again.")
        .Method("CheckIsReview", &GameContext::CheckIsReview)
        .Doc(
            "Whether this is a build under store review: a review parameter is set, DownloadGamePath is "
            "\"verify\", or the started SDK says so.");
}

// The ways to change the language reach different distances. Assigning CurLanguage only stores the
// code, while SetCurLanguage also moves the old code to LastLanguage and informs the preferences
// and the SDK. With "en" as both current and last, SetCurLanguage("fr") leaves "en" as the last,
// so HasChangeLang becomes true, and SetLastLanguage("fr") makes it false again. A switch to "cn"
// is an exception: HasChangeLang is false then, whatever the last language was.
void BindLanguage(Builder context) {
    // For UpdateSupportLanguage, the text "en|fr,fra_" gives "en" the prefix "en_", made from the
    // code, and "fr" the prefix "fra_", taken from after the comma. The lambdas for
    // GetAssetPathLang and CheckMultiLangDownload fix the script call to a single path. With "fr"
    // as the current language and DownloadAllLang off, CheckMultiLangDownload accepts assets of
    // "fr" and those of no language, and refuses one of "en" as well as a script data archive of
    // no language.
    context.Method("LoadLanguage", &GameContext::LoadLanguage)
        .Doc(
            "Chooses the language from the SDK, the player's choice, the device and the build's default, "
            "stores it and returns it; \"\" when that fails, which is logged.")
        .Method("UpdateSupportLanguage", Select<const string&>(&GameContext::UpdateSupportLanguage))
        .Doc(
            "Replaces the languages that the build supports, from a text such as \"en|fr,fra_\": codes split "
            "by \"|\", each with its asset prefix after a comma where that is not the code and \"_\". \"\" "
            "changes nothing.")
        .Method("CheckSupportLanguage",
                [](GameContext& ctx, const string& lang, std::optional<string>& langPrefix) {
                    // The C++ method writes the prefix through a pointer, which scripts have no
                    // use for, so it goes into this local first and leaves through the reference
                    // parameter as a second result.
                    string prefix;
                    const bool isSupported = ctx.CheckSupportLanguage(lang, &prefix);
                    // The prefix is passed on only for a supported language; whatever the call
                    // left in the local otherwise is dropped. After "en|fr,fra_" a script gets
                    // true and "fra_" for "fr", but false and nil for "de".
                    langPrefix = isSupported ? std::optional(prefix) : std::nullopt;
                    return isSupported;
                })
        .Doc(
            "Whether the build supports the language; the asset prefix of a supported one follows the "
            "result, else nil.")
        .Method("GetLastLanguage", &GameContext::GetLastLanguage)
        .Doc("The language whose resources were last brought up to date, from the preferences on first use.")
        .Method("SetCurLanguage", &GameContext::SetCurLanguage)
        .Doc(
            "Switches the language: the current one becomes the last, and the new one goes to the "
            "preferences and the SDK. Any code is accepted and stored, also one that the build cannot play, "
            "being unsupported or without script data in the manifest, and then the next launch falls back "
            "to the build's default: ask CheckSupportLanguage first. Only what is looked up later follows at "
            "once, such as TranslateCnRes and TransAssetPathByI18N. Texts already on screen, the scripts' "
            "data modules and the language's archives follow only after a soft restart, which runs the "
            "launch again: to show the new language, call Game.Logic.GameReset.GetInstance():Reset().")
        .Method("SetLastLanguage", &GameContext::SetLastLanguage)
        .Doc("Stores it, also in the preferences; \"\" is ignored.")
        .ReadOnly("HasChangeLang", &GameContext::HasChangeLang)
        .Doc("Whether the current language is not \"cn\" and differs from the last.")
        .Property("CurLanguage", &GameContext::CurLanguage, &GameContext::AssignCurLanguage)
        .Doc(
            "Any thread. Setting it only stores it; SetCurLanguage is the switch that the preferences and "
            "the SDK hear of.")
        .Property("LastLanguage", &GameContext::LastLanguage)
        .Method("TransAssetPathByI18N", &GameContext::TransAssetPathByI18N)
        .Doc(
            "The current language's variant of the logical path, its prefix and the path, when the local "
            "manifest lists that variant's archive; else the path.")
        .Method("GetAssetPathLang",
                [](GameContext& ctx, const string& path) { return ctx.GetAssetPathLang(path); })
        .Doc(
            "Any thread. The language of an asset path, by its prefix or as a language's script data "
            "archive; \"cn\" for one of no language.")
        .Method("CheckMultiLangDownload",
                [](GameContext& ctx, const string& path) { return ctx.CheckMultiLangDownload(path); })
        .Doc(
            "Any thread. Whether the asset is to be downloaded: DownloadAllLang is on, it is of the current "
            "language, or it is of no language and no script data archive.");
}

}  // namespace

// Registers the types that the context hands out, then the context class, and last fills that
// class through the binders. The types registered without members are handles: a script can keep
// one and pass it back, but has to go through a context method to do anything with it. Giving one
// of them a member would make its "Scripts only hold it" text untrue.
void BindGameContext(Binding::Registry& registry) {
    // Scripts only hold these and hand them back; they have no members of their own.
    registry.Class<Support::Digest>("Game.Logic.Digest")
        .Doc("A shared MD5 or SHA-1 hasher, from ctx:GetShareMd5 or ctx:GetShareSHA1. Scripts only hold it.");
    registry.Class<StringBuilder>("Game.Logic.StringBuilder")
        .Doc("A shared text builder, from ctx:GetShareStringBuilder. Scripts only hold it.");
    registry.Class<Binding::State>("Game.Logic.LuaState")
        .Doc("The script VM, ctx.LuaState. Scripts only hold it and hand it to what is made with it.");
    // The context and the sub-package manager hold their readers through shared pointers, and
    // GameReset::LeaveReadersToProcessEnd takes a further share of them before the process ends.
    // No member is bound here that could close a reader, so scripts cannot end one that native
    // code still reads from.
    registry.Class<VersionReader>("Game.Logic.VersionReader")
        .Doc(
            "A version manifest that has been read, such as ctx.LocalAssetVersionReader. Scripts only hold "
            "it and hand it on, as to CheckAssetMd5Processor:Init; ctx:GetVersionAsset and "
            "ctx:GetOpenVersionAsset read entries.");
    registry.Class<LuaAssetLoader>("Game.Logic.LuaAssetLoader")
        .Doc(
            "The loader of the script archives, ctx.LuaAssetLoader, which the launch makes and every later "
            "require reads modules from. Scripts only hold it; ctx:ReleaseLuaAB releases its archives.");
    registry.Class<CnRes>("Game.Logic.CnRes")
        .Doc(
            "The launcher's text table, from ctx:GetCnRes. Scripts only hold it: ctx:TranslateCnRes reads "
            "it.");
    registry.Class<LoadingPage>("Game.Logic.LoadingPage")
        .Doc(
            "The launcher's loading page, from ctx:GetLoadingPage, which the launch shows and updates. "
            "Scripts only hold it.");
    // ShowAlertWindow, ShowRemoteFail, FixClient and the retry question of GetRemoteTxt all appear
    // in this one window, so a change to how it opens or hides affects each of them.
    registry.Class<AlertWindow>("Game.Logic.AlertWindow")
        .Doc(
            "The launcher's alert window, from ctx:GetAlertWindow. Scripts only hold it: ctx:ShowAlertWindow "
            "and ctx:ShowRemoteFail show it.");
    // The names are listed by hand, so a new enumerator stays unknown to scripts until it is added
    // here. SetPatchStep hands the step over as a number, which means that reordering the C++
    // enumeration changes what LuaLaunchManager receives even though the names stay the same.
    registry
        .Enum<PatchStepType>("Game.Logic.PatchStepType", {{"None", PatchStepType::None},
                                                          {"VersionCheck", PatchStepType::VersionCheck},
                                                          {"DealPatch", PatchStepType::DealPatch},
                                                          {"DownVersion", PatchStepType::DownVersion},
                                                          {"DiffAsset", PatchStepType::DiffAsset},
                                                          {"DownloadBegin", PatchStepType::DownloadBegin},
                                                          {"Downloading", PatchStepType::Downloading},
                                                          {"DownloadEnd", PatchStepType::DownloadEnd}})
        .Doc("Where the patch update stands, as ctx:SetPatchStep passes it to the scripts.");
    // Each binder takes the builder by value, so this one stays unchanged and every group of
    // members starts from the same class registration.
    const Builder context =
        registry.Class<GameContext>("Game.Logic.GameContext")
            .Doc(
                "The process context, the global \"ctx\": the paths, switches and settings of this launch, "
                "the launcher's dialogs and texts, web texts, hashing, languages and the objects that the "
                "launch made. A soft restart replaces it. Main thread, unless a member says otherwise.");
    // The braces form a list of plain function pointers, so every binder needs the same signature,
    // a Builder taken by value and no result; one that differs does not compile here. A new group
    // of members takes effect only once its function is in this list. The values are bound first,
    // then the operations in the order in which they are defined above.
    for (const auto bind :
         {BindContextValues, BindLifeCycle, BindDialogs, BindServices, BindSettings, BindLanguage})
        bind(context);
}

}  // namespace Game
