// layering_check layers|rooms SRC: reads the include lines under SRC and prints every include against the
// layers (layers) or every cycle between the desktop program's rooms (rooms); exits 1 when it finds one.
#include <filesystem>
#include <iostream>
#include <string>

#include "include_layers.h"

int main(int argc, char** argv) {
  const std::string usage = "usage: layering_check layers|rooms SRC";
  if (argc != 3) {
    std::cerr << usage << "\n";
    return 2;
  }
  const std::string what = argv[1];
  const std::filesystem::path root = argv[2];
  if ((what != "layers" && what != "rooms") || !std::filesystem::is_directory(root)) {
    std::cerr << usage << "\n";
    return 2;
  }
  const auto includes = qm::layering::ReadIncludes(root);
  if (includes.empty()) {
    std::cerr << "no include line under " << root.string() << "\n";
    return 1;
  }
  const auto findings =
      what == "layers" ? qm::layering::LayerViolations(includes) : qm::layering::RoomCycles(includes);
  for (const std::string& f : findings) std::cout << f << "\n";
  if (!findings.empty()) return 1;
  std::cout << includes.size() << " include lines, none against the " << what << "\n";
  return 0;
}
