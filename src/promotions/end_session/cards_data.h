#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/describe.h"

namespace zumi {

/// What a set of cards shows. The creatives have records of the same names.
namespace EndSession {

struct CardsDataBase {
  virtual ~CardsDataBase() = default;

  int id = 0;
  DESCRIBE_RECORD(CardsDataBase, (), id)
};

struct CardsDataSimpleBase : CardsDataBase {
  std::string imageUrl;
  std::string audioUrl;
  DESCRIBE_RECORD(CardsDataSimpleBase, (CardsDataBase), imageUrl, audioUrl)
};

/// Games that take turns on `numOfCards` cards.
struct CrossPromotionData : CardsDataSimpleBase {
  struct Assets {
    std::string snapshotCardCoverPhoto;
    DESCRIBE_RECORD(Assets, (), snapshotCardCoverPhoto)
  };
  struct Game {
    int localId = 0;  ///< Among the games of this record.
    int gameId = 0;   ///< In the catalogue.
    Assets assets;
    DESCRIBE_RECORD(Game, (), localId, gameId, assets)
  };
  /// Whose turn it was, and since when, in Unix seconds.
  struct State {
    std::vector<int> lastGamesIndexes;
    std::int64_t lastGameSetTime = 0;
    DESCRIBE_RECORD(State, (), lastGamesIndexes, lastGameSetTime)
  };
  /// A slot is empty when the record has more cards now than when its state was stored.
  using Slots = std::vector<std::optional<Game>>;

  /// The games whose turn it is, chosen once for this record. Nothing when the record makes no sense.
  const std::optional<Slots>& GetGamesToShow();
  /// Logs a game that is missing, and gives null.
  const Game* FindGame(int localId) const;
  std::string GetPreferenceKey() const;

  std::vector<Game> games;
  std::int64_t rotationInterval = 0;  ///< In seconds.
  int numOfCards = 0;
  DESCRIBE_RECORD(CrossPromotionData, (CardsDataSimpleBase), games, rotationInterval, numOfCards)

 private:
  std::vector<int> TakeTurn() const;

  std::optional<Slots> _gamesToShow;
};

struct RateUsData : CardsDataSimpleBase {
  DESCRIBE_RECORD(RateUsData, (CardsDataSimpleBase))
};

struct LibrarySceneData : CardsDataSimpleBase {
  DESCRIBE_RECORD(LibrarySceneData, (CardsDataSimpleBase))
};

struct CustomUrlData : CardsDataSimpleBase {
  std::string url;
  DESCRIBE_RECORD(CustomUrlData, (CardsDataSimpleBase), url)
};

}  // namespace EndSession

enum class CardsModelType { None = -1, CrossPromotion, RateUs };
DESCRIBE_ENUM(CardsModelType, None, CrossPromotion, RateUs)

/// One set of cards of the carousel.
struct CardsModel {
  CardsModel(CardsModelType type, std::shared_ptr<EndSession::CardsDataSimpleBase> record)
      : id(record->id), cardsModelType(type), data(std::move(record)) {}

  /// The only kind that has cards. Any other is logged, and gives null.
  EndSession::CrossPromotionData* RequireCrossPromotion() const;

  const int id;
  const CardsModelType cardsModelType;
  const std::shared_ptr<EndSession::CardsDataSimpleBase> data;
  const std::int64_t timeOfCreation = static_cast<std::int64_t>(Clock::SecondsSinceStart());
};

using CardsModelPtr = std::shared_ptr<const CardsModel>;
using CardsModels = std::vector<CardsModelPtr>;

struct EndSessionData {
  CardsModels cardModels;
};

}  // namespace zumi
