// The suites under Node start the application and create the main form before the first
// test, as on the desktops; each test runs in a process of its own.
#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "window/Unit1.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    const int Result = RUN_ALL_TESTS();
    Application->Shutdown();
    return Result;
}
