/*
 * Keeps the one EngineHooks object as a function-local static, built on its first call.
 */
#include "rules/engine_hooks.h"

namespace qm {

EngineHooks& Hooks() {
  static EngineHooks hooks;
  return hooks;
}

}  // namespace qm
