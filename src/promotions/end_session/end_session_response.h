#pragma once

#include "cloud/client/response.h"
#include "promotions/end_session/cards_data.h"

namespace zumi {

/// The reply of "get_snapshot_data". One that lacks any of its values is an error.
class EndSessionResponse : public Response {
 public:
  explicit EndSessionResponse(std::string responseText);

  std::vector<int> gameIds;
  std::int64_t cardsInterval = 0;  ///< In milliseconds.
  std::string bottomTitleText;
  std::string topTitleText;
  int cardsAmount = 0;  ///< The most cards to show; negative for no limit.

 private:
  bool ReadSnapshotData();
};

namespace EndSessionCardsLibraryAlternative {

/// Makes the titles current, and gives a card for each of the catalogue games that is not installed.
CardsModels Init(const std::vector<int>& gamesToShow, std::int64_t cardsInterval, const std::string& bottomTitleText,
                 const std::string& topTitleText, int cardsAmount);

}  // namespace EndSessionCardsLibraryAlternative

namespace EndSessionParser {

/// Reads typed cards, and makes their reply current. Gives nothing for a text that is no such reply.
std::optional<CardsModels> Parse(const std::string& dataString);

}  // namespace EndSessionParser

}  // namespace zumi
