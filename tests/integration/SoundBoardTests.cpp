/*
 * Checks which cells of a board become neighbours. Each test describes a board as JSON, which is
 * written to a temporary folder, loaded together with the shipped puzzle templates and built;
 * cells are then asked how they lie to each other. Every build overwrites the same file and
 * replaces the loaded templates, so a test should use only the grid of its latest build.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridItem.h"
#include "puzzle/board/GridView.h"
#include "support/EngineFixture.h"

namespace fl::test {
namespace {

// Boards laid out from rows of marks with the shipped cell template, as a level file holds them.
class SoundBoardTest : public EngineFixture {
protected:
    // The process id keeps test processes running at the same time out of each other's folder.
    SoundBoardTest() : _folder(std::filesystem::temp_directory_path() / ("fl-boards-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_folder);
    }
    ~SoundBoardTest() override { std::filesystem::remove_all(_folder); }

    // The board named "Board" built from `layout` (the BoardLayout's fields).
    GridView* Build(const nlohmann::json& layout) {
        nlohmann::json component = layout;
        component["type"] = "BoardLayout";
        component["_cell"] = {{"template", "Cell"}};
        const nlohmann::json board = {{"name", "Board"}, {"components", {{{"type", "GridView"}, {"_type", "Grid"}}, component}}};
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // Load reads it.
        std::ofstream(_folder / "Board.json") << board.dump();
        // The shipped folder supplies the "Cell" template that the board in the temporary folder
        // refers to.
        _templates = Templates::Load({ContentFolder::PathOf(std::string(Templates::PUZZLE_PATH)), _folder});
        GameObject* root = _templates->FindTemplate("Board");
        if (!root) return nullptr;
        // Loading only checks a board; it is built where it is put in play.
        if (auto* layout = root->GetComponent<BoardLayout>()) layout->Build();
        return root->GetComponent<GridView>();
    }

    // A missing cell gives None just as an unlinked pair does, so None alone does not prove that
    // both cells exist.
    static NeighborAlignment Between(const GridView& grid, int fromColumn, int fromRow, int toColumn, int toRow) {
        const GridItem* from = grid.FindItem(fromColumn, fromRow);
        const GridItem* to = grid.FindItem(toColumn, toRow);
        return from && to ? from->CalculateNeighborAlignment(to) : NeighborAlignment::None;
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Templates> _templates;
};

// At the neighbour radius every side-by-side pair is linked both ways, across the whole board.
TEST_F(SoundBoardTest, CellsAtTheNeighbourRadiusAreAllLinked) {
    std::vector<std::string> rows(20, std::string(20, '.'));
    rows.back()[0] = 'S';
    GridView* grid = Build({{"_cellSize", 0.9}, {"_rows", rows}});
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
    // Counts failed links instead of reporting each: 20 x 19 pairs along each axis, both ways,
    // make 1520 checks. A cell that was not built counts too, as Between gives None for it.
    int missing = 0;
    for (int column = 0; column < 20; ++column) {
        for (int row = 0; row < 20; ++row) {
            if (column + 1 < 20) {
                missing += Between(*grid, column, row, column + 1, row) != NeighborAlignment::Right;
                missing += Between(*grid, column + 1, row, column, row) != NeighborAlignment::Left;
            }
            if (row + 1 < 20) {
                missing += Between(*grid, column, row, column, row + 1) != NeighborAlignment::Forward;
                missing += Between(*grid, column, row + 1, column, row) != NeighborAlignment::Backward;
            }
        }
    }
    EXPECT_EQ(missing, 0);
    // Holes and diagonals link nothing.
    EXPECT_EQ(Between(*grid, 0, 0, 1, 1), NeighborAlignment::None);
}

TEST_F(SoundBoardTest, AHoleIsNoNeighbourAndACellSizeThatCannotLinkIsOneClearLine) {
    GridView* grid = Build({{"_cellSize", 0.9}, {"_rows", {"S. ."}}});
    ASSERT_NE(grid, nullptr);
    // In "S. ." column 2 is the hole: columns 0 and 1 touch, while 1 and 3 lie on either side of
    // it.
    EXPECT_EQ(Between(*grid, 0, 0, 1, 0), NeighborAlignment::Right);
    EXPECT_EQ(Between(*grid, 1, 0, 3, 0), NeighborAlignment::None);

    for (const double size : {0.0, -1.0, 0.95}) {
        // Emptied for each size, so the count below covers one build only.
        log.Clear();
        Build({{"_cellSize", size}, {"_rows", {"S.."}}});
        ASSERT_EQ(log.Entries().size(), 1u) << size;
        EXPECT_NE(log.Entries().front().text.find("_cellSize"), std::string::npos) << log.Entries().front().text;
    }
}

}  // namespace
}  // namespace fl::test
