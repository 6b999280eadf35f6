/*
 * Supplies CLI11 validators for paths and names, and parses a command line with a strict rule on
 * repeated options. Each validator hands back the text that explains a refusal. Parse sets the
 * policy of the options, parses, then counts them, so the options must be added to the parser
 * before the call.
 */
#include "platform/core/command_line.h"

#include <filesystem>

#include <fmt/format.h>

#include "platform/core/text.h"

namespace zumi::CommandLine {

CLI::Validator ExistingFile() {
  return {[](const std::string& path) -> std::string {
            // Tested first, since a folder exists too and would pass the next test.
            if (std::filesystem::is_directory(path)) return fmt::format("[{}] is a folder, not a file", path);
            return std::filesystem::exists(path) ? "" : fmt::format("there is no file [{}]", path);
          },
          ""};
}

CLI::Validator Folder() {
  return {[](const std::string& path) -> std::string {
            // The nearest part of the path that is there decides.
            const std::filesystem::path whole = std::filesystem::absolute(path);
            // If only /tmp exists, /tmp/a/b passes on reaching /tmp. If /tmp/a is a file, the walk
            // stops there and refuses. The path is absolute, so a relative one also climbs through
            // the current folder.
            for (std::filesystem::path part = whole;; part = part.parent_path()) {
              if (std::filesystem::is_directory(part)) return "";
              if (std::filesystem::exists(part)) {
                return part == whole ? fmt::format("[{}] is a file, not a folder", path)
                                     : fmt::format("[{}] is inside [{}], which is a file", path, part.string());
              }
              // The root is its own parent; without this test the walk could go on forever.
              if (part == part.parent_path()) return "";
            }
          },
          ""};
}

CLI::Validator OneOf(const std::vector<std::string>& names) {
  // Holds its own copy of the names, because the validator runs after this call has returned.
  return {[names](const std::string& name) -> std::string {
            if (std::ranges::find(names, name) != names.end()) return "";
            return fmt::format("[{}] is not one of {}", name, Text::Join(names, ", "));
          },
          ""};
}

void Parse(CLI::App& parser, int argc, char** argv) {
  const auto takesOneValue = [](const CLI::Option& option) {
    return option.nonpositional() && option.get_items_expected_max() == 1;
  };
  // Counted once parsing is done, so that the line says plainly what is wrong.
  for (CLI::Option* option : parser.get_options()) {
    // By default CLI11 refuses a repeat with its own error while parsing. TakeLast lets "--size 1
    // --size 2" through, to be counted as 2 below.
    if (takesOneValue(*option)) option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  }
  parser.parse(argc, argv);
  for (const CLI::Option* option : parser.get_options()) {
    if (takesOneValue(*option) && option->count() > 1) {
      throw CLI::ValidationError(
          fmt::format("{} is given {} times; give it once", option->get_name(), option->count()));
    }
  }
}

}  // namespace zumi::CommandLine
