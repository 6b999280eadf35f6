#pragma once

#include <string>

#include "driver/driver.h"

namespace zumi {

/// Carries out one line of the driver's protocol, and gives the answer: one line of JSON.
std::string AnswerCommand(Driver& driver, const std::string& line);

/// Runs the app, answering the commands on standard input until it quits or the input ends. Gives the exit code.
int ServeCommands(const Options& options);

}  // namespace zumi
