// The commands of the pairing filters and the block filters.
#pragma once

#include "cli.h"

namespace qm::cli {

// filter FILE --words TEXT [--numbers N,...] | --emp N: the pairings a pairing filter keeps.
void AddFilterCommand(CLI::App& app, Context& ctx);
// blocks FILE [switches] [--search TEXT --scope ...]: the block grid's display rows.
void AddBlocksCommand(CLI::App& app, Context& ctx);

}  // namespace qm::cli
