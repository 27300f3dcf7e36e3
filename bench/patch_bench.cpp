// The patch update of the whole client against nginx, in real time.

#include <random>

#include "bench/figures.h"
#include "support/digest.h"
#include "support/error.h"
#include "support/files.h"
#include "tests/support/installation.h"
#include "tests/support/nginx.h"
#include "tests/support/test_client.h"

namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// How many patch files PatchSpeed adds. Its pacing figure is derived from the same constant, so
// the two change together.
constexpr int kFiles = 5000;
// These four texts are searched for in the client's log and must match it exactly. Without the end
// text TimePatch keeps stepping until an alert appears; without the download start text it
// collects no frames and throws.
constexpr const char* kPatchBegan = "PatchCompareWithXmlProcessor, Deal";
constexpr const char* kPatchEnded = "PatchCompareWithXmlProcessor, Fire";
constexpr const char* kDownloadBegan = "开始下载";
constexpr const char* kDownloaded = "下载资源完成";

// The sample, with a second version to which files of noise are added.
class Site {
public:
    // Packs both versions with the same settings, then starts the entry list from the real
    // manifest of v2, so that added noise extends the sample's own assets instead of replacing
    // them.
    explicit Site(const char* names) {
        game.EditSettings(names);
        game.Pack("v1", nginx.Url());
        game.Pack("v2", nginx.Url());
        const Game::VersionAssetDict packed = game.Manifest("v2");
        mEntries.assign(packed.begin(), packed.end());
    }

    // Lists one new content under `copies` names, and returns its MD5.
    std::string Add(size_t size, int copies = 1) {
        // The generator has its default seed, so every run of the benchmark serves the same bytes
        // in the same order of calls.
        Support::Bytes content(size);
        std::ranges::generate(content, [&] { return static_cast<uint8_t>(mNoise() >> 8); });
        std::string md5 = Support::Md5Hex(content);
        // The file is named by its MD5, so one stored file serves all the names listed for it
        // below.
        Support::ReplaceFile(game.PatchFile("v2", md5), content, Support::Durability::Deferred);
        // The list's length makes each name unique: with 12 entries listed, two copies become
        // noise$12.single and noise$13.single.
        for (int copy = 0; copy < copies; ++copy)
            mEntries.push_back(std::make_shared<Game::VersionAsset>(
                fmt::format("noise${}.single", mEntries.size()), "v2", std::to_string(size), md5));
        return md5;
    }

    // Writes the manifest from the entries collected so far, so it must follow the last Add and
    // precede the client's start. It may be called again to switch modes, since it replaces the
    // manifest and changes one key of the settings.
    void Publish(bool usesHost) const {
        Support::ReplaceFile(game.PatchFile("v2", "_version.json"),
                             Game::VersionReader::WriteEntries(mEntries));
        Support::Json settings = Support::ParseJson(Support::ReadTextFile(game.Cdn() + "/settings.json"));
        settings["javaCount"] = usesHost ? "5" : "0";
        Support::ReplaceFile(game.Cdn() + "/settings.json", Support::ToJsonText(settings));
    }

    // The order of these two members matters: nginx is started on the folder that game provides,
    // and the constructor's body needs both.
    Testing::GameSource game;
    Testing::Nginx nginx{game.Cdn()};

private:
    std::vector<Game::VersionAssetPtr> mEntries;
    std::minstd_rand mNoise;
};

// Seconds from the patch step's start to its end. `frameWork` gains the seconds of each frame while files
// download: after the one that starts them, up to the one that has them all.
double TimePatch(const Site& site, std::vector<double>& frameWork) {
    // A new folder for each run, so nothing downloaded by an earlier run is found there. The sync
    // keeps earlier pending writes out of the timed part.
    const Testing::TempFolder data;
    Support::SyncFileSystem(data.Path());
    Testing::TestClient client(site.game.Package(), data.Path());
    Engine::Runtime& runtime = client.Client.Runtime();
    if (!client.StepUntilLogged(kPatchBegan))
        throw Support::Error("the patch did not begin: {}", client.Log.Text());

    const auto start = Clock::now();
    bool downloading = false;
    for (auto last = start; !client.Log.Has(kPatchEnded);) {
        // Checked before the log is cleared, or an alert from the previous frame would be lost.
        // Clearing then makes the checks after the step see this frame's lines alone.
        if (client.Log.Has(Testing::kAlertShown))
            throw Support::Error("the patch failed: {}", client.Log.Text());
        client.Log.Clear();
        std::this_thread::sleep_until(last + Seconds(1.0 / runtime.TargetFrameRate));
        const auto now = Clock::now();
        // The exchange yields the previous frame's time and stores this one's, so the step
        // receives the real time elapsed, the sleep included.
        runtime.Step(Seconds(now - std::exchange(last, now)).count());
        // The order of the branches leaves out the frame that logs the start and the one that logs
        // the end. Only the work after the sleep is counted.
        if (downloading && client.Log.Has(kDownloaded))
            downloading = false;
        else if (downloading)
            frameWork.push_back(Seconds(Clock::now() - now).count());
        else if (client.Log.Has(kDownloadBegan))
            downloading = true;
    }
    // Also guarantees Percentile99Ms a list that is not empty.
    if (frameWork.empty())
        throw Support::Error("no frame came between the start of the downloads and their end");
    return Seconds(Clock::now() - start).count();
}

