// Frames of play measured from inside: heap allocations counted by this binary's own allocator,
// and a drag frame on a board much larger than any shipped one.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>

#include <unistd.h>

#include "LevelReplay.h"
#include "platform/render/Camera.h"
#include "points/PointsFactory.h"
#include "puzzle/board/CollisionListener.h"
#include "puzzle/board/GridView.h"
#include "puzzle/input/InputDragSystem.h"

namespace {

// Every allocation of this process, counted; frees are not (a frame that allocates and frees
// still allocated).
long g_allocations = 0;
// Those made while the runner's trace writes a line (counted apart: the game makes none of them).
long g_traceAllocations = 0;

void Count() {
    ++(fl::bench::LevelReplay::InTrace() ? g_traceAllocations : g_allocations);
}

void* Allocate(std::size_t size) {
    Count();
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Count();
    const auto align = static_cast<std::size_t>(alignment);
    if (void* memory = std::aligned_alloc(align, (size + align - 1) / align * align)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
// The non-throwing forms count too: the standard library takes its scratch buffers with them
// (std::stable_sort's, for one).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::align_val_t) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept { std::free(memory); }

namespace {

using fl::bench::BUSIEST_LEVEL;
using fl::bench::LevelReplay;

// Allocations in each of `frames` frames run with no input: the most any one frame made, and the
// number of frames that made any.
struct FrameAllocations {
    long most = 0;
    long framesAllocating = 0;
    long total = 0;
    long trace = 0;  // the runner's trace lines, apart
};

void Add(FrameAllocations& into, const FrameAllocations& frames) {
    into.most = std::max(into.most, frames.most);
    into.framesAllocating += frames.framesAllocating;
    into.total += frames.total;
    into.trace += frames.trace;
}

FrameAllocations CountFrames(LevelReplay& replay, int frames) {
    FrameAllocations counted;
    for (int i = 0; i < frames; ++i) {
        const long before = g_allocations;
        const long traceBefore = g_traceAllocations;
        replay.Backend().RunFrame();
        const long made = g_allocations - before;
        counted.trace += g_traceAllocations - traceBefore;
        counted.most = std::max(counted.most, made);
        counted.framesAllocating += made > 0 ? 1 : 0;
        counted.total += made;
    }
    return counted;
}

void Report(benchmark::State& state, const std::string& phase, const FrameAllocations& counted, int frames) {
    state.counters[phase + "_allocs_per_frame"] = static_cast<double>(counted.total) / frames;
    state.counters[phase + "_most_in_a_frame"] = static_cast<double>(counted.most);
    state.counters[phase + "_frames_allocating"] = static_cast<double>(counted.framesAllocating);
    state.counters[phase + "_trace_allocs"] = static_cast<double>(counted.trace);
}

const fl::GridView* Board(LevelReplay& replay) {
    const auto* points = replay.GetContainer().TryResolve<fl::PointsFactory>();
    return points ? points->GetPointViewTypeOf<fl::GridView>(fl::PointType::Grid) : nullptr;
}

// Heap allocations in warm frames of the busiest level (warmed by a second of each phase first):
// the board waiting for the player with a train aboard, the passengers walking a path, the boat
// sailing between stops, a path drawn tile by tile, its release and the walk that follows up to
// the next train aboard, then every frame of the level's later steps.
void BM_WarmFrameAllocations(benchmark::State& state) {
    constexpr int WARM_UP = 60;
    constexpr int FRAMES = 120;
    constexpr int AFTER_RELEASE = 10;
    constexpr int MAX_WALK_FRAMES = 600;
    for (auto _ : state) {
        LevelReplay replay(BUSIEST_LEVEL);
        // Up to the first train aboard, then its drag, then the train walking the path.
        if (!replay.Ok() || !replay.PlayFirst(2)) return state.SkipWithError("the level could not be started");
        CountFrames(replay, WARM_UP);
        Report(state, "waiting", CountFrames(replay, FRAMES), FRAMES);
        // The first drag is the solution's third command; its walk follows.
        const std::vector<fl::SimCommand> drag(replay.Commands().begin() + 2, replay.Commands().begin() + 3);
        if (!replay.PlayCommands(drag)) return state.SkipWithError("the first drag failed");
        CountFrames(replay, 10);
        Report(state, "walking", CountFrames(replay, 60), 60);
        // On to the boat sailing to its next stop.
        const std::vector<fl::SimCommand> rest(replay.Commands().begin() + 3, replay.Commands().begin() + 5);
        if (!replay.PlayCommands(rest)) return state.SkipWithError("the train did not stop");
        CountFrames(replay, 30);
        Report(state, "sailing", CountFrames(replay, 60), 60);
        // Up to the second train aboard, whose drag is drawn tile by tile with the path's buffers
        // warmed by the first drag: the press, each frame that grows the path, the release.
        const std::vector<fl::SimCommand> second(replay.Commands().begin() + 5, replay.Commands().begin() + 7);
        if (!replay.PlayCommands(second)) return state.SkipWithError("the second train did not come aboard");
        const fl::SimCommand& secondDrag = replay.Commands()[7];
        if (secondDrag.kind != fl::SimCommand::Kind::Drag) return state.SkipWithError("no second drag");
        FrameAllocations dragging;
        for (size_t i = 0; i < secondDrag.tiles.size(); ++i) {
            const auto point = replay.PointerAt(secondDrag.tiles[i].column, secondDrag.tiles[i].row);
            if (!point) return state.SkipWithError("a tile of the drag is not on the board");
            fl::Input& input = replay.GetRuntime().GetInput();
            i == 0 ? input.QueuePointerDown(*point) : input.QueuePointerMove(*point);
            Add(dragging, CountFrames(replay, 1));
        }
        const int dragFrames = static_cast<int>(secondDrag.tiles.size());
        if (replay.GetContainer().Resolve<fl::InputDragSystem>().Path().size() != secondDrag.tiles.size())
            return state.SkipWithError("the second drag did not grow the path");
        Report(state, "dragging", dragging, dragFrames);
        replay.GetRuntime().GetInput().QueuePointerUp(
            *replay.PointerAt(secondDrag.tiles.back().column, secondDrag.tiles.back().row));
        Report(state, "release", CountFrames(replay, 1), 1);
        // The walk the release started: its first frames, where work put off by the release would
        // show, then the rest of it up to the frame the board takes paths again (the leader stops).
        Report(state, "after_release", CountFrames(replay, AFTER_RELEASE), AFTER_RELEASE);
        const fl::GridView* board = Board(replay);
        if (!board || !board->DragSuspended()) return state.SkipWithError("the second drag started no walk");
        FrameAllocations walkEnd;
        int walkFrames = 0;
        while (board->DragSuspended() && walkFrames < MAX_WALK_FRAMES) {
            Add(walkEnd, CountFrames(replay, 1));
            ++walkFrames;
        }
        if (board->DragSuspended()) return state.SkipWithError("the second walk did not end");
        Report(state, "walk_end", walkEnd, walkFrames);
        // The rest of the level as the solution plays it, but for its last command: the third
        // train's walk and its end, both escapes, the fourth train aboard from passengers and a
        // train handed back to the pools, its drag. (The last walk ends the level and opens its
        // window, which is no frame of play.)
        FrameAllocations later;
        int laterFrames = 0;
        long frameBegan = 0;
        long traceBegan = 0;
        replay.RunnerFrames().Watch([&](bool begins) {
            if (begins) {
                frameBegan = g_allocations;
                traceBegan = g_traceAllocations;
                return;
            }
            const long made = g_allocations - frameBegan;
            Add(later, {made, made > 0 ? 1 : 0, made, g_traceAllocations - traceBegan});
            ++laterFrames;
        });
        const std::vector<fl::SimCommand> steps(replay.Commands().begin() + 8, replay.Commands().end() - 1);
        const bool played = replay.PlayCommands(steps);
        replay.RunnerFrames().Watch(nullptr);
        if (!played || laterFrames == 0) return state.SkipWithError("the later steps were not played");
        Report(state, "later_steps", later, laterFrames);
    }
}
BENCHMARK(BM_WarmFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

// The shipped content with level 12's board grown to four times its tiles: each row twice as long,
// twice as many rows, the new cells plain tiles above and to the right of the old ones.
class LargeLevelContent {
public:
    LargeLevelContent()
        : _folder(std::filesystem::temp_directory_path() / ("fl-large-level-" + std::to_string(::getpid()))) {
        const std::filesystem::path shipped = FL_CONTENT_DIR_DEFAULT;
        std::filesystem::remove_all(_folder);
        std::filesystem::copy(shipped, _folder, std::filesystem::copy_options::recursive);
        const std::filesystem::path level = _folder / "levels" / "Level12.json";
        std::optional<fl::Json> document = fl::ReadJsonFile(level);
        if (!document || !Grow(*document)) return;
        std::ofstream(level) << document->dump(2);
        _previous = fl::ContentFolder::Root();
        fl::ContentFolder::SetRoot(_folder);
        _ok = true;
    }
    ~LargeLevelContent() {
        if (_ok) fl::ContentFolder::SetRoot(_previous);
        std::filesystem::remove_all(_folder);
    }
    bool Ok() const { return _ok; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }

private:
    bool Grow(fl::Json& node) {
        if (node.is_object()) {
            if (node.value("type", std::string()) == "BoardLayout" && node.contains("_rows")) {
                std::vector<std::string> rows = node["_rows"].get<std::vector<std::string>>();
                const size_t width = rows.front().size() * 2;
                for (auto& row : rows) row.resize(width, '.');
                std::vector<std::string> grown(rows.size(), std::string(width, '.'));
                grown.insert(grown.end(), rows.begin(), rows.end());
                node["_rows"] = grown;
                _columns = static_cast<int>(width);
                _rows = static_cast<int>(grown.size());
                return true;
            }
            for (auto& [key, value] : node.items()) {
                if (Grow(value)) return true;
            }
        } else if (node.is_array()) {
            for (auto& item : node) {
                if (Grow(item)) return true;
            }
        }
        return false;
    }

    std::filesystem::path _folder;
    std::filesystem::path _previous;
    int _columns = 0;
    int _rows = 0;
    bool _ok = false;
};

// One frame of a drag on that board: the pointer moves onto the next tile of a snake over the new
// rows and the path grows by it (ray cast, neighbour check, line pieces turned).
void BM_DragFrameOnALargeBoard(benchmark::State& state) {
    LargeLevelContent content;
    if (!content.Ok()) return state.SkipWithError("the large level could not be written");
    // The train comes aboard on the start tile (0, 2); the path climbs the first column to the new
    // rows and snakes across them.
    std::vector<std::pair<int, int>> snake = {{0, 3}, {0, 4}};
    for (int row = content.Rows() / 2; row < content.Rows(); ++row) {
        const bool rightward = row % 2 == 1;
        for (int step = 0; step < content.Columns(); ++step)
            snake.emplace_back(rightward ? step : content.Columns() - 1 - step, row);
    }

    std::unique_ptr<LevelReplay> replay;
    size_t next = snake.size();
    for (auto _ : state) {
        if (next == snake.size()) {
            state.PauseTiming();
            // Every move of the snake must have grown the path, or this measured something else.
            if (replay && replay->GetContainer().Resolve<fl::InputDragSystem>().Path().size() != snake.size() + 1) {
                state.SkipWithError("the path did not grow with each move");
                break;
            }
            replay.reset();
            replay = std::make_unique<LevelReplay>(BUSIEST_LEVEL);
            if (!replay->Ok() || !replay->PlayFirst(2)) {
                state.SkipWithError("the large level could not be started");
                break;
            }
            const auto start = replay->PointerAt(0, 2);
            if (!start) {
                state.SkipWithError("no start tile");
                break;
            }
            replay->GetRuntime().GetInput().QueuePointerDown(*start);
            replay->Backend().RunFrame();
            next = 0;
            state.ResumeTiming();
        }
        const auto point = replay->PointerAt(snake[next].first, snake[next].second);
        if (!point) {
            state.SkipWithError("a tile of the snake is not on the board");
            break;
        }
        replay->GetRuntime().GetInput().QueuePointerMove(*point);
        replay->Backend().RunFrame();
        ++next;
    }
    state.counters["tiles"] = content.Columns() * content.Rows();
}
BENCHMARK(BM_DragFrameOnALargeBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
