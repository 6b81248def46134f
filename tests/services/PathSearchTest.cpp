/*
 * Checks a path search that sees its graph only through two interfaces: nodes list their
 * neighbours and edge costs by index, while the graph recognises the goal and supplies estimates.
 * Grid builds such a graph from rows of text, and its cells count how often they are asked, which
 * reveals the cells the search opened or expanded. Find takes the goal before the start and
 * returns the nodes from start to goal, both included, or an empty optional when there is no way
 * through.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "services/PathSearch.h"

using game::IPathSearchGraph;
using game::IPathSearchNode;
using game::PathSearch;

namespace {

// Edges into walls exist at infinite cost instead of being left out, so the search itself has to
// refuse them.
constexpr float kBlocked = std::numeric_limits<float>::infinity();

// A grid cell; '#' cells can be entered only through blocked edges.
class Cell : public IPathSearchNode {
public:
    Cell(int x_, int y_) : x(x_), y(y_) {}
    // All three queries raise the same counter, so a count of zero proves that the search never
    // looked past this cell.
    int GetNeighbourCount() override {
        ++neighbourCalls;
        return static_cast<int>(neighbours.size());
    }
    IPathSearchNode* GetNeighbour(int index) override {
        ++neighbourCalls;
        return neighbours[static_cast<std::size_t>(index)];
    }
    float GetEdgeCost(IPathSearchNode*, int index) override {
        ++neighbourCalls;
        return costs[static_cast<std::size_t>(index)];
    }

    int x;
    int y;
    int neighbourCalls = 0;
    // Raised by Grid::Estimate, and read by the tests as a sign that the cell was opened.
    int estimates = 0;
    // Parallel lists: costs[i] is the price of the edge to neighbours[i], so both must grow
    // together. The pointers do not own; the cells belong to the Grid.
    std::vector<Cell*> neighbours;
    std::vector<float> costs;
};

// A grid from rows of text: '.' open, '#' wall, 'S' start, 'G' goal.
class Grid : public IPathSearchGraph {
public:
    // Every row is taken to be as wide as the first. All cells are created before any is linked,
    // because links also point right and down. Cells lie row by row: at width 3, x 1 and y 2 give
    // index 2 * 3 + 1 = 7.
    explicit Grid(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows[0].size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) cells.push_back(std::make_unique<Cell>(x, y));
        auto at = [&](int x, int y) { return cells[static_cast<std::size_t>(y * width + x)].get(); };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Cell* cell = at(x, y);
                const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
                if (c == 'S') start = cell;
                if (c == 'G') goal = cell;
                const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
                for (const auto& step : steps) {
                    const int nx = x + step[0];
                    const int ny = y + step[1];
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    cell->neighbours.push_back(at(nx, ny));
                    // Only the cell being entered decides the cost, so an edge leading out of a
                    // wall still costs 1.
                    const bool wall = rows[static_cast<std::size_t>(ny)][static_cast<std::size_t>(nx)] == '#';
                    cell->costs.push_back(wall ? kBlocked : 1.0f);
                }
            }
    }
    bool IsGoal(IPathSearchNode* node) override { return node == goal; }
    // Horizontal plus vertical distance. With four directions and steps of cost 1 it never exceeds
    // the true remaining cost, so it cannot mislead the search away from a shortest path. `goal`
    // must be set before this is called.
    float Estimate(IPathSearchNode*, IPathSearchNode* node) override {
        auto* cell = static_cast<Cell*>(node);
        ++cell->estimates;
        return static_cast<float>(std::abs(cell->x - goal->x) + std::abs(cell->y - goal->y));
    }

    std::vector<std::unique_ptr<Cell>> cells;
    Cell* start = nullptr;
    Cell* goal = nullptr;
};

TEST(PathSearch, FindsTheShortestPathOnAGrid) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int expectedLength;  // nodes on the path, 0 for none
    };
    // Lengths count nodes, not steps. Around the wall the path goes two cells down, two to the
    // right and two up, which is 6 steps and 7 nodes.
    const Case cases[] = {
        {"straight", {"S..G"}, 4},
        {"around a wall", {"S#G", ".#.", "..."}, 7},
        {"walled off", {"S#.", "##.", "..G"}, 0},
        {"start is the goal", {"..", ".."}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Grid grid(c.rows);
        // The last case marks neither S nor G, so the first cell serves as both and the path is
        // that single node.
        if (grid.goal == nullptr) grid.start = grid.goal = grid.cells.front().get();
        const auto path = PathSearch::Find(grid.goal, grid.start, grid);
        if (c.expectedLength == 0) {
            EXPECT_FALSE(path.has_value());
            continue;
        }
        ASSERT_TRUE(path.has_value());
        ASSERT_EQ(static_cast<int>(path->size()), c.expectedLength);
        EXPECT_EQ(path->front(), grid.start);
        EXPECT_EQ(path->back(), grid.goal);
        // The length alone would not catch a path that jumps, so each pair of successive cells
        // must lie exactly one step apart.
        for (std::size_t i = 1; i < path->size(); ++i) {
            const auto* a = static_cast<Cell*>((*path)[i - 1]);
            const auto* b = static_cast<Cell*>((*path)[i]);
            EXPECT_EQ(std::abs(a->x - b->x) + std::abs(a->y - b->y), 1) << "step " << i;
        }
    }
}

TEST(PathSearch, AStartThatIsTheGoalTouchesNoNeighbour) {
    Grid grid({"S.", ".."});
    grid.goal = grid.start;
    const auto path = PathSearch::Find(grid.goal, grid.start, grid);
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(path->size(), 1U);
    // The goal test therefore has to come before any question about neighbours.
    EXPECT_EQ(grid.start->neighbourCalls, 0);
}

TEST(PathSearch, ACellBehindBlockedEdgesIsNeverOpenedAndAnUnreachableGoalClosesEverything) {
    // With a single row, cells[i] is the i-th character: start, open cell, wall, goal. The goal
    // can be reached only through the wall.
    Grid grid({"S.#G"});
    const auto path = PathSearch::Find(grid.goal, grid.start, grid);
    EXPECT_FALSE(path.has_value());
    // The wall and the goal behind it were never estimated, so never opened.
    EXPECT_EQ(grid.cells[2]->estimates, 0);
    EXPECT_EQ(grid.cells[3]->estimates, 0);
    // Both reachable cells were expanded.
    EXPECT_GT(grid.cells[0]->neighbourCalls, 0);
    EXPECT_GT(grid.cells[1]->neighbourCalls, 0);
}

// Misleading estimates: B is closed through the dear edge, then A is expanded
// (before the goal) and offers B a cheaper route, which is not taken.
TEST(PathSearch, AClosedNodeIsNotReopenedByALaterCheaperRoute) {
    struct Node : IPathSearchNode {
        std::vector<IPathSearchNode*> next;
        std::vector<float> cost;
        int GetNeighbourCount() override { return static_cast<int>(next.size()); }
        IPathSearchNode* GetNeighbour(int i) override { return next[static_cast<std::size_t>(i)]; }
        float GetEdgeCost(IPathSearchNode*, int i) override { return cost[static_cast<std::size_t>(i)]; }
    };
    Node s, a, b, g;
    // Through `a`, node `b` costs 1 + 1 = 2; the direct edge costs 5. From `b` the goal is one
    // more.
    s.next = {&a, &b};
    s.cost = {1.0f, 5.0f};
    a.next = {&b};
    a.cost = {1.0f};
    b.next = {&g};
    b.cost = {1.0f};
    struct Graph : IPathSearchGraph {
        Node* a;
        Node* g;
        bool IsGoal(IPathSearchNode* node) override { return node == g; }
        float Estimate(IPathSearchNode*, IPathSearchNode* node) override {
            // With these estimates `b` comes first at 5 + 0 = 5 and is closed. The goal then waits
            // at 6 + 200 = 206, so `a` is expanded before it at 1 + 100 = 101 and offers `b` for
            // 2, too late to count.
            if (node == a) return 100.0f;
            return node == g ? 200.0f : 0.0f;
        }
    } graph;
    graph.a = &a;
    graph.g = &g;
    const auto path = PathSearch::Find(&g, &s, graph);
    ASSERT_TRUE(path.has_value());
    // This path costs 6, although the one through `a` would cost 3. Estimates above the true
    // remaining cost give up the shortest path, and the test pins that down.
    const std::vector<IPathSearchNode*> expected{&s, &b, &g};
    EXPECT_EQ(*path, expected);
}

}  // namespace
