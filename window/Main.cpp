/*
 * Creates the game's one form, then runs the application.
 */
#include "platform/Forms.h"
#include "window/Unit1.h"

int main()
{
    Application->Initialize();
    Application->SetTitle("Кубоцвет");
    // Precedes Run because the surfaces and score are reached through Form1.
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
