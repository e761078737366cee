// The suites that use the form start the application and create the main form before the
// first test; each test runs in a process of its own, so the game's module-level state starts
// afresh.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Forms.h"
#include "window/Unit1.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#if !defined(_WIN32)
    // Where no window system is asked for, the window opens on none: no suite needs a screen.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
#endif
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    const int Result = RUN_ALL_TESTS();
    Application->Shutdown();
    return Result;
}
