/*
 * Turns the server's reply into flags and, when it carries one, a parsed catalogue. A failed
 * result leaves the members at their defaults, so document stays empty.
 */
#include "catalogue/data/library_response.h"

#include "platform/core/log.h"
#include "shell/utils/loading.h"

namespace zumi {

LibraryResponse::LibraryResponse(std::string responseText) : Response(std::move(responseText), "LibraryResponse") {
  if (!IsResultOk()) return;
  isGameInReview = GetStringFromData("is_game_in_review", true) == "1";
  shouldSendAnalyticsEvents = GetStringFromData("should_send_analytics_events", true) == "1";
  libraryJson = GetStringFromData("library_json", true);
  if (libraryJson.empty()) Log::Error("libraryJson is null or empty!");
  // The server can send this marker in place of a catalogue. It is not a document, so it must be
  // recognised before parsing is tried.
  isAlreadyUpToDate = libraryJson == ALREADY_UP_TO_DATE;
  if (!libraryJson.empty() && !isAlreadyUpToDate) {
    document = Utils::TryLoadSerializableClassFromString<LibraryData>(libraryJson);
  }
}

void LibraryResponse::Log() const {
  if (isRefused) return;
  Log::Write(IsResultOk() ? Log::Level::Info : Log::Level::Error,
             fmt::format("ZumiCore.Library.LibraryResponse: message[{}] result[{}] isAlreadyUpToDate[{}]", message,
                         IsResultOk() ? "Ok" : "Error", isAlreadyUpToDate ? "True" : "False"));
}

}  // namespace zumi
