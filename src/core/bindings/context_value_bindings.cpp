// The context's values as scripts see them. Several have a second, older name.

#include "binding/registry.h"
#include "binding/state.h"
#include "core/context/game_context.h"
#include "core/loader/loader_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "net/socket/protocol_dispatcher.h"
#include "patch/manifest/version_reader.h"
#include "patch/version/ab_version.h"
#include "script/host/lua_asset_loader.h"
#include "script/map/scene_mgr.h"
#include "sdk/sdk_tools.h"
#include "sdk/voice/gme_api.h"

namespace Game {
namespace {

using Builder = Binding::ClassBuilder<GameContext>;
using Ctx = GameContext;

// A value as scripts see it: its name, its member, and what the script reference says of it when its use is
// not plain from the name (a literal, as Doc wants).
template <class T>
struct Entry {
    const char* name;
    // A pointer to a data member, so one entry serves whichever GameContext a script holds. Its
    // type must match T exactly: a `bool Ctx::*` is no `int Ctx::*`, and neither is a pointer to a
    // std::atomic<bool>, so an entry in the wrong table fails to compile.
    T Ctx::*member;
    // The default lets an entry leave the text out, as MEMBER does. Entries are filled by
    // position, and the loops in Writable and ReadOnly unpack them by position, so a fourth field
    // means changing both loops.
    std::string_view doc = {};
};

// Nested braces give the compiler nothing to deduce T from, so callers name it, as in
// ReadOnly<std::string>(...). The list's array lives until the end of the calling statement, which
// is enough because the loops finish within the call.
template <class T>
using Members = std::initializer_list<Entry<T>>;

// Registers members for reading and writing straight through their pointers. Nothing here checks a
// range or recomputes a value derived from the one that was set.
template <class T>
void Writable(Builder& context, Members<T> members) {
    for (const auto& [name, member, doc] : members)
        context.Property(name, member).Doc(doc);
}

// The counterpart for members that scripts may look at but not assign. The limit holds for scripts
// alone: native code can still change the members, so a script should read them again rather than
// keep an old value.
template <class T>
void ReadOnly(Builder& context, Members<T> members) {
    for (const auto& [name, member, doc] : members)
        context.ReadOnly(name, member).Doc(doc);
}

// Binds a flag that other threads may look at while a script changes it. The member is a template
// argument rather than a parameter, so the two lambdas need no capture.
template <auto Member>
void AtomicFlag(Builder& context, const char* name, std::string_view doc) {
    // The getter hands out the bool from load(), since an atomic cannot be copied. Its brackets
    // are needed: `.` binds tighter than `.*`, so `ctx.*Member.load()` would look for load on the
    // member pointer; assignment binds looser and needs none. Each access is atomic by itself, but
    // a script that reads the flag and writes back its opposite takes two separate steps.
    context
        .Property(
            name, [](const Ctx& ctx) { return (ctx.*Member).load(); },
            [](Ctx& ctx, bool on) { ctx.*Member = on; })
        .Doc(doc);
}

// The script name is the spelling of the member: MEMBER(ChannelDealer) becomes { "ChannelDealer",
// &Ctx::ChannelDealer }. Renaming a member therefore renames what scripts must write, unless its
// entry is written out by hand with the old name.
#define MEMBER(name) \
    { #name, &Ctx::name }
// The same with a text. The pieces of a long text count as one macro argument because no comma
// stands between them; commas inside the quotes do no harm, but one between two pieces would make
// a third argument and fail to compile. Aliases are written out in full because their name differs
// from the member's.
#define DOC(name, text) \
    { #name, &Ctx::name, text }

// An alias sits in the same table as the name it doubles, so both give scripts the same rights.
// Both point at one member: after a write to GID, PlatformChannleId reads the new value, with no
// copy to keep in step.
void BindTexts(Builder& context) {
    // The text of VerifyMsg quotes Chinese in an ordinary string literal, so its bytes depend on
    // the character sets that the compiler uses; keep the file in the encoding that the build
    // expects.
    ReadOnly<std::string>(
        context,
        {DOC(LocalPath,
             "The application's persistent data folder, without a closing slash, as are the other folders "
             "here."),
         DOC(LocalResPath,
             "The local resource folder, where the installed and downloaded archives lie: LocalPath + "
             "\"/res\", or \"/res_deviru\" for a first-zone client."),
         DOC(EditorResPath,
             "The resource folder of development mode: \"../release/\" and the platform folder (\"android\", "
             "\"ios\", \"mac\" or \"pc\"), from the working directory. Only the asset facade's development "
             "mode reads it."),
         DOC(GameVersion,
             "The app's version, from the base setting (\"game_version\"). Only scripts read it."),
         {"ApkVersion", &Ctx::GameVersion, "The same as GameVersion."},
         DOC(LoadingBgName,
             "The name of the loading page's background: the preference \"loging_bg_name\" when the context "
             "is set up, then the remote setting \"loading_name\", which is also stored in that preference "
             "for the next launch. \"keep\" keeps the package's launch picture; \"\" lets the page choose."),
         DOC(SpecArgs,
             "The remote setting \"spec_args\" as given. Split at \"_\", its first part, when not empty, "
             "becomes VerifyMsg; a second part \"0\" empties VerifyMsg and turns VerifyShowMsg off; a third "
             "part \"1\" turns VerifyShowTips on."),
         DOC(VerifyMsg,
             "The message for the player while files are verified, "
             "\"正在加载资源，此过程不需要下载文件，请耐心等待\" until SpecArgs changes it. This one and the "
             "two Verify switches are for scripts: nothing native reads them."),
         DOC(HotswapName,
             "The remote setting \"hw_name\", \"goodgoodgood.single\" until then. Only scripts read it: the "
             "hot-swap fetch has a file name of its own."),
         DOC(ReviewParam, "The remote setting \"review_param\"; when it is not \"\", CheckIsReview is true."),
         DOC(GameName,
             "The game's key, from the build settings at each launch (\"qelt\" before). The remote settings "
             "request and the install-funnel report carry it.")});
    // A write changes one string and nothing else. Setting CdnPath, for instance, leaves
    // RemotePath, PatchPath and SubpackPath as they were until SetMixPaths builds them again, and
    // that replaces what a script had put there. So set the roots first, run SetMixPaths, and
    // adjust derived paths last. The text of ADParams speaks for ChannelDealer too, so those two
    // entries must stay neighbours in this order.
    Writable<std::string>(
        context,
        {DOC(TmpPath,
             "The folder of patch work: the journal of a patch under way lies in its \"update_patch\". "
             "LocalPath + \"/tmp\", or \"/tmp_deviru\" for a first-zone client. Setting it moves that folder "
             "for later patch updates and for ClearDownload."),
         DOC(GameTmpPath,
             "Where the app version check stores a newer installer that it downloads, on Android: LocalPath "
             "+ \"/qumb_download.apk\", unless the remote settings document names a \"gameName\" in "
             "LocalPath. The check first deletes a file left here."),
         {"ApkTmpPath", &Ctx::GameTmpPath, "The same as GameTmpPath."},
         DOC(DevIruKey,
             "The preference whose value becomes DevIruFlag when the context is set up: \"last_isfirst\". "
             "Setting it later changes nothing."),
         DOC(DevIruFlag,
             "The first-zone flag, read from the preference under DevIruKey when the context is set up. "
             "\"1\" makes a first-zone client, with local folders of its own and, on phones, the content "
             "roots DevIruCdnPath and DevIruCdnBakPath. Setting it changes the next SetMixPaths, the remote "
             "settings request and ClearDownload, not LocalResPath or TmpPath."),
         DOC(CdnPath,
             "The content server's root: from the build settings, then from the base setting while no remote "
             "settings document has been applied, then from the remote setting \"cdn_path\". A web request "
             "to an address under it falls back to CdnBakPath. Setting it moves RemotePath, PatchPath and "
             "SubpackPath at the next SetMixPaths."),
         DOC(CdnBakPath,
             "The backup of CdnPath, from the remote setting \"cdn_bak_path\"; \"\" means none. On phones, "
             "PatchBakPath lies under it."),
         DOC(DevIruCdnPath,
             "The content root of first-zone clients, taken as CdnPath is, under the key "
             "\"deviru_cdn_path\". On a first-zone phone, RemotePath and PatchPath lie under it, and a web "
             "request to an address under it falls back to DevIruCdnBakPath."),
         DOC(DevIruCdnBakPath,
             "The backup of DevIruCdnPath, from the remote setting \"deviru_cdn_bak_path\". On a first-zone "
             "phone, PatchBakPath lies under it, or under CdnBakPath when it is \"\"."),
         DOC(RemotePath,
             "The platform's folder on the content server: the root and \"/android\", \"/ios\", \"/mac\" or "
             "\"/pc\". Archives of the base release that are not installed, and the file loader's remote "
             "files, come from it. SetMixPaths sets it."),
         DOC(PatchPath,
             "RemotePath + \"_patch\": the patch list, each version's manifest, base setting and hot-swap "
             "script in a folder named after the version, and every patched file as version/MD5. SetMixPaths "
             "sets it."),
         DOC(PatchBakPath,
             "The backup of PatchPath, for downloads of patched files; \"\" means none. SetMixPaths sets it "
             "on phones, and only when there is a backup root."),
         DOC(SubpackPath,
             "CdnPath + the platform folder + \"_subpatch\". Only scripts read it: sub-package archives come "
             "from PatchPath."),
         DOC(ServerListPath,
             "The server list's address, from the base setting (\"server_list_path\"). Only scripts read "
             "it."),
         DOC(PlatformName,
             "The platform tag of the install-funnel report, from the remote setting \"platform\"; with \"\" "
             "the report takes the package's name for the channel."),
         DOC(CheckGamePath,
             "The address of the remote settings document, from the base setting (\"check_game_path\"); the "
             "launch tries it first."),
         {"CheckApkPath", &Ctx::CheckGamePath, "The same as CheckGamePath."},
         DOC(ResVersion,
             "The version of the installed resources, from the local base setting (\"res_version\"). The "
             "patch update runs when RemoteResVersion differs, and the base setting that a patch brings sets "
             "it anew."),
         DOC(StreamResVersion,
             "The resource version of the package's own base setting, taken by the launch's local version "
             "check. Only scripts read it."),
         DOC(RemoteResVersion,
             "The resource version to patch to: the remote setting \"res_version\", or, when that leaves it "
             "\"\", the greatest version of the patch list that the patch update fetches from PatchPath."),
         DOC(DownloadGamePath,
             "An address to download the app from, for scripts: from the base setting "
             "(\"download_game_path\") while no remote settings document has been applied, then from the "
             "remote setting \"download_apk_path\" or, winning, \"download_game_path\". \"verify\" makes "
             "CheckIsReview true."),
         {"DownloadApkPath", &Ctx::DownloadGamePath, "The same as DownloadGamePath."},
         DOC(PlatformChannleId,
             "The platform channel id, \"888\" until the SDK's start or login result names one. While both "
             "ids are still \"888\" and \"666\", or both \"\", the launch takes those of the configuration "
             "XML. The remote settings request and the install-funnel report carry both."),
         {"GID", &Ctx::PlatformChannleId, "The same as PlatformChannleId."},
         DOC(ChannelGroupId, "The channel group id, \"666\" at start; it is taken as PlatformChannleId is."),
         {"PID", &Ctx::ChannelGroupId, "The same as ChannelGroupId."},
         MEMBER(ChannelDealer),
         DOC(ADParams,
             "ChannelDealer and this one are for scripts: \"\" at start, and nothing native reads them.")});
    // The list goes through InPlace so that scripts work on the context's own list; with a copy, a
    // write to one index would be lost. HotswapLuaTxt and hotswapLuaTxt differ only in the case of
    // the first letter, and Lua names are case-sensitive, so both are registered. Their one text
    // follows the second name and speaks for both.
    context.Property("CheckGamePathList", Binding::InPlace(&Ctx::CheckGamePathList))
        .Doc(
            "The context's own list of further addresses of the remote settings document, tried in order "
            "after CheckGamePath: an address written at an index from 1, or just after the last, is the one "
            "tried, and nil takes out the last. Assigning a table replaces the list. "
            "`for i = 1, #ctx.CheckGamePathList do` walks it; ipairs does not.")
        .Property("HotswapLuaTxt", &Ctx::HotswapLuaTxt)
        .Property("hotswapLuaTxt", &Ctx::HotswapLuaTxt)
        .Doc(
            "HotswapLuaTxt and this one are the script \"_hotswap.lua\" that the launch fetched from the "
            "patch folder of the resource version; nil when it fetched none.");
}

// Covers numbers as well as on/off values, with separate tables for bool and int because a table
// holds members of a single T. The atomic flags come last, through AtomicFlag, since they fit
// neither.
void BindSwitches(Builder& context) {
    ReadOnly<bool>(
        context,
        {DOC(IsDebug, "The base setting's \"debug\" switch. Only scripts read it."),
         DOC(Editor, "Always false: nothing sets it. AssetManager.Editor is the switch of development mode."),
         DOC(UseLocalRes,
             "Always false: nothing sets it. The context copies it to AssetManager.UseLocalRes when it is "
             "set up."),
         DOC(VerifyShowTips, "Whether tips show while files are verified; SpecArgs turns it on."),
         DOC(VerifyShowMsg, "Whether VerifyMsg shows; SpecArgs turns it off.")});
    // Plain bool members with no lock behind them, so a script must not write one while another
    // thread reads it. Timing decides whether a write has an effect: where a text names the moment
    // of reading, a later change waits for the next such moment. DownloadVarJava, for example, is
    // read when the patch update begins, so changing it halfway leaves the running update as it
    // is.
    Writable<bool>(
        context,
        {DOC(DownloadVarJava,
             "Whether patches come through the host's downloader, with JavaThreadCount threads; off, the "
             "client uses 8 threads of its own. The remote setting \"javaCount\" turns it off with 0. The "
             "patch update reads it when it begins."),
         DOC(SubDownloadVarJava,
             "The same for the background sub-package download, with SubJavaThreadCount threads; the remote "
             "setting \"subJavaCount\" turns it off with 0. The sub-package manager reads it when it starts, "
             "after the launch."),
         DOC(DownloadVarIos,
             "The remote setting \"download_var_ios\", off also when \"ios_thread_count\" is 0. This one, "
             "SubDownloadVarIos and their thread counts are for scripts: nothing native reads them."),
         DOC(SubDownloadVarIos,
             "The remote setting \"sub_download_var_ios\", off also when \"sub_ios_thread_count\" is 0."),
         DOC(UseRangeRequest,
             "Whether a download of an archive larger than UseRangeRequestSize, whose path holds no "
             "\"business\", goes by resumable byte ranges. The remote setting \"use_range_request\"; a "
             "\"use_range_request_size\" of 0 or less turns it off. Patch, repair and sub-package downloads "
             "take it when they start."),
         DOC(CheckAssetMd5,
             "Whether the patch update ends by checking the installed files against the MD5s of the local "
             "manifest and downloading again those that differ. The remote setting \"check_asset_md5\"."),
         DOC(ScanDirUseInfoMode,
             "The scan of the local resource folder walks it folder by folder instead of listing the whole "
             "tree at once; without slices or several threads, it then logs a folder that cannot be read and "
             "goes on. This and the other ScanDir values are read when a scan starts: after the patch "
             "update, and in CheckAssetMd5Processor. The remote setting \"scan_dir_use_info_mode\"."),
         DOC(ScanDirUseFallback,
             "After an error, the scan lists the folder again on the main thread, in one go. The remote "
             "setting \"scan_dir_use_fallback\"."),
         DOC(CheckGame,
             "Whether the launch fetches the remote settings document and runs the app version check: the "
             "base setting's \"check_game\". While it is on and no document has been applied, the loading "
             "page hides its progress bar, messages and repair buttons."),
         {"CheckApk", &Ctx::CheckGame, "The same as CheckGame."},
         DOC(LoadFromPhp,
             "Lowered when the context is set up, raised with IsGotPhpData; nothing native reads it."),
         DOC(IsFirstOpen,
             "Set by the patch update when it begins: true when the local resource folder lacks its "
             "first-setup tag, and then the package's files are unpacked first."),
         DOC(NoSdk,
             "Whether the client runs without the publisher SDK: the build settings' \"noSdk\", then the "
             "remote setting \"no_sdk\"; true at start. On, the launch does not start the SDK, GetSdkIsInit "
             "is false and no install-funnel report goes out. Those reports are sent by the launch and the "
             "patch update alone, each step once for its code; scripts have no call that sends or forces "
             "one, and can only keep them all back with NoSdk on."),
         DOC(NeedHotswap,
             "Whether the script \"_hotswap.lua\" is fetched into HotswapLuaTxt after the patch update; read "
             "once, then."),
         DOC(InitLuaCoreComplete,
             "Raised by the launch once the launcher's texts are loaded. From then on a failing web request "
             "may offer its retry question, a network launch step that starts waits for its request, and an "
             "applied remote settings document refreshes the loading page."),
         DOC(InitLuaComplete,
             "For scripts to raise once they have started. From then on the host's back button calls "
             "WindowManager.Instance:OnBackButtonClick() in place of the host's exit dialog, and the SDK's "
             "age notice reaches SdkManager.Instance:OnLoadRightAge."),
         DOC(NeedWaitWebProcessorEnd,
             "For scripts. On, a network launch step that starts afterwards waits for its request instead of "
             "ending after a short time-out with a copy left for later, and the launch does not re-run the "
             "steps that it deferred."),
         DOC(NeedGetPhpAgain,
             "Whether the remote settings document is to be fetched again. The launch raises it when its "
             "fetch succeeds, or starts before the SDK is up; the app version check then fetches anew and "
             "lowers it when that succeeds. Off with a document held, both reuse that document."),
         DOC(IsGotPhpData,
             "Raised once a remote settings document has been applied in full. From then on the base setting "
             "no longer sets CdnPath, DevIruCdnPath and DownloadGamePath.")});
    // No range is enforced here: what 0 or less means is up to the code that reads the value, and
    // differs from 50 files (CheckAssetMd5Num) to no slicing at all (ScanDirSpeed). At 50 files a
    // tick of 50 ms, the MD5 check hashes at most 1000 files a second, so 6000 files take about 6
    // s or more. The sizes in bytes are ints as well, and with 32 bits they end just below 2 GiB.
    // Counts and switches are separate members: a script that writes 0 to JavaThreadCount does not
    // thereby turn DownloadVarJava off.
    Writable<int>(
        context,
        {DOC(JavaThreadCount,
             "Threads of the host's downloader for patches: the remote setting \"javaCount\", 5 at start."),
         DOC(SubJavaThreadCount,
             "Threads of the host's downloader for sub-packages: the remote setting \"subJavaCount\", 2 at "
             "start."),
         DOC(IosThreadCount, "The remote setting \"ios_thread_count\", 5 at start."),
         DOC(SubIosThreadCount, "The remote setting \"sub_ios_thread_count\", 2 at start."),
         DOC(UseRangeRequestSize,
             "In bytes: the remote setting \"use_range_request_size\", 1000000 at start."),
         DOC(CheckAssetMd5Num,
             "Files that the MD5 check hashes a timer tick of 50 ms: the remote setting "
             "\"check_asset_md5_num\"; 0 or less means 50."),
         DOC(CheckAssetMd5Thread,
             "The remote setting \"check_asset_md5_thread_count\". Only scripts read it: the MD5 check runs "
             "on the main thread."),
         DOC(PatchDiffAssetMd5Num,
             "Without threads, the patch's manifest comparison hashes at most this many local files a timer "
             "tick; 0 or less compares all at once. It hashes only after a change of language. The remote "
             "setting \"patch_diff_asset_md5_num\"."),
         DOC(PatchDiffAssetMd5ThreadCount,
             "Background tasks of the manifest comparison, at most 10; 0 or less compares on the main "
             "thread. The remote setting \"patch_diff_asset_md5_thread_count\"."),
         DOC(ScanDirSpeed,
             "Without threads, the scan takes at most this many file names a timer tick, on the main thread; "
             "0 or less lists all at once. The remote setting \"scan_dir_speed\"."),
         DOC(ScanDirThreadCount,
             "Threads of the scan: 1 runs it on the serial task queue, more on that many workers, at most "
             "10; 0 or less on the main thread. The remote setting \"scan_dir_thread_count\"."),
         DOC(ShowDownloadTipsSize,
             "In bytes: in regions that show download tips, a patch at least this large asks the player "
             "before it downloads, so 0 asks for every one. The remote setting "
             "\"show_download_tips_size\".")});
    AtomicFlag<&Ctx::SkipHttpsCertCheck>(
        context, "SkipHttpsCertCheck",
        "Any thread. On, an HTTPS request trusts only a server whose certificate carries the pinned key of "
        "the package settings, in place of the normal validation; a download takes it when it starts. The "
        "remote setting \"skip_https_cert_check\".");
    AtomicFlag<&Ctx::DownloadAllLang>(
        context, "DownloadAllLang",
        "Any thread. The patch and the sub-package download fetch the files of every language, not only "
        "those of the current one and of none. The remote setting \"download_all_lang\".");
    // A second name for the same atomic, not a second flag: a write through either name is what
    // the other reads next.
    AtomicFlag<&Ctx::DownloadAllLang>(context, "mDownloadAllLang", "The same as DownloadAllLang.");
    // ClearDownload raises the flag for its own duration, so a true value does not by itself mean
    // that the client is quitting. A script that holds back work because of it should look again
    // later.
    AtomicFlag<&Ctx::IsQuit>(
        context, "IsQuit",
        "Any thread. Raised for good at quit, when the launch behaviour goes and when the context is "
        "disposed, and by ClearDownload while it runs. While it is up, a folder scan or the cleaning of an "
        "outdated resource folder stops, and a fetched archive is opened but not stored.");
}

#undef DOC
#undef MEMBER

// None of these four values lives in the context: the lambdas ignore their GameContext and go to
// statics of ABVersion. Every context object therefore shows the same values.
void BindABVersion(Builder& context) {
    // The variant and the suffix go through functions, because a read can do work: the first read
    // of ABVersionValue may decide the variant, which then sticks. So set ABVersionTimestamp
    // before anything reads it. With a timestamp of 2000000000 and no stored variant, a first read
    // at 1999999999 settles on 1 for good, while one a second later settles on 2.
    context
        .Property(
            "ABVersionEnabled", [](const Ctx&) { return ABVersion::Enabled; },
            [](Ctx&, bool enabled) { ABVersion::Enabled = enabled; })
        .Doc("Whether the installation's content variant (1 or 2) is in use.")
        .Property(
            "ABVersionTimestamp", [](const Ctx&) { return ABVersion::Timestamp; },
            [](Ctx&, int timestamp) { ABVersion::Timestamp = timestamp; })
        .Doc("In seconds since 1970: from then on, an installation without a variant gets 2; 0 means never.")
        .Property(
            "ABVersionValue", [](const Ctx&) { return ABVersion::GetVersion(); },
            [](Ctx&, int version) { ABVersion::SetVersion(version); })
        .Doc(
            "The variant: the one set, else the stored one, else the one of this moment, and the same from "
            "then on. Setting it stores it; 0 or less decides anew.")
        .Property(
            "ABVersionSuffix", [](const Ctx&) { return ABVersion::GetSuffix(); },
            [](Ctx&, const std::string& suffix) { ABVersion::SetSuffix(suffix); })
        .Doc("The variant's number as text, unless a suffix was set.");
}

// Exposes the context's live objects, which scripts then share with native code. ReadOnly means
// that a script cannot put another object in the member; it does not freeze the object behind it.
// The entries made with Property can be replaced.
void BindParts(Builder& context) {
    // Nil is an ordinary value here early on, so a script that runs during the launch must test a
    // part before using it. The entries without a text lean on this first one, which has to stay
    // at the head of the chain.
    context.ReadOnly("CanvasContainer", &Ctx::CanvasContainer)
        .Doc("This and the parts that follow are nil until the launch has made them.")
        .ReadOnly("BaseCanvas", &Ctx::BaseCanvas)
        .ReadOnly("MainCamera", &Ctx::MainCamera)
        .ReadOnly("UICamera", &Ctx::UICamera)
        .ReadOnly("LoaderManager", &Ctx::LoaderManager)
        .ReadOnly("GmeApi", &Ctx::GmeApi)
        .ReadOnly("ProtocolDispatcher", &Ctx::ProtocolDispatcher)
        .ReadOnly("Socket", &Ctx::Socket)
        .ReadOnly("LuaState", &Ctx::LuaState)
        .Doc("The script VM, for what is made with it.")
        .ReadOnly("SceneManager", &Ctx::SceneManager)
        .Property("LuaAssetLoader", &Ctx::LuaAssetLoader)
        .Property("PackageAssetVersionReader", &Ctx::PackageAssetVersionReader)
        .Doc("The version manifest of the installation package.")
        .Property("LocalAssetVersionReader", &Ctx::LocalAssetVersionReader)
        .Doc("The version manifest of the local resource folder.")
        .ReadOnly("OpenAssetVersionReader", &Ctx::OpenAssetVersionReader)
        .Doc("The local manifest when there is one, else the package's.")
        .ReadOnly("PhpJsonData",
                  [](const Ctx& ctx) {
                      // The test comes first because there may be no document to dereference. As
                      // the conversion runs at every read, a loop over the settings should take
                      // the table into a local once. Writing into the table changes that copy
                      // alone: after `ctx.PhpJsonData.a = 1`, the next read of `ctx.PhpJsonData.a`
                      // comes from a fresh table without the change.
                      return ctx.PhpJsonData ? SdkTools::ToLuaTable(*ctx.PhpJsonData) : Binding::Table();
                  })
        .Doc(
            "The remote settings document that the launch applied last, as a table made anew at every read; "
            "nil when there is none.");
}

}  // namespace

// The one function here outside the unnamed namespace, and so the way in for other files. It takes
// the builder by value, so that a caller can pass a temporary; the helpers take a Builder& and add
// to this one object in turn.
void BindContextValues(Builder context) {
    BindTexts(context);
    BindSwitches(context);
    BindABVersion(context);
    BindParts(context);
}

}  // namespace Game
