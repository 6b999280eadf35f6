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
  /// A catalogue of a few hundred games in a dozen languages needs a few hundred KiB; the document is stored, and read
  /// at every launch.
  static constexpr std::size_t kMostBytes = 4 << 20;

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
