#pragma once

namespace App {

enum ExitStatus { kQuit = 0, kCannotStart = 1, kBadUsage = 2, kOutOfTime = 3 };

// The program morvane-client. SIGINT and SIGTERM make it quit.
int RunCommand(int argc, const char* const* argv);

}  // namespace App
