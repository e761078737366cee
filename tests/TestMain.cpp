#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>

#include "platform/Forms.h"
#include "window/Unit1.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    Application->CreateForm(Form1);
    const int Result = RUN_ALL_TESTS();
    Application->Shutdown();
    return Result;
}
