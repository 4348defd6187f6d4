/*
 * Checks the two stages a designer's board goes through: loading, which validates the layout and
 * logs its problems, and instantiation, which builds the cells and patterns. Each test writes its
 * boards as JSON files into a temporary folder and loads them together with the shipped puzzle
 * templates. The results are read from the fixture's log and from the children and grid of the
 * board object.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/container/Container.h"
#include "platform/io/Json.h"
#include "platform/io/TempFolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// Boards laid out by a designer, loaded into a catalogue with the shipped cell template.
class BoardLayoutTest : public EngineFixture {
protected:
    std::unique_ptr<Templates> Load(const std::vector<Json>& boards) {
        for (const Json& board : boards) {
            // The stream is a temporary, so it is closed and flushed at the end of this statement,
            // before the folder is read. The board's name becomes the file name; two boards of one
            // name would overwrite each other.
            std::ofstream(folder.Path() / (board["name"].get<std::string>() + ".json")) << board.dump();
        }
        return Templates::Load(std::vector<std::filesystem::path>{
            ContentFolder::PathOf(Templates::PUZZLE_PATH), folder.Path()});
    }
    static Json Board(const std::string& name, Json layout) {
        layout["type"] = "BoardLayout";
        // An explicit null counts as present, so the NoCell board keeps its null instead of
        // getting the default cell.
        if (!layout.contains("_cell")) layout["_cell"] = {{"template", "Cell"}};
        return {{"name", name}, {"components", {{{"type", "GridView"}, {"_type", "Grid"}}, layout}}};
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (const LogEntry& entry : log.Entries()) lines.push_back(entry.text);
        return lines;
    }

    TempFolder folder;
};

// Loading checks every board and reports each problem once; the template itself stays unbuilt.
TEST_F(BoardLayoutTest, LoadingReportsEveryLayoutProblemWithoutBuildingTheBoard) {
    // In Marks, pattern 1 is the valid one. Pattern 2 earns two reports: its key has two letters,
    // and it ends up without tiles. Pattern 4 has one good cell, 0,0, beside two that are off the
    // board. NoGrid is written out by hand because the helper always adds a GridView.
    auto templates = Load({
        Board("Marks", {{"_rows", {".a!", "S#S", "..b"}},
                        {"_patterns",
                         {{{"Id", 1}, {"Key", "a"}},
                          {{"Id", 2}, {"Key", "ab"}},
                          {{"Id", 3}, {"Key", "z"}},
                          {{"Id", 4}, {"Cells", {{0, 0}, {5, 1}, {-1, 2}}}},
                          {{"Id", 5}, {"Key", "!"}}}}}),
        Board("Size", {{"_rows", {"S."}}, {"_cellSize", 3.0}}),
        Board("NoCell", {{"_rows", {"S."}}, {"_cell", nullptr}}),
        {{"name", "NoGrid"}, {"components", {{{"type", "BoardLayout"}, {"_rows", {"S."}}}}}},
    });
    // The boards report in name order, not in the order given above. Rows count from the bottom
    // and columns from the left, both from 0, so the '!' in the top line of three is at row 2,
    // column 2.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "Marks: BoardLayout: row 2 column 2: unknown mark '!'",
                           "Marks: BoardLayout: 2 start tiles ('S'); a board has exactly one",
                           "Marks: BoardLayout: pattern 2: Key must be one letter",
                           "Marks: BoardLayout: pattern 2 has no tiles",
                           "Marks: BoardLayout: pattern 3 has no tiles",
                           "Marks: BoardLayout: pattern 4: no cell at 5,1",
                           "Marks: BoardLayout: pattern 4: no cell at -1,2",
                           "Marks: BoardLayout: pattern 5 has no tiles",
                           "NoCell: BoardLayout: _cell names no cell template",
                           "NoGrid: BoardLayout: no GridView on the same object",
                           "Size: BoardLayout: _cellSize 3 must be above 0 and at most 0.9",
                       }));
    GameObject* marks = templates->FindTemplate("Marks");
    ASSERT_NE(marks, nullptr);
    EXPECT_TRUE(marks->Children().empty());
}

// A copy put in play builds its cells, neighbours and patterns once, and reports nothing more.
TEST_F(BoardLayoutTest, ACopyPutInPlayBuildsItsCellsAndPatterns) {
    auto templates = Load({Board("Small", {{"_rows", {"aa-", "S.#"}},
                                           {"_patterns", {{{"Id", 1}, {"Key", "a"}}, {{"Id", 2}, {"Cells", {{1, 0}}}}}}})});
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    ASSERT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    Container container;
    GameObject& board = container.InstantiatePrefab(*templates->FindTemplate("Small"));
    auto* layout = board.GetComponent<BoardLayout>();
    layout->EnsureBuilt();  // already built: nothing happens twice

    std::vector<std::string> cells;
    for (const auto& child : board.Children()) cells.push_back(child->Name());
    // Names hold column, then row. Cells follow the text, top line first: '-' leaves a gap at 2,1,
    // while '#' still makes Cell_2_0. A second build would show up here as extra children.
    EXPECT_EQ(cells, (std::vector<std::string>{"Cell_0_1", "Cell_1_1", "Cell_0_0", "Cell_1_0", "Cell_2_0"}));
    // Child 1 is Cell_1_1, one step of 0.8 along x and one along z.
    EXPECT_EQ(board.Children()[1]->GetTransform().LocalPosition(), Vector3(0.8f, 0.f, 0.8f));
    const GridView* grid = board.GetComponent<GridView>();
    ASSERT_EQ(grid->PatternConfigs().size(), 2u);
    EXPECT_EQ(grid->PatternConfigs()[0].CollisionListeners.size(), 2u);
    EXPECT_EQ(grid->PatternConfigs()[1].CollisionListeners.size(), 1u);
    // Child 2 is Cell_0_0, the tile marked 'S'.
    const auto* start = board.Children()[2]->GetComponent<GridItem>();
    EXPECT_TRUE(start->StartPoint());
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

}  // namespace
}  // namespace fl::test
