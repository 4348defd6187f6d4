// Neighbour links of a large board: by layout place (what level layouts use) and by distance (the
// authored-board operation), 100 x 100 = 10,000 cells of the shipped cell template.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/ContentFolder.h"
#include "content/Templates.h"
#include "platform/io/Log.h"
#include "platform/scene/GameObject.h"
#include "puzzle/board/BoardLayout.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"

namespace {

// A square board of `side` x `side` tiles built from rows of marks, as a level file holds it.
class LargeBoard {
public:
    explicit LargeBoard(int side) : _folder(std::filesystem::temp_directory_path() / ("fl-bench-" + std::to_string(::getpid()))) {
        if (fl::ContentFolder::Root() == "content") fl::ContentFolder::SetRoot(FL_CONTENT_DIR_DEFAULT);
        fl::Log::SetStderrEnabled(false);
        std::vector<std::string> rows(static_cast<size_t>(side), std::string(static_cast<size_t>(side), '.'));
        rows.back()[0] = 'S';
        const nlohmann::json board = {
            {"name", "Board"},
            {"components",
             {{{"type", "GridView"}, {"_type", "Grid"}},
              {{"type", "BoardLayout"}, {"_cell", {{"template", "Cell"}}}, {"_cellSize", 0.9}, {"_rows", rows}}}}};
        std::filesystem::create_directories(_folder);
        std::ofstream(_folder / "Board.json") << board.dump();
        _templates = fl::Templates::Load({fl::ContentFolder::PathOf(std::string(fl::Templates::PUZZLE_PATH)), _folder});
        fl::GameObject* root = _templates->FindTemplate("Board");
        // Loading only checks a board; it is built where it is put in play.
        if (auto* layout = root ? root->GetComponent<fl::BoardLayout>() : nullptr) layout->Build();
        _grid = root ? root->GetComponent<fl::GridView>() : nullptr;
    }
    ~LargeBoard() { std::filesystem::remove_all(_folder); }
    fl::GridView* Grid() const { return _grid; }

private:
    std::filesystem::path _folder;
    std::unique_ptr<fl::Templates> _templates;
    fl::GridView* _grid = nullptr;
};

void BM_LinkNeighboursByPlace(benchmark::State& state) {
    LargeBoard board(static_cast<int>(state.range(0)));
    if (!board.Grid()) return state.SkipWithError("the board did not build");
    for (auto _ : state) board.Grid()->LinkNeighborsByPlace();
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_LinkNeighboursByPlace)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_LinkNeighboursByDistance(benchmark::State& state) {
    LargeBoard board(static_cast<int>(state.range(0)));
    if (!board.Grid()) return state.SkipWithError("the board did not build");
    for (auto _ : state) board.Grid()->CalculateNeighbors();
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
}
BENCHMARK(BM_LinkNeighboursByDistance)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
