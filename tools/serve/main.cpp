#include "tools/serve/local_servers.h"

int main(int argc, char** argv) {
    return Serve::RunCommand(argc, argv);
}
