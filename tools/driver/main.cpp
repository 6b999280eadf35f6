/*
 * Runs the driver program with the command loop as its body and the command list as its help.
 */
#include "driver/protocol.h"

int main(int argc, char** argv) {
  return zumi::RunProgram(zumi::Program::Driver, argc, argv, zumi::ServeCommands, zumi::CommandsHelp());
}
