// The form's, the timer's and the application object's state, kept here once for every back
// end; the back end starts and stops the timer and owns the event loop.
#include "platform/Forms.h"

#include <cassert>

#include "platform/Backend.h"

// -- TForm -----------------------------------------------------------------------------------

TForm::TForm() : TControl(nullptr, 320, 240)
{
    Attach(Backend::Make(*this));
    SetColor(clBtnFace);
    SetFont(TFont{});
}

int TForm::ClientWidth() const
{
    const TRect Client = Backend::ClientRect(*this);
    return Client.Right - Client.Left;
}

int TForm::ClientHeight() const
{
    const TRect Client = Backend::ClientRect(*this);
    return Client.Bottom - Client.Top;
}

void TForm::SetCaption(const std::string& Value)
{
    FCaption = Value;
    Backend::Changed(*this, Backend::TChange::Caption);
}

// Read when the form is placed: it moves nothing by itself.
void TForm::SetPosition(TPosition Value)
{
    FPosition = Value;
}

void TForm::SetColor(TColor Value)
{
    FColor = Value;
    Backend::Changed(*this, Backend::TChange::Color);
}

void TForm::SetFont(const TFont& Value)
{
    FFont = Value;
    Backend::Changed(*this, Backend::TChange::Font);
}

void TForm::BoundsChanged()
{
    Backend::Place(*this);
}

// -- TTimer ----------------------------------------------------------------------------------

TTimer::TTimer()
{
    FHandle = Backend::Make(*this);
}

TTimer::~TTimer()
{
    Backend::Destroy(*this);
}

void TTimer::SetInterval(unsigned Value)
{
    if (Value == FInterval)
        return;
    FInterval = Value;
    Backend::Stop(*this);
    Update();
}

void TTimer::SetEnabled(bool Value)
{
    if (Value == FEnabled)
        return;
    FEnabled = Value;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent Value)
{
    FOnTimer = std::move(Value);
    Update();
}

// Runs only while enabled, with an interval and a handler; a running timer is not restarted,
// so nothing but a change of the interval moves its next tick.
void TTimer::Update()
{
    const bool Runs = FEnabled && FInterval > 0 && FOnTimer;
    if (!Runs)
        Backend::Stop(*this);
    else if (!Backend::Running(*this))
        Backend::Start(*this);
}

// -- TApplication ----------------------------------------------------------------------------

// Never destroyed: a back end's event loop may end the program with exit() (Qt's does where the
// display goes away), and the forms' destructors would then run after the toolkit's globals.
TApplication* const Application = new TApplication;

TApplication::TApplication() = default;

TApplication::~TApplication()
{
    Shutdown();
}

void TApplication::Initialize()
{
    if (FOpen)
        return;
    FHandle = Backend::Open();
    FOpen = true;
}

void TApplication::SetTitle(const std::string& Value)
{
    FTitle = Value;
}

void TApplication::AddForm(std::unique_ptr<TForm> Form)
{
    assert(FOpen && "Application->Initialize() comes before the first form");
    FForms.push_back(std::move(Form));
    TForm* Created = FForms.back().get();
    if (Created->OnCreate())
        Created->OnCreate()(Created);
}

void TApplication::Run()
{
    if (!FOpen || !MainForm())
        return;
    if (Backend::Run(*this))
        Shutdown();
}

void TApplication::Shutdown()
{
    FForms.clear();
    if (FOpen)
        Backend::Close(FHandle);
    FHandle = nullptr;
    FOpen = false;
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, int Flags)
{
    return Backend::MessageBox(MainForm(), Text, Caption, Flags);
}
