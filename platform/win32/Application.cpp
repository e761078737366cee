// The application object on Windows: the common controls, and the message loop.
#include "platform/Backend.h"
#include "platform/win32/Classes.h"
#include "platform/win32/Made.h"
#include "platform/win32/Scale.h"

// Nothing to keep: the common controls stay registered for the process.
void* Backend::Open()
{
    INITCOMMONCONTROLSEX Controls{};
    Controls.dwSize = sizeof Controls;
    Controls.dwICC = ICC_BAR_CLASSES;
    Made(InitCommonControlsEx(&Controls), "the status bar's class (InitCommonControlsEx)");
    return nullptr;
}

void Backend::Close(void*) {}

bool Backend::Run(TApplication& Application)
{
    const TForm& Form = *Application.MainForm();
    HWND Window = WindowOf(Form);
    SetScale(ScaleFor(Window, GetDpiForWindow(Window), Form.Width(), Form.Height()));
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    MSG Msg;
    while (GetMessageW(&Msg, nullptr, 0, 0) > 0) {
        // A key meant for a control goes to its form, whichever control would take it.
        if (Msg.message == WM_KEYDOWN || Msg.message == WM_SYSKEYDOWN)
            if (TFormWindow* Owner = FormOf(Msg.hwnd))
                Msg.hwnd = Owner->Handle;
        TranslateMessage(&Msg);
        DispatchMessageW(&Msg);
    }
    return true;
}
