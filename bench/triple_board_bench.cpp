// Board operations on the full Triple board, beside baselines of the same
// run: an empty loop and copying an array of 1110 stakes.

#include "platform/random_source.h"
#include "triple/triple_board.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>

namespace {

using terminal::net::Money;
using namespace terminal::triple;

// The engine's seed is fixed at 42, so the picks follow the same sequence in each run and timings
// stay comparable.
class EngineRandom : public terminal::platform::RandomSource {
public:
    double unit() override { return std::uniform_real_distribution<double>(0, 1)(engine_); }
    // The distribution includes both its ends, hence bound - 1: below(10) gives 0 to 9. A bound
    // below 1 would break its precondition.
    int below(int bound) override { return std::uniform_int_distribution<int>(0, bound - 1)(engine_); }

private:
    std::mt19937 engine_{42};
};

// Every one of the 1110 cells holds a stake that can be doubled.
TripleBoard fullBoard()
{
    TripleBoard board;
    board.setUp(Money::points(10'000'000));
    board.open(true);
    board.selectCoin(5);
    for (int slot = 0; slot < kCellCount; ++slot)
        board.tapCell(cellAt(slot));
    return board;
}

void Baseline_EmptyLoop(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::ClobberMemory();
}

void Baseline_Copy1110Stakes(benchmark::State &state)
{
    std::array<int, kCellCount> from{}, to{};
    from.fill(5);
    for (auto _ : state) {
        // Makes the compiler assume the source may have changed, so the copy can't be worked out
        // once and moved out of the loop.
        benchmark::DoNotOptimize(from);
        to = from;
        benchmark::DoNotOptimize(to);
    }
}

void Board_DoubleFullBoard(benchmark::State &state)
{
    const TripleBoard prototype = fullBoard();
    TripleBoard board = prototype;
    for (auto _ : state) {
        state.PauseTiming();
        // Each pass must start from the same stakes, otherwise they would double again and again.
        // The restoring copy is made with the timer paused.
        board = prototype;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.doubleStakes());
    }
    // Checks the last pass only: 1110 cells at 5 make 5550, which must have become 11100.
    if (board.total() != 2 * prototype.total())
        state.SkipWithError("not every cell doubled");
}

void Board_ClearFullBoard(benchmark::State &state)
{
    const TripleBoard prototype = fullBoard();
    TripleBoard board = prototype;
    for (auto _ : state) {
        state.PauseTiming();
        board = prototype;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.pressClear());
    }
    if (board.total() != 0)
        state.SkipWithError("board not cleared");
}

void Board_Random100(benchmark::State &state)
{
    EngineRandom random;
    TripleBoard board;
    board.setUp(Money::points(1'000'000));
    board.open(true);
    board.selectSubWindow(4);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.randomPick(Window::Triple, 100, random));  // refunds the last pick first
    // No coin is selected in this benchmark, so the expected total rests on the board's initial
    // coin: 100 cells at 10 make 1000, however many picks went before.
    if (board.total() != 1000)
        state.SkipWithError("not 100 cells staked");
}

void Board_PlacePreviousBet(benchmark::State &state)
{
    TripleBoard prototype = fullBoard();
    // The stakes are saved before the board is cleared, then the board is opened again and the bet
    // offered, so that each copy of the prototype is ready to place it.
    prototype.saveAsPrevious();
    prototype.refundAndClear();
    prototype.open(true);
    prototype.offerPreviousBet();
    TripleBoard board = prototype;
    for (auto _ : state) {
        state.PauseTiming();
        board = prototype;
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.placePreviousBet(60));
    }
    if (board.total() != 5 * kCellCount)
        state.SkipWithError("previous bet not placed");
}

}  // namespace

#define TRIPLE_BENCH(name) BENCHMARK(name)->Repetitions(15)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond)
TRIPLE_BENCH(Baseline_EmptyLoop);
TRIPLE_BENCH(Baseline_Copy1110Stakes);
TRIPLE_BENCH(Board_DoubleFullBoard);
TRIPLE_BENCH(Board_ClearFullBoard);
TRIPLE_BENCH(Board_Random100);
TRIPLE_BENCH(Board_PlacePreviousBet);

BENCHMARK_MAIN();
