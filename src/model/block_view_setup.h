// The block-view settings a build applies: the block filter switches and the search-scope boxes. The
// caller reads them from its preferences (section "QM") and passes them in; bidCheck is false on cabin
// schedules.
#pragma once

namespace qm {

struct BlockViewSetup {
  bool hideLeaveBlocks = false;
  bool hideBlockHolders = false;
  bool hideCompleted = false;
  bool hideCheckPilots = false;
  bool showBlockHolders = false;
  bool showCCP = false;
  bool showLTC = false;
  bool filterSearch = false;
  bool nameCheck = true;
  bool empNumCheck = true;
  bool pairCheck = true;
  bool bidCheck = true;
  bool operator==(const BlockViewSetup&) const = default;
};

}  // namespace qm