// The script does what the patch does with its files: fetch, hash, and sync to disk. After the
// script text, sh takes the folder as $0 and the URL list as $1, and -e stops it at the first
// failing command.
double TimeCurl(const std::string& urlList) {
    const Testing::TempFolder folder;
    Support::SyncFileSystem(folder.Path());
    return Bench::BestSeconds(
        [&] {
            Testing::ChildProcess shell(
                {"sh", "-ec",
                 R"(cd "$0"; curl -sf --noproxy '*' --parallel --parallel-max 5 --remote-name-all -K "$1"; md5sum * >/dev/null; sync)",
                 folder.Path(), urlList});
            if (shell.Wait() != 0)
                throw Support::Error("curl failed: {}", shell.Output());
        },
        1);
}

// Takes the nearest rank, rounded up: 250 values give (24750 + 99) / 100 = 248, so index 247. The
// list must not be empty, as the index would wrap below zero. It is passed by value because it
// gets sorted.
double Percentile99Ms(std::vector<double> seconds) {
    std::ranges::sort(seconds);
    return seconds[(seconds.size() * 99 + 99) / 100 - 1] * 1000;
}

}  // namespace

// Sizes run from 2000 to 59999 bytes: file 8 has 2000 + 63352 % 58000 = 7352.
BENCH_FIGURES(PatchSpeed) {
    Site site(Testing::kScrambledNames);
    std::string urls;
    for (size_t i = 0; i < kFiles; ++i)
        urls += fmt::format("url = \"{}/{}\"\n", site.nginx.Url("/android_patch/v2"),
                            site.Add(2000 + i * 7919 % 58000));
    const std::string urlList = site.game.Folder.Write("urls", urls);

    site.Publish(true);
    std::vector<double> frames;
    double host = std::numeric_limits<double>::max();
    double curl = host;
    for (int run = 0; run < 5; ++run) {
        // The two take turns, so a slow spell of the machine is likelier to touch both. The best
        // time of each is kept, while frames gathers those of all five runs.
        host = std::min(host, TimePatch(site, frames));
        curl = std::min(curl, TimeCurl(urlList));
    }
    Bench::Report(fmt::format("patch by the host / curl, md5sum and sync ({:.2f} s)", curl), host / curl,
                  1.25, "x");
    Bench::Report("patch by the host, 99th percentile of frame work while files download",
                  Percentile99Ms(frames), 16, "ms");

    site.Publish(false);
    // Drops the frames of the host's runs, which would otherwise mix into the second percentile.
    frames.clear();
    // 5000 * 0.030 / 8 is 18.75 seconds.
    constexpr double kPacing = kFiles * 0.030 / 8;
    Bench::Report("patch on own threads / their pacing", TimePatch(site, frames) / kPacing, 1.15, "x");
    Bench::Report("patch on own threads, 99th percentile of frame work while files download",
                  Percentile99Ms(frames), 16, "ms");
}

// Half of it in files just small enough to be held in memory, half in files that are streamed.
BENCH_FIGURES(PatchMemory) {
    Site site(Testing::kPlainNames);
    // 1000 names of 1 MB and 5 names of 200 MB list 1 GB each, while the server stores just two
    // files.
    site.Add(1000000, 1000);
    site.Add(200000000, 5);
    for (const bool usesHost : {true, false}) {
        site.Publish(usesHost);
        const Testing::TempFolder data;
        Testing::ClientProgram client(site.game.Package(), data.Path(), {"--alerts", "cancel"});
        if (!client.WaitForLine(kPatchEnded, Seconds(600)))
            throw Support::Error("the patch failed: {}", client.Output());
        Bench::Report(
            fmt::format("peak memory of a 2 GB patch {}", usesHost ? "by the host" : "on own threads"),
            static_cast<double>(client.PeakMemory()) / (1 << 20), 150, "MB");
    }
}
