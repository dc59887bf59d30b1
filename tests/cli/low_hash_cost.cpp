// The tests of this program store many passwords: they hash at the lowest cost the hash allows,
// so that the suite stays fast. The programs themselves always use the interactive cost.
#include "platform/password_hash.h"

namespace {

const bool kLowHashCost = [] {
  vixa::platform::SetPasswordHashCost(vixa::platform::LowestHashCost());
  return true;
}();

}  // namespace
