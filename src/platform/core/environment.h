#pragma once

#include <string>
#include <vector>

/// The process's environment as it was given to us, kept apart from what the process sets for its own libraries.
namespace zumi::Environment {

/// `NAME=value` lines as they stood when the process began, for the programs it starts: a variable that we set for a
/// library of ours is no business of theirs.
const std::vector<std::string>& AsGiven();

/// Whether `value` names one of the process's open descriptors, as `/proc/self/fd/N` does. Inherited, such a name
/// points at whatever the new process opened under that number: it was never a file the user chose.
bool NamesOwnDescriptor(const std::string& value);

}  // namespace zumi::Environment
