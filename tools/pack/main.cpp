/*
 * Exits with the status that RunCommand gives for the command line.
 */
#include "tools/pack/packer.h"

int main(int argc, char** argv) {
    return Pack::RunCommand(argc, argv);
}
