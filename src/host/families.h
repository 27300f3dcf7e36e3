// The families of answers that make up the stand-in host. Each is defined in a file of its own.
#pragma once

namespace Host {

class StandInHost;

void AddActivityAnswers(StandInHost& host);
void AddDownloadAnswers(StandInHost& host);
void AddSdkAnswers(StandInHost& host);
void AddCameraAnswers(StandInHost& host);
void AddStorageAnswers(StandInHost& host);
void AddPluginAnswers(StandInHost& host);
void AddVoiceSdk(StandInHost& host);

inline constexpr void (*kFamilies[])(StandInHost&) = {
    AddActivityAnswers, AddDownloadAnswers, AddSdkAnswers, AddCameraAnswers,
    AddStorageAnswers,  AddPluginAnswers,   AddVoiceSdk,
};

}  // namespace Host
