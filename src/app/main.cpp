/*
 * Hands the arguments to RunCommand, whose result becomes the exit status.
 */
#include "app/command.h"

int main(int argc, char** argv) {
    return App::RunCommand(argc, argv);
}
