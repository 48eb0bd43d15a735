// The layers of the source tree and the include lines that cross them the wrong way.
//
// Every #include line of the .h and .cpp files under a source root (the project's src/) is read and
// resolved: a quoted name is looked up beside the including file first, then under the root (and, for the
// app's files, under app/); a name that resolves nowhere counts by its first folder ("model/x.h") when
// that names a folder of the tree.
//
// The core layers and the arrows they may include along (each layer also includes itself):
//   model   -> nothing
//   files   -> model
//   imports -> model
//   rules   -> model
//   reports -> model, files, rules
// cli and app stand on top: they may include any core layer; no core layer includes them, and the cli
// does not include the app. No core layer includes a Qt header (<Q...>).
//
// The desktop program's rooms (the folders of src/app): widgets/ includes no other room, and the rooms
// include each other without a cycle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::layering {

struct IncludeLine {
  std::string file;  // the including file, relative to the root ("model/pairing.h")
  int line = 0;      // counted from 1
  std::string name;  // as written between the quotes or angle brackets
  bool angled = false;
  std::string target;  // the included file relative to the root, or its name when it resolves nowhere
};

// Every include line of the .h and .cpp files under `root`, files in path order.
std::vector<IncludeLine> ReadIncludes(const std::filesystem::path& root);

// One finding per wrong-way include: "src/model/pairing.h:15: model includes files/stream.h (...)",
// the file named as `prefix` + its path under the root.
std::vector<std::string> LayerViolations(const std::vector<IncludeLine>& includes,
                                         const std::string& prefix = "src/");

// The cycles between the rooms of src/app: one finding per group of rooms that include each other, naming
// one cycle through them and, for each of its steps, the first include line that makes it.
std::vector<std::string> RoomCycles(const std::vector<IncludeLine>& includes,
                                    const std::string& prefix = "src/");

}  // namespace qm::layering
