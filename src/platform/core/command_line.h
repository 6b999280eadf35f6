#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

/// What the programs' command lines share, so that each wrong value gets the same kind of line: the option, the value
/// in brackets and what it is not.
namespace zumi::CommandLine {

/// A file that exists.
CLI::Validator ExistingFile();
/// A folder, or a path where one can be made.
CLI::Validator Folder();
/// One of `names`.
CLI::Validator OneOf(const std::vector<std::string>& names);

/// Parses `argv`, and refuses an option that is given more than once, naming it. Throws `CLI::Error`.
void Parse(CLI::App& parser, int argc, char** argv);

}  // namespace zumi::CommandLine
