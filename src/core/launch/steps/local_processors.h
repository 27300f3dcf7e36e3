// The small launch steps that need no web request.
#pragma once

#include "core/launch/base_processor.h"

namespace Game {

class VersionReader;

// Opens the packaged version manifest and, when there is one, the local one.
class OpenVersionProcessor : public Clonable<OpenVersionProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
    void FireImpl() override;

private:
    std::shared_ptr<const VersionReader> mPackageReader;
    std::shared_ptr<const VersionReader> mLocalReader;
};

// Leaves the host's splash up for 300 ms.
class SplashProcessor : public Clonable<SplashProcessor> {
public:
    using Clonable::Clonable;

    // Ends the step if the pause is over and CanRunEnd allows it; `force` first sets CanRunEnd.
    void CheckRunEnd(bool force);

    bool CanRunEnd = true;

protected:
    void DealImpl() override;

private:
    bool mIsFinish = false;
};

// Gives the SDK of a global region a moment to name its language, then has the context choose.
class LoadLanguageProcessor : public Clonable<LoadLanguageProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
    void FireImpl() override;
};

// Starts the script VM and publishes the context to it.
class InitLuaSvrProcessor : public Clonable<InitLuaSvrProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
};

// Makes the script archive loader and loads the launcher's texts. Network steps wait from then on.
class LoadLuaCoreProcessor : public Clonable<LoadLuaCoreProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
};

// Builds the loading page and the alert window.
class LoadingPageProcessor : public Clonable<LoadingPageProcessor> {
public:
    using Clonable::Clonable;

protected:
    void DealImpl() override;
    void FireImpl() override;
};

}  // namespace Game
