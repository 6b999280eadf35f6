#pragma once

#include <string>

#include "driver/driver.h"

namespace zumi {

/// Carries out one line of the driver's protocol, and gives the answer: one line of JSON.
std::string AnswerCommand(Driver& driver, const std::string& line);

/// Lists every command of the protocol with its arguments, for the driver's help.
std::string CommandsHelp();

/// Runs the app, answering the commands on standard input until it quits or the input ends. Gives the exit code.
int ServeCommands(const Options& options);

}  // namespace zumi
