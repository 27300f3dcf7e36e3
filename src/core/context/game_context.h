// The context is where the subsystems meet: it holds the paths, switches and flags of one launch and owns
// the objects that the launch makes. Scripts know it as `ctx`.
//
// A soft restart disposes it and the next launch gets a new one, so whatever runs later (a worker, a
// request) keeps a shared_ptr to the context it started with and never asks GetInstance again.
// Operations belong to the main thread unless they say otherwise.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/context/context_values.h"
#include "core/launch/base_processor.h"
#include "engine/scene/object.h"
#include "support/event.h"
#include "support/json_fwd.h"

namespace Engine {
class Camera;
class GameObject;
enum class LogType;
}  // namespace Engine

namespace Binding {
class State;
class Table;
}  // namespace Binding

namespace Support {
class Digest;
}  // namespace Support

namespace Game {

// A text that is built piece by piece; scripts only hold it and pass it back.
struct StringBuilder {
    std::string text;
};

class AlertWindow;
class BaseSetting;
class CnRes;
class GameEnter;
class GmeApi;
class LoaderManager;
class LoadingPage;
class LuaAssetLoader;
class LuaTableProxy;
class ManifestFiles;
class ProtocolDispatcher;
class SceneMgr;
class SdkMgr;
class SmartSocket;
class VersionReader;
struct ScanLocalDirArgs;
struct VersionAsset;
enum class SdkRegionType : std::int32_t;

// Where the patch update stands, as scripts are told.
enum class PatchStepType {
    None = 0,
    VersionCheck = 1,
    DealPatch = 2,
    DownVersion = 3,
    DiffAsset = 4,
    DownloadBegin = 10,
    Downloading = 11,
    DownloadEnd = 20,
};

// Language codes with their asset prefixes, in the order of the build settings.
using LanguageTable = std::vector<std::pair<std::string, std::string>>;

class GameContext : public std::enable_shared_from_this<GameContext>,
                    public LocalPaths,
                    public RemotePaths,
                    public DownloadSwitches,
                    public Versions,
                    public RemoteValues,
                    public BuildInfo,
                    public LaunchState {
public:
    using Action = Support::Action;
    using TextCallback = std::function<void(const std::string&)>;

    static constexpr int CLIENT_VERSION = 30;

    // Made on first use, and anew after Dispose. Any thread; shared_from_this() keeps it.
    static GameContext& GetInstance();
    GameContext();
    ~GameContext();

    // Life cycle (game_context.cpp, activation.cpp) ------------------------------------------------------

    // Sets up paths and scene objects and starts the launch chain. Once, by the launch behaviour. Throws
    // when the scene lacks an object that the launcher needs.
    void Activate(GameEnter& gameEnter);
    // Whether that has succeeded.
    bool IsActivated() const;
    // The first part of Activate: takes the folders from the application and the preferences.
    void InitPaths();
    // Stops being the singleton, ends its steps and lets go of what it owns.
    void Dispose();
    bool IsDisposed() const;

    bool GetShowSceneSplash() const { return false; }
    void ShowSceneSplash() {}
    void HideSceneSplash() {}
    void ShowSplash2Bg() {}
    void HideSplash2Bg() {}
    // Tells the host that its native splash may go.
    void OnHideSplash();

    Engine::Ref<Engine::GameObject> CanvasContainer;
    Engine::Ref<Engine::GameObject> BaseCanvas;
    Engine::Ref<Engine::Camera> MainCamera;
    Engine::Ref<Engine::Camera> UICamera;
    Engine::Ref<Game::LoaderManager> LoaderManager;

    // Main loop (game_context.cpp) ----------------------------------------------------------------------

    // Once a frame: every pending named action, then at most one plain action.
    void Update();
    // Once a fixed step: hands received messages to the scripts.
    void Tick();
    // Any thread. Runs the action on the next frame, unless one of that name is pending already.
    void AddDoAction(const std::string& name, Action action);
    // Any thread. The same under the name, "#" and a number of its own: for an action that must never be
    // dropped, of which several may be pending.
    void AddNumberedDoAction(std::string_view name, Action action);
    // Any thread. Plain actions run in order, one a frame.
    void AddSyncActionQueue(Action action);
    // The launch behaviour is gone: raises IsQuit for good and runs the destroy callbacks, once.
    void OnDestroy();
    // Any thread. `owner` is only a key: removing takes out the last callback that was added under it.
    void AddOnDestroyCallback(const void* owner, Action action);
    void RemoveOnDestroyCallback(const void* owner);
    // The last callback added under `owner` that has not run, or none.
    Action GetOnDestroyCallback(const void* owner) const;
    // Any thread. Makes the folder and its parents when missing; throws when it cannot. Ignores "".
    void CreateDirectory(const std::string& dirPath);

    // Workers stop when they see it.
    std::atomic<bool> IsQuit{false};

    // Launch chain (step_lists.cpp) ---------------------------------------------------------------------

    // Each step's end deals the next; null entries are skipped. What the first Deal throws is logged.
    void SequenceRunProcessors(const ProcessorList& procArr);
    // Whether a network step may start. `checkOpen` also asks the engine, not only the host.
    bool CheckNetworkRechable(bool checkOpen);

    // Copies of steps that failed, and of steps that were deferred. Each list keeps the newest of a class.
    void AddFailProcessor(const std::shared_ptr<IProcessor>& processor);
    void AddWebProcessor(const std::shared_ptr<IProcessor>& processor);
    // Drop the copies of the given step's class.
    void RemoveFailProcessor(IProcessor& processor);
    void RemoveWebProcessor(IProcessor& processor);
    ProcessorList GetFailProcessorList() const;
    ProcessorList GetWebProcessorList() const;
    bool GetHaveFailProcessorList() const { return !GetFailProcessorList().empty(); }
    bool GetHaveWebProcessorList() const { return !GetWebProcessorList().empty(); }
    // Empty the list and return what it held.
    ProcessorList ClearFailProcessorList();
    ProcessorList ClearWebProcessorList();

    // Start-up after the launch chain (start_up.cpp, manifests.cpp) -------------------------------------

    // Sub-packages, patch, hot-swap script, folder scan, scripts, dependency records, scene "Main".
    void OnCompleted();
    // Runs one directory scan; `callback` runs once, on the main thread. Throws without `args`.
    static void ScanLocalDir(std::shared_ptr<ScanLocalDirArgs> args, Action callback);
    void CreateLuaLoader(const Action& setupCoreFile);
    void ReleaseLuaAB();
    // Publishes the context and its constants to the scripts.
    void InitLuactx();
    // Never throws; does nothing before the script VM exists.
    void SetPatchStep(PatchStepType step);

    // Entries of the local manifest: null or "" when there is none.
    std::shared_ptr<VersionAsset> GetVersionAsset(const std::string& physicalPath) const;
    std::string GetVersionAssetMd5(const std::string& physicalPath) const;
    // The local manifest when there is one, else the package's; may be null.
    std::shared_ptr<const VersionReader> OpenAssetVersionReader() const;
    std::shared_ptr<VersionAsset> GetOpenVersionAsset(const std::string& physicalPath) const;
    std::string GetOpenVersionAssetMd5(const std::string& physicalPath) const;
    // The manifest files that this context has read, so that one read again unchanged keeps its reader.
    ManifestFiles& VersionFiles();

    // Each is null until the launch has made it. The last five stay until the context is gone, so they must
    // not own it.
    std::shared_ptr<const VersionReader> PackageAssetVersionReader;
    std::shared_ptr<const VersionReader> LocalAssetVersionReader;
    std::shared_ptr<Game::LuaAssetLoader> LuaAssetLoader;
    std::shared_ptr<SceneMgr> SceneManager;
    std::shared_ptr<SmartSocket> Socket;
    std::shared_ptr<Game::ProtocolDispatcher> ProtocolDispatcher;
    std::shared_ptr<Game::GmeApi> GmeApi;
    std::shared_ptr<Binding::State> LuaState;

    // Repair, quit and memory (repair.cpp) --------------------------------------------------------------

    // Offers the repair in the alert window; "" asks the usual question.
    void FixClient(const std::string& tips = {});
    // Deletes everything that was downloaded and quits, also when it throws.
    void RestoreClient();
    // Stops the downloads, waits for their threads and deletes their results: the whole folders, or only
    // the files whose absence makes the next launch a first run.
    void ClearDownload(bool deleteResDir, bool deleteTmpDir);
    static void Quit();
    void DoUnloadUnusedAssets();
    // Hands freed memory back to the system.
    void DoSystemGC();
    void SetEngineLogEnabled(bool state);
    static void StackOverflow();

    // Set by scripts: gets every entry of the engine's log, on the main thread.
    std::function<void(const std::string& condition, const std::string& stackTrace, Engine::LogType type)>
        LogCallbackEventHandler;

    // Services (services.cpp, dialogs.cpp, remote_text.cpp) ---------------------------------------------

    // The callback gets the text, or "error: " and the reason. Without `alertTxt` a failure offers the
    // usual retry; with "" it offers none.
    void GetRemoteTxt(const std::string& url, TextCallback acallback, int tryCount,
                      std::optional<std::string> alertTxt = {});
    // Posts the table's item "args" as JSON, with its item "headers" as request headers.
    void GetRemoteTxtByPost(const std::string& url, const Binding::Table& argsTable, TextCallback acallback,
                            int tryCount, std::optional<std::string> alertTxt = {});

    // Texts are launcher text keys; "" picks the default.
    void ShowAlertWindow(const std::string& tips, const std::string& yellow, Action onSumbit, Action OnCancel,
                         const std::string& submitText = {}, const std::string& cancelText = {});
    // The network-failure question. Offline, cancel leaves it open.
    void ShowRemoteFail(std::string tips, Action onSubmit, Action onCancel, std::string submitText = {},
                        std::string cancelText = {});
    void ShowRemoteFail(Action onSubmit, Action onCancel, std::string submitText = {},
                        std::string cancelText = {});
    // Made on first use; all three are owned by a shared_ptr.
    CnRes& GetCnRes();
    LoadingPage& GetLoadingPage();
    AlertWindow& GetAlertWindow();
    std::string TranslateCnRes(const std::string& key);

    // Upper-case hexadecimal. Any thread: they use hashers of their own, not the shared ones.
    std::string GetMd5String(const std::string& str) const;
    std::string GetSHA1String(const std::string& str) const;
    // The shared hasher or builder, made on first use; with `create` a separate new one. Main thread. A
    // new builder also renews the shared one, so that its former holders no longer share it.
    std::shared_ptr<Support::Digest> GetShareMd5(bool create);
    std::shared_ptr<Support::Digest> GetShareSHA1(bool create);
    std::shared_ptr<StringBuilder> GetShareStringBuilder(bool create);

    bool CheckIsOpenNetwork() const;
    // Ask the host each time; "WIFI" and "" when it fails.
    std::string GetNetworkType();
    std::string GetGeTuiClientid();
    // Ask once for the life of the context.
    const std::string& NetworkType();
    const std::string& GeTuiClient();
    int GetKeyboardHeight();
    bool OpenAppSettings() const { return false; }
    bool TryOpenAppSettings(std::optional<bool> /*isOpenNet*/ = {}) const { return false; }
    bool IsIpv6() const { return false; }
    void OpenDevelopTips() {}

    void InvokeNextFrame(Action action);
    void InvokeNextNFrame(Action action, int count);

    // Any thread. Local time, followed on request by "|" and the seconds since start-up.
    static std::string GetNowTime(bool withUptime);
    // Any thread. The step log line; times are seconds since start-up, and a `time` of 0 means now.
    static void LogInfo(const std::string& tag, const std::string& msg, float time = 0, float costTime = 0);

    std::shared_ptr<SdkMgr> CreateSdkManager();
    // Null until it is created.
    std::shared_ptr<SdkMgr> SdkManager() const;
    bool GetSdkIsInit() const;
    SdkRegionType SdkRegion() const;

    // Settings (settings.cpp, remote_settings.cpp) ------------------------------------------------------

    // Take the values of CSVersion, of InfoConfig and of the local base setting.
    void InitCSVersion();
    void InitChannleInfo();
    void ReadBaseSetting();
    void ConvertLocalBaseSetting(const BaseSetting& setting);
    void ConvertRemoteBaseSetting(const BaseSetting& setting);
    void ConvertRemoteVersion(const std::string& ver) { RemoteResVersion = ver; }
    // Derives the platform's remote folders from the content-delivery roots.
    void SetMixPaths();
    bool IsDeviru(const std::string& firstZone) const { return firstZone == "1"; }

    // The request for the remote settings document at a path; "" means CheckGamePath.
    std::string GetRemotePhpUrl(const std::string& checkPath);
    // The main path, then each of the list, then the main path again.
    std::string GetNextCheckGamePath(const std::string& lastCheckPath) const;
    // Parses and applies a document. Null when the text is not JSON, or is the JSON null.
    std::shared_ptr<const Support::Json> UpdatePhpJson(const std::string& jsonText);
    void ConvertPhpBaseSetting(std::shared_ptr<const Support::Json> data);
    bool CheckIsReview() const;

    // One value of that document, by its text; a JSON null counts as missing. Only the string "true" is
    // true. JsonToString throws for an array or an object.
    static int JsonToInt32(const Support::Json& data, int backVal);
    static bool JsonToBool(const Support::Json& data, bool backVal);
    static std::string JsonToString(const Support::Json& data, const std::string& backStr);

    // The last document that was handed to the conversion; null when there is none.
    std::shared_ptr<const Support::Json> PhpJsonData;

    // Language (language.cpp, language_selection.cpp) ----------------------------------------------------

    // Chooses from the SDK, the player's choice, the device and the build's default, and stores the result.
    std::string LoadLanguage() { return LoadLanguageByState(false); }
    // With `useOpenLang`, each source counts with the first value that this context read from it.
    std::string LoadLanguageByState(bool useOpenLang);
    std::string LoadLanguageByLang(const std::string& sdkLang, const std::string& prefsLang,
                                   const std::string& defaultLang);
    std::string GetLanguageBySdk(bool useOpenLang);
    std::string GetLanguageByPrefs(bool useOpenLang);
    std::string GetLanguageByDefalut(bool useOpenLang);

    // Any thread.
    std::string CurLanguage() const;
    // Only stores; SetCurLanguage is the switch that the preferences and the SDK hear of.
    void AssignCurLanguage(const std::string& lang);
    void SetCurLanguage(const std::string& lang);
    std::string GetLastLanguage();
    void SetLastLanguage(const std::string& lang);
    bool HasChangeLang() const { return CheckLanguageChange(LastLanguage, CurLanguage()); }
    static bool CheckLanguageChange(const std::string& lastLang, const std::string& curLang);
    static std::string GetRealLanguage(const std::string& lang);
    std::string CheckDefaultLang(const std::string& defaultLang, bool checkSupport);
    void SetPrefsString(const std::string& key, const std::string& newVal, bool noSave = false);

    // "en|fr,fra_": codes, each with its asset prefix where that is not the code and "_".
    void UpdateSupportLanguage(const std::string& supLang);
    void UpdateSupportLanguage(const std::vector<std::string>& strs);
    // Any thread. Null when the build names no language.
    std::shared_ptr<const LanguageTable> GetSupportLanguageDict();
    bool CheckSupportLanguage(const std::string& lang, std::string* langPrefix = nullptr);

    // The current language's variant of an asset when it is installed, else `path`.
    std::string TransAssetPathByI18N(const std::string& path);
    // Any thread. "cn" for an asset of no language; `isData` tells a script data archive.
    std::string GetAssetPathLang(const std::string& assetPath, bool* isData = nullptr);
    // Any thread. Whether the current language needs the asset.
    bool CheckMultiLangDownload(const std::string& path, std::string* assetLang = nullptr);
    // Any thread. Whether archives are kept under a root folder of this name.
    static bool CheckIsResDirectory(const std::string& dirName);

    // The language whose resources were last brought up to date.
    std::string LastLanguage;

    // The state that only the context's own files use (context_internals.h).
    struct Internals;

private:
    friend class BaseProcessor;

    void RegistLogHandler();

    const std::unique_ptr<Internals> mInternals;
};

}  // namespace Game
