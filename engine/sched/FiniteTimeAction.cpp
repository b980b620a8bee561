#include "engine/sched/FiniteTimeAction.h"

// FiniteTimeAction has no out-of-line members; this file keeps the one-class-per-pair layout.
namespace eng {}  // namespace eng
