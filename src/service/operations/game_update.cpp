// An update is on offer while the data folder holds "game_update.json", as in {"is_required": "1"}. The file may also
// name a "cover_photo_url".

#include "platform/core/files.h"
#include "platform/core/json.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

Json GetGameUpdate(const Call& call) {
  const auto text = Files::Read(call.store.Folder() / "game_update.json");
  const Json offer = text ? ParseJson(*text) : Json();
  if (!offer.is_object()) return Success();

  Json update = {{"is_required", "0"}, {"cover_photo_url", call.baseUrl + "/pictures/cupcakes/cover.png"}};
  update.update(offer);
  return Success({{"game_update", update}});
}

const Operation kGetGameUpdate("get_game_update", Signer::User, GetGameUpdate);

}  // namespace
}  // namespace zumi::service
