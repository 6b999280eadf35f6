#pragma once

#include <optional>
#include <string>

#include "catalogue/data/library_data.h"
#include "cloud/client/response.h"

namespace zumi {

/// The reply of "get_library", document and all. It is read on a worker thread.
class LibraryResponse : public Response {
 public:
  static constexpr const char* ALREADY_UP_TO_DATE = "ALREADY_UP_TO_DATE";
  /// A catalogue of a few hundred games needs a few hundred KiB. The document is stored and read on the main thread at
  /// every launch, which takes some 20 ms a MiB.
  static constexpr std::size_t kMostBytes = 1 << 20;

  explicit LibraryResponse(std::string responseText);

  void Log() const override;

  std::string libraryJson;
  /// Read from `libraryJson`, when it holds a document.
  std::optional<LibraryData> document;
  bool isAlreadyUpToDate = false;
  bool isGameInReview = false;
  bool shouldSendAnalyticsEvents = false;
};

}  // namespace zumi
