// The run-time library's random generator and number formatting.
#pragma once

#include <cstdint>
#include <string>

// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a known value, so that a game can be played again exactly.
void SetRandSeed(std::uint32_t Seed);
// A whole number from 0 to Range − 1, every value equally likely; Range must be at least 1.
int Random(int Range);

std::string IntToStr(int Value);
