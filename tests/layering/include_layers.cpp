/*
 * Checks the source tree's include layering. ReadIncludes walks a root for .h and .cpp files and
 * records every #include line with the file, line number, form and resolved target.
 * LayerViolations applies the layer rules in Violation to each recorded line. RoomCycles builds a
 * graph of which folder under app/ includes which and reports every group of rooms that include
 * each other, with one shortest cycle and the include lines behind it. Both checks work on the
 * vector ReadIncludes returns, and RoomCycles keeps pointers into it only during its call.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace qm::layering {

namespace fs = std::filesystem;

namespace {

// Core layers may never include the top layers; the top layers may include the core.
const std::set<std::string> kCoreLayers = {"model", "files", "imports", "rules", "reports"};
const std::set<std::string> kTopLayers = {"cli", "app"};
// What each core layer may include besides itself.
const std::map<std::string, std::set<std::string>> kArrows = {
    {"model", {}},
    {"files", {"model"}},
    {"imports", {"model"}},
    {"rules", {"model"}},
    {"reports", {"model", "files", "rules"}},
};
// The app room that may include only itself and files outside app/.
const std::string kWidgets = "widgets";

// Splits on '/': "app/widgets/x.h" gives {"app", "widgets", "x.h"}. A path with no slash gives one
// part, and a trailing slash gives an empty last part.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
    parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  parts.push_back(path.substr(start));
  return parts;
}

bool IsLayer(const std::string& name) {
  return kCoreLayers.count(name) != 0 || kTopLayers.count(name) != 0;
}

// The layer a path under the root belongs to: its first folder when that is one of the tree's layers.
std::string LayerOf(const std::string& path) {
  const std::vector<std::string> parts = Parts(path);
  return parts.size() > 1 && IsLayer(parts[0]) ? parts[0] : std::string();
}

// The room of a path under app/: its second folder; "" for a file at the app's top.
std::string RoomOf(const std::string& path) {
  const std::vector<std::string> parts = Parts(path);
  return parts.size() > 2 ? parts[1] : std::string();
}

std::string RoomLabel(const std::string& room) {
  return room.empty() ? "app/" : room + "/";
}

std::string Where(const IncludeLine& inc, const std::string& prefix) {
  return prefix + inc.file + ":" + std::to_string(inc.line);
}

// Angled includes show the name as written, and quoted ones show the resolved target.
std::string Shown(const IncludeLine& inc) {
  return inc.angled ? "<" + inc.name + ">" : inc.target;
}

// The set iterates in sorted order, so reports yields "reports may include only files, model,
// rules".
std::string Allowed(const std::string& layer) {
  const std::set<std::string>& to = kArrows.at(layer);
  if (to.empty()) return layer + " includes only itself";
  std::string text = layer + " may include only";
  const char* separator = " ";
  for (const std::string& t : to) {
    text += separator + t;
    separator = ", ";
  }
  return text;
}

// The reason an include goes the wrong way, or "" when it does not.
std::string Violation(const IncludeLine& inc) {
  const std::string from = LayerOf(inc.file);
  if (from.empty()) return {};
  // An angled name starting with 'Q', such as <QString>, is the only sign of Qt checked.
  if (kCoreLayers.count(from) != 0 && inc.angled && !inc.name.empty() && inc.name[0] == 'Q')
    return "the core uses the standard library only, no Qt";
  const std::string to = LayerOf(inc.target);
  if (to.empty() || to == from) {
    // A top-level app file has room "", so widgets including app/foo.h is reported as well.
    if (from == "app" && to == "app" && RoomOf(inc.file) == kWidgets && RoomOf(inc.target) != kWidgets)
      return "widgets/ depends on no other room of the app";
    return {};
  }
  if (kCoreLayers.count(from) != 0) {
    if (kTopLayers.count(to) != 0) return "the core includes nothing of cli or app";
    if (kArrows.at(from).count(to) == 0) return Allowed(from);
    return {};
  }
  if (from == "cli" && to == "app") return "the command-line tool includes nothing of the app";
  return {};
}

}  // namespace

// Files are sorted before reading, so the findings come out in the same order on every run.
std::vector<IncludeLine> ReadIncludes(const fs::path& root) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());

  // Matches only lines whose first non-blank character is '#', so includes inside line comments
  // are not recorded. The closing delimiter may be either '>' or '"' whatever the opener.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<IncludeLine> includes;
  for (const fs::path& path : files) {
    std::ifstream in(path);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
      ++number;
      std::smatch m;
      if (!std::regex_search(text, m, kInclude)) continue;
      IncludeLine inc;
      // Paths are stored relative to root with forward slashes, the form LayerOf and RoomOf split.
      inc.file = path.lexically_relative(root).generic_string();
      inc.line = number;
      inc.angled = m[1] == "<";
      inc.name = m[2];
      // Without one of the resolutions below, the target is the normalized name, read as a path
      // from the root.
      inc.target = fs::path(inc.name).lexically_normal().generic_string();
      if (!inc.angled) {
        // Beside the including file, then (the app's own include folder) under app/.
        const fs::path beside = (path.parent_path() / inc.name).lexically_normal();
        const fs::path inApp = (root / "app" / inc.name).lexically_normal();
        if (fs::exists(beside)) {
          inc.target = beside.lexically_relative(root).generic_string();
        } else if (LayerOf(inc.file) == "app" && !fs::exists(root / inc.name) && fs::exists(inApp)) {
          inc.target = inApp.lexically_relative(root).generic_string();
        }
      }
      includes.push_back(std::move(inc));
    }
  }
  return includes;
}

// Each finding reads "prefix file:line: layer includes shown (reason)".
std::vector<std::string> LayerViolations(const std::vector<IncludeLine>& includes,
                                         const std::string& prefix) {
  std::vector<std::string> findings;
  for (const IncludeLine& inc : includes) {
    const std::string reason = Violation(inc);
    if (!reason.empty()) {
      findings.push_back(Where(inc, prefix) + ": " + LayerOf(inc.file) + " includes " + Shown(inc) + " (" +
                         reason + ")");
    }
  }
  return findings;
}

std::vector<std::string> RoomCycles(const std::vector<IncludeLine>& includes, const std::string& prefix) {
  // The room graph, each step with the first include line that makes it.
  std::map<std::string, std::map<std::string, const IncludeLine*>> steps;
  for (const IncludeLine& inc : includes) {
    if (LayerOf(inc.file) != "app" || LayerOf(inc.target) != "app") continue;
    const std::string from = RoomOf(inc.file), to = RoomOf(inc.target);
    // Every target room becomes a key, so steps[room] in visit never inserts while the loop below
    // iterates the map.
    steps[to];
    // Same-room includes add no step, and emplace keeps the first include line found for each
    // step.
    if (from != to) steps[from].emplace(to, &inc);
  }

  // Groups of rooms that reach each other (strongly connected components, Tarjan).
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> groups;
  int next = 0;
  // Tarjan's algorithm: index is the visit order, and low is the smallest index reachable while
  // still on the stack.
  std::function<void(const std::string&)> visit = [&](const std::string& room) {
    index[room] = low[room] = next++;
    stack.push_back(room);
    onStack.insert(room);
    for (const auto& [to, inc] : steps[room]) {
      if (index.count(to) == 0) {
        visit(to);
        low[room] = std::min(low[room], low[to]);
      } else if (onStack.count(to) != 0) {
        low[room] = std::min(low[room], index[to]);
      }
    }
    // A room whose low equals its index roots a group, and its members are popped from the stack
    // down to it.
    if (low[room] != index[room]) return;
    std::vector<std::string> group;
    std::string member;
    do {
      member = stack.back();
      stack.pop_back();
      onStack.erase(member);
      group.push_back(member);
    } while (member != room);
    // Single rooms are dropped; with self-steps excluded, they form no cycle.
    if (group.size() > 1) groups.push_back(group);
  };
  for (const auto& [room, to] : steps)
    if (index.count(room) == 0) visit(room);

  std::vector<std::string> findings;
  for (std::vector<std::string>& group : groups) {
    std::sort(group.begin(), group.end());
    const std::set<std::string> members(group.begin(), group.end());
    // The shortest way from the group's first room back to itself, inside the group.
    const std::string& start = group.front();
    std::map<std::string, std::string> cameFrom;
    std::vector<std::string> frontier = {start};
    // Breadth-first search within the group until start itself is reached, which strong connection
    // guarantees.
    while (cameFrom.count(start) == 0 && !frontier.empty()) {
      std::vector<std::string> further;
      for (const std::string& room : frontier) {
        for (const auto& [to, inc] : steps[room]) {
          if (members.count(to) == 0 || cameFrom.count(to) != 0) continue;
          cameFrom[to] = room;
          further.push_back(to);
        }
      }
      frontier = std::move(further);
    }
    std::vector<std::string> cycle = {start};
    for (std::string room = cameFrom[start]; room != start; room = cameFrom[room]) cycle.push_back(room);
    cycle.push_back(start);
    // With steps a->b, b->c and c->a, cameFrom walks back to [a, c, b, a], and reversing the
    // middle gives a -> b -> c -> a.
    std::reverse(cycle.begin() + 1, cycle.end() - 1);

    std::string text = "app rooms include each other:";
    for (const std::string& room : group) text += " " + RoomLabel(room);
    text += "; a cycle: ";
    for (std::size_t i = 0; i < cycle.size(); ++i) text += (i == 0 ? "" : " -> ") + RoomLabel(cycle[i]);
    for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
      // Each consecutive pair is a recorded step, because the search followed only steps, so the
      // lookup finds its first include line.
      const IncludeLine& inc = *steps[cycle[i]][cycle[i + 1]];
      text += "\n  " + Where(inc, prefix) + ": includes " + inc.target;
    }
    findings.push_back(text);
  }
  return findings;
}

}  // namespace qm::layering
