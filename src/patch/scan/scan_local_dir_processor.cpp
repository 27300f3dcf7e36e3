/*
 * Collects the names of the files below a folder in one of four modes, adds them to the file
 * dictionary and then fires the end event. The two main modes add names directly; background work
 * gathers them in vectors of its own and hands them over through a numbered action of the context.
 * In every mode but MainSync an error can lead to a second, synchronous scan, if UseFallback is
 * set.
 */
#include "patch/scan/scan_local_dir_processor.h"

#include "core/base/log.h"
#include "core/context/game_context.h"
#include "core/context/task_factory.h"
#include "engine/runtime/clock.h"
#include "patch/scan/directory_walk.h"
#include "patch/scan/scan_workers.h"
#include "support/error.h"
#include "support/files.h"

namespace Game {
namespace {

constexpr float kSliceDelayMs = 20;

std::string_view NameOf(ScanFileMode mode) {
    switch (mode) {
    case ScanFileMode::MainSync:
        return "MainSync";
    case ScanFileMode::MainAsync:
        return "MainAsync";
    case ScanFileMode::ThreadSingle:
        return "ThreadSingle";
    case ScanFileMode::ThreadMultiple:
        return "ThreadMultiple";
    }
    return {};
}

DirectoryWalk StartWalk(const ScanLocalDirArgs& args) {
    // Information mode forces a walk folder by folder, whatever UseDeep says. A failed step gives
    // up the rest of the current folder, and in a deep walk that would be the rest of the tree.
    return {args.RootPath, args.UseDeep && !args.UseInfoMode};
}

// The whole tree. In information mode a folder that cannot be read is passed over; otherwise it throws.
void ScanLocalDirByDir(const ScanLocalDirArgs& args, const GameContext& context,
                       std::vector<std::string>& names) {
    constexpr size_t kNamesBetweenStopChecks = 1000;
    // IsQuit is looked at between steps. A walk that it cuts short returns like a finished one,
    // with only part of the names.
    for (DirectoryWalk walk = StartWalk(args); !walk.IsDone() && !context.IsQuit;) {
        try {
            walk.Step(names, kNamesBetweenStopChecks);
        } catch (const std::exception& e) {
            // Either way, the names found before the error stay in `names`.
            if (!args.UseInfoMode)
                throw;
            Log::Exception(e);
        }
    }
}

}  // namespace

ScanLocalDirProcessor::ScanLocalDirProcessor(std::shared_ptr<ScanLocalDirArgs> args,
                                             std::function<void()> callback)
    : mScanArgs(std::move(args)) {
    if (!mScanArgs)
        throw Support::ArgumentError("Value cannot be null: args");
    BaseProcessor::AddEndEvent(std::move(callback));
}

// Defined here, where DirectoryWalk and ScanWorkers are complete types, as their deletion by
// unique_ptr requires.
ScanLocalDirProcessor::~ScanLocalDirProcessor() = default;

void ScanLocalDirProcessor::DealImpl() {
    const ScanLocalDirArgs& args = mScanArgs->Prepare();
    const ScanFileMode mode = args.CalcScanMode();
    Log::Info("扫描文件夹下的所有文件, handler : {}, args: \n{}",
              args.UseInfoMode ? "DirInfoHandler" : "DirPathHandler", args.ToString());
    mScanStartTime = Engine::Time().SinceStartup();
    Log::Info("扫描文件夹下的所有文件, 模式: {}, useInfo: {}, 开始时间: {}", NameOf(mode),
              Support::TrueOrFalse(args.UseInfoMode), GameContext::GetNowTime(true));
    // A missing root is no error: the end event fires at once and no names are added.
    if (!Support::FolderExists(args.RootPath))
        return Fire();

    switch (mode) {
    case ScanFileMode::MainSync:
        return ScanMainSync();
    case ScanFileMode::MainAsync:
        mSlicedWalk = std::make_unique<DirectoryWalk>(StartWalk(args));
        return ScanSlice();
    case ScanFileMode::ThreadSingle:
        return ScanThreadSingle();
    case ScanFileMode::ThreadMultiple:
        return ScanThreadMultiple();
    }
}

void ScanLocalDirProcessor::ResetImpl() {
    StopWorkers();
}

void ScanLocalDirProcessor::ScanMainSync() {
    std::vector<std::string> names;
    // An error does not hold back the end. This is also the fallback itself, so there is nothing
    // further to fall back to: the names found so far are added and the event fires.
    try {
        ScanLocalDirByDir(*mScanArgs, ctx(), names);
    } catch (const std::exception& e) {
        Log::Exception(e);
    }
    AddToFileDict(std::move(names));
    FireByMain();
}

// A slice takes its names from one folder.
void ScanLocalDirProcessor::ScanSlice() {
    std::vector<std::string> names;
    std::optional<std::string> failure;
    try {
        // Goes on past folders that hold no files, so that an empty result means the end of the
        // walk. ScanSpeed is above 0 in this mode; with a budget of 0 a step would never advance
        // and the loop would not end.
        while (names.empty() && !mSlicedWalk->IsDone())
            mSlicedWalk->Step(names, static_cast<size_t>(mScanArgs->ScanSpeed));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    // The end is noticed one slice late: 120 names in one folder at a speed of 50 come as 50, 50
    // and 20, and a fourth, empty slice fires the event.
    const bool isDone = names.empty() && !failure;
    AddToFileDict(std::move(names));
    if (isDone)
        FireByMain();
    else if (failure && mScanArgs->UseFallback)
        OnScanErrorFallback(*failure);
    else
        After(kSliceDelayMs, [this] { ScanSlice(); });
}

void ScanLocalDirProcessor::ScanThreadSingle() {
    // The work holds a copy of the arguments and a share in the context, so it can run on another
    // thread without touching the processor.
    auto work = [args = *mScanArgs, context = ctx().shared_from_this(), end = BackgroundEnd()] {
        std::vector<std::string> names;
        std::optional<std::string> failure;
        try {
            ScanLocalDirByDir(args, *context, names);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        // After a quit the names may be incomplete, so they are not handed over.
        if (!context->IsQuit)
            end(std::move(names), std::move(failure));
    };
    TaskFactory::AddTaskAndRuning(std::make_shared<TaskData>("ScanLocalDir", std::move(work), nullptr));
}

void ScanLocalDirProcessor::ScanThreadMultiple() {
    mWorkers = std::make_unique<ScanWorkers>(mScanArgs->RootPath, mScanArgs->ThreadCount,
                                             mScanArgs->UseFallback, BackgroundEnd());
    // The workers may also have to stop because the context goes away, before they end or the
    // processor is reset.
    TaskFactory::RegisterOnDestroy(ctx(), this, Guard([this] { StopWorkers(); }));
}

void ScanLocalDirProcessor::StopWorkers() {
    // Clearing the member first makes a second call do nothing. The workers are destroyed at the
    // end of the condition, before the registration is taken back.
    if (std::exchange(mWorkers, nullptr))
        TaskFactory::UnregisterOnDestroy(ctx(), this);
}

// The context drops an action whose name is pending, so under the bare name the second of two scans that end
// together would never end. Each end and each fallback takes a numbered name.
ScanWorkers::End ScanLocalDirProcessor::BackgroundEnd() {
    return [this, weak = weak_from_this(), context = ctx().shared_from_this()](
               std::vector<std::string> names, std::optional<std::string> failure) {
        context->AddNumberedDoAction("ScanLocalDir+FireByThread", [this, weak, names = std::move(names),
                                                                   failure = std::move(failure)]() mutable {
            // The processor may be gone by the time the action runs, so `this` may be used only
            // after the lock succeeds. `self` then keeps it alive to the end of the action.
            const auto self = weak.lock();
            if (!self || ctx().IsDisposed())
                return;
            StopWorkers();
            AddToFileDict(std::move(names));
            // Without the fallback a failed scan ends like any other, with the names that it did
            // find.
            if (failure && mScanArgs->UseFallback)
                OnScanErrorFallback(*failure);
            else
                FireByMain();
        });
    };
}

void ScanLocalDirProcessor::OnScanErrorFallback(const std::string& failure) {
    Log::Exception(
        Support::Error("Scan  {} Error, exception: {}", mScanArgs->UseInfoMode ? "cause" : "Cause", failure));
    ctx().AddNumberedDoAction(
        "ScanDir_Fallback", Guard([this] {
            if (!mScanArgs->UseInfoMode)
                Log::Debug("扫描文件夹下的所有文件, 出现错误, 将使用保底模式: {}, 开始时间: {}",
                           NameOf(ScanFileMode::MainSync), GameContext::GetNowTime(true));
            // Starts again from the root, so names added before the error are met and added once
            // more.
            ScanMainSync();
        }));
}

void ScanLocalDirProcessor::AddToFileDict(std::vector<std::string> names) {
    for (std::string& name : names)
        FileDict()->Add(std::move(name));
}

void ScanLocalDirProcessor::FireByMain() {
    // The mode is worked out from the arguments, so after a fallback this still names the mode
    // that was asked for. The time runs from DealImpl and includes the failed attempt.
    Log::Info("扫描文件夹下的所有文件, 模式: {}, useInfo: {}, 文件数量: {}, 完成时间: {}, 耗时: {:.3f}s",
              NameOf(mScanArgs->CalcScanMode()), Support::TrueOrFalse(mScanArgs->UseInfoMode),
              FileDict()->Count(), GameContext::GetNowTime(true),
              Engine::Time().SinceStartup() - mScanStartTime);
    Fire();
}

}  // namespace Game
