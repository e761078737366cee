// The suites that run the game with no page see the game-over box through this: told what it
// would show, instead of the page's dialog.
#pragma once

#include <functional>
#include <string>

extern std::function<void(const std::string& Text, const std::string& Caption, int Flags)> BoxShownWithoutPage;
