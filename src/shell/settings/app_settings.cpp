/*
 * Builds the app's settings from three YAML files with optional overrides on top, and holds the
 * result for the whole program. Each record takes the overrides that match its fields out of a
 * shared copy, so whatever is left at the end is an unknown setting and is rejected. Deployment
 * defaults are filled in before the addresses are checked.
 */
#include "shell/settings/app_settings.h"

#include <fmt/format.h>

#include "platform/core/codec.h"
#include "platform/core/resources.h"

namespace zumi {
namespace {

std::optional<AppSettings> current;

/// Takes the overrides that it uses out of `overrides`.
template <class Record>
void ReadRecord(Record& record, std::string_view path, Data& overrides) {
  Data data = Resources::LoadYaml(path), own{Data::Kind::Map};
  Codec<Record>::EachField([&](auto field) {
    if (const Data* value = overrides.Find(field.name)) own.Set(field.name, *value);
    overrides.Erase(field.name);
  });
  // Merged over the file's data, so an override wins over the value in the file.
  data.Merge(own);
  ReadValue(record, data);
}

}  // namespace

AppSettings AppSettings::Read(const Data& overrides) {
  // Null stands for no overrides.
  if (!overrides.IsNull() && !overrides.IsMap()) overrides.Fail("expected a map from settings to their values");
  Data unused = overrides;
  AppSettings settings;
  ReadRecord(settings.main, "Settings/GameSettings", unused);
  ReadRecord(settings.extra, "Settings/GameExtraSettings", unused);
  ReadRecord(settings.deployment, "Settings/Deployment", unused);
  if (!unused.keys.empty()) unused.items.front().Fail(fmt::format("there is no setting [{}]", unused.keys.front()));
  settings.deployment.FillInDefaults();
  settings.deployment.CheckAddresses();
  return settings;
}

const AppSettings& AppSettings::Load(const std::filesystem::path& overridesFile) {
  // A later load assigns into the same object, so references handed out before show the new
  // values.
  current = Read(overridesFile.empty() ? Data() : Data::FromYamlFile(overridesFile, overridesFile.string()));
  return *current;
}

const AppSettings& AppSettings::Current() { return current ? *current : Load(); }

}  // namespace zumi
