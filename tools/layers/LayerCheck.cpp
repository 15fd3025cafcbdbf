// Reads the includes of every source under src/ and draws the graph of its folders: a folder
// points at each folder it includes from. The economy and the yard count as one folder, the core
// of the game. The graph must have no cycle: a cycle means two floors that each reach into the
// other. Prints the floors from the bottom up, and on a cycle the folders in it with one include
// of each step, then fails.
//
//   layer_check SRC_FOLDER

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// The node of the graph a folder belongs to.
std::string Node(const std::string& folder) { return folder == "economy" || folder == "yard" ? "core" : folder; }

struct Graph {
    std::map<std::string, std::map<std::string, std::string>> mEdges; ///< from -> to -> an include that makes it
    std::set<std::string> mNodes;
};

Graph Read(const fs::path& src) {
    Graph graph;
    const std::regex include(R"(^\s*#\s*include\s*"([A-Za-z_0-9]+)/[^"]+")");
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path& file = entry.path();
        if (!entry.is_regular_file() || (file.extension() != ".h" && file.extension() != ".cpp")) {
            continue;
        }
        const fs::path relative = fs::relative(file, src);
        if (relative.begin() == relative.end() || std::next(relative.begin()) == relative.end()) {
            continue; // a file at the top of src/ (the program) is above every floor
        }
        const std::string from = Node(relative.begin()->string());
        graph.mNodes.insert(from);
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (std::regex_search(line, match, include)) {
                const std::string to = Node(match[1].str());
                if (to != from && fs::is_directory(src / match[1].str())) {
                    graph.mNodes.insert(to);
                    graph.mEdges[from].try_emplace(to, relative.string() + ":" + std::to_string(number) + ": " + line);
                }
            }
        }
    }
    return graph;
}

/// A cycle through the graph (its nodes in order, the first repeated at the end), or none.
std::vector<std::string> FindCycle(const Graph& graph) {
    std::map<std::string, int> colour; // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        colour[node] = 1;
        path.push_back(node);
        if (const auto edges = graph.mEdges.find(node); edges != graph.mEdges.end()) {
            for (const auto& [to, why] : edges->second) {
                if (colour[to] == 1) {
                    cycle.assign(std::find(path.begin(), path.end(), to), path.end());
                    cycle.push_back(to);
                    return true;
                }
                if (colour[to] == 0 && visit(to)) {
                    return true;
                }
            }
        }
        path.pop_back();
        colour[node] = 2;
        return false;
    };
    for (const std::string& node : graph.mNodes) {
        if (colour[node] == 0 && visit(node)) {
            return cycle;
        }
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: layer_check SRC_FOLDER\n";
        return 2;
    }
    const Graph graph = Read(argv[1]);
    if (const std::vector<std::string> cycle = FindCycle(graph); !cycle.empty()) {
        std::cerr << "layer_check: the folders form a cycle:\n";
        for (std::size_t i = 0; i + 1 < cycle.size(); ++i) {
            std::cerr << "  " << cycle[i] << " -> " << cycle[i + 1] << "   ("
                      << graph.mEdges.at(cycle[i]).at(cycle[i + 1]) << ")\n";
        }
        return 1;
    }
    // The floors: a folder's floor is one above the highest floor it includes from.
    std::map<std::string, int> floor;
    std::function<int(const std::string&)> height = [&](const std::string& node) -> int {
        if (const auto known = floor.find(node); known != floor.end()) {
            return known->second;
        }
        int h = 0;
        if (const auto edges = graph.mEdges.find(node); edges != graph.mEdges.end()) {
            for (const auto& [to, why] : edges->second) {
                h = std::max(h, height(to) + 1);
            }
        }
        return floor[node] = h;
    };
    std::map<int, std::vector<std::string>> floors;
    for (const std::string& node : graph.mNodes) {
        floors[height(node)].push_back(node);
    }
    std::size_t edges = 0;
    for (const auto& [from, to] : graph.mEdges) {
        edges += to.size();
    }
    std::cout << "layer_check: " << graph.mNodes.size() << " folders (economy and yard as the core), " << edges
              << " arrows, no cycle. Floors from the bottom:\n";
    for (const auto& [number, nodes] : floors) {
        std::cout << "  " << number << ":";
        for (const std::string& node : nodes) {
            std::cout << ' ' << node;
        }
        std::cout << '\n';
    }
    return 0;
}
