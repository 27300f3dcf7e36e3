#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace Serve {

// Takes the client's install-funnel reports and prints each one. A report must be signed with the text
// "funnel/signing_text" in the settings of `packageFolder`; without that setting, none is accepted.
void ServeFunnelLog(httplib::Server& server, std::string packageFolder);

}  // namespace Serve
