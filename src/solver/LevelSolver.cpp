#include "solver/LevelSolver.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace fl {

LevelSolver::Result LevelSolver::Solve(const PuzzleRules& rules, size_t stateLimit) {
    const std::optional<PuzzleState> start = rules.Start();
    if (!start) return Result{false, true, {}, 0};
    return Solve(rules, *start, stateLimit);
}

LevelSolver::Result LevelSolver::Solve(const PuzzleRules& rules, const PuzzleState& from, size_t stateLimit) {
    // A* over drags with the rules' lower bound, which never drops by more than one a drag: the
    // first solved state taken from the queue has the fewest drags. Each bucket holds the states
    // of one estimate; the newest first, so the search dives towards a solution.
    struct Node {
        PuzzleState state;
        int parent;
        PuzzleMove move;
        int drags;
        bool expanded;
    };
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> seen;
    std::vector<std::vector<std::pair<int, int>>> buckets;  // by estimate: (node, drags when queued)
    const auto queue = [&](int node) {
        const Node& entry = nodes[static_cast<size_t>(node)];
        const size_t estimate = static_cast<size_t>(entry.drags + rules.DragsLeftAtLeast(entry.state));
        if (buckets.size() <= estimate) buckets.resize(estimate + 1);
        buckets[estimate].emplace_back(node, entry.drags);
    };
    const auto path = [&nodes](int node) {
        std::vector<PuzzleMove> drags;
        for (; nodes[static_cast<size_t>(node)].parent >= 0; node = nodes[static_cast<size_t>(node)].parent)
            drags.push_back(nodes[static_cast<size_t>(node)].move);
        std::reverse(drags.begin(), drags.end());
        return drags;
    };

    nodes.push_back(Node{from, -1, {}, 0, false});
    seen.emplace(from.Key(), 0);
    queue(0);
    bool full = false;
    std::string key;
    for (size_t estimate = 0; estimate < buckets.size(); ++estimate) {
        while (!buckets[estimate].empty()) {
            // Named copies, not a structured binding: the move callback below captures them.
            const int index = buckets[estimate].back().first;
            const int drags = buckets[estimate].back().second;
            buckets[estimate].pop_back();
            Node& node = nodes[static_cast<size_t>(index)];
            if (node.expanded || drags != node.drags) continue;  // a better way here was queued since
            if (rules.Solved(node.state)) return Result{true, true, path(index), nodes.size()};
            node.expanded = true;
            if (full) continue;
            const PuzzleState current = node.state;
            rules.ForEachMove(current, [&](const PuzzleMove& move, const PuzzleState& state) {
                state.Key(key);
                const auto at = seen.find(key);
                if (at == seen.end()) {
                    if (nodes.size() >= stateLimit) {
                        full = true;
                        return;
                    }
                    const int added = static_cast<int>(nodes.size());
                    seen.emplace(key, added);
                    nodes.push_back(Node{state, index, move, drags + 1, false});
                    queue(added);
                    return;
                }
                Node& known = nodes[static_cast<size_t>(at->second)];
                if (known.expanded || known.drags <= drags + 1) return;
                known.parent = index;
                known.move = move;
                known.drags = drags + 1;
                queue(at->second);
            });
        }
    }
    return Result{false, !full, {}, nodes.size()};
}

}  // namespace fl
