#pragma once

#include <optional>
#include <string>

// A feature has one type of event, whose data begins with the number of the action.
namespace zumi {

enum class RateUsEventType { None, WidgetClick, EmojiClick, CloseClick };
enum class SnapshotEventType { None, SaveScreenshotClick, BannerClick };
enum class GameContentEventType { None, SelectionClick, GamePlayClick, PlayNextClick };
enum class GameUpdateEventType { None, PopupOpen, CloseButtonClick, CTAButtonClick };

namespace RateUsEventDataFactory {
void Create(RateUsEventType rateUsEventType, const std::optional<std::string>& extraData = std::nullopt);
}

namespace SnapshotEventDataFactory {
void CreateSaveScreenshotClick();
/// `position` counts from 1, within the card's set.
void CreateBannerClick(int targetGameId, int position, bool isInstalled);
}  // namespace SnapshotEventDataFactory

namespace GameContentEventDataFactory {
void Create(GameContentEventType gameContentEventType, int contentId, int position);
}

namespace GameUpdateEventDataFactory {
void Create(GameUpdateEventType gameUpdateEventType);
}

}  // namespace zumi
