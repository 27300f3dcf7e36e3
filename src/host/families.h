// The families of answers that make up the stand-in host. Each is defined in a file of its own.
#pragma once

namespace Host {

class StandInHost;

void AddActivityAnswers(StandInHost& host);

inline constexpr void (*kFamilies[])(StandInHost&) = {
    AddActivityAnswers,
};

}  // namespace Host
