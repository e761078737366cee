#include "platform/RunTime.h"

#include <cassert>
#include <chrono>
#include <random>

namespace {
std::mt19937 Generator;   // std::uniform_int_distribution rejects rather than folds: no bias
}

void Randomize()
{
    // A browser's wall clock ticks in whole milliseconds; its steady clock's finer ticks tell
    // apart two starts within one.
    const auto Now = std::chrono::system_clock::now().time_since_epoch();
    const auto Steady = std::chrono::steady_clock::now().time_since_epoch();
    const auto Ticks = static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Now).count()) ^
                       static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Steady).count());
    SetRandSeed(static_cast<std::uint32_t>(Ticks ^ (Ticks >> 32)));
}

void SetRandSeed(std::uint32_t Seed)
{
    Generator.seed(Seed);
}

int Random(int Range)
{
    assert(Range >= 1 && "Random() needs a range of at least one value");
    return std::uniform_int_distribution<int>(0, Range - 1)(Generator);
}

std::string IntToStr(int Value)
{
    return std::to_string(Value);
}
