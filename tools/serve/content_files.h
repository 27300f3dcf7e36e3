#pragma once

#include <string>

namespace httplib {
class Server;
}

namespace Serve {

// Answers GET and HEAD for every path from a folder, with byte ranges and whatever the query.
void ServeContentFiles(httplib::Server& server, std::string folder);

}  // namespace Serve
