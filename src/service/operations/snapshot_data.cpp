// Which games the carousel at the end of a session shows.

#include "platform/core/resources.h"
#include "service/operation.h"

namespace zumi::service {
namespace {

Json GetSnapshotData(const Call&) {
  return Success({{"snapshot_data", Json::parse(Resources::LoadText("Service/snapshot_data").value())}});
}

const Operation kGetSnapshotData("get_snapshot_data", Signer::User, GetSnapshotData);

}  // namespace
}  // namespace zumi::service
