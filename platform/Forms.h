// The form, the timer, and the application object that creates the main form, runs it and
// shows message boxes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Controls.h"

// Width and Height are the outer size, frame and title bar included, wherever the desktop
// draws a frame.
class TForm : public TControl {
public:
    TForm();
    const std::string& Caption() const { return FCaption; }   void SetCaption(const std::string& Value);
    TPosition Position() const { return FPosition; }          void SetPosition(TPosition Value);
    TColor Color() const { return FColor; }                   void SetColor(TColor Value);
    const TFont& Font() const { return FFont; }               void SetFont(const TFont& Value);
    int ClientWidth() const;
    int ClientHeight() const;
    const TNotifyEvent& OnCreate() const { return FOnCreate; }
    void SetOnCreate(TNotifyEvent Value) { FOnCreate = std::move(Value); }
    // Every press of a key, repeats included, whichever control would otherwise take it.
    const TKeyEvent& OnKeyDown() const { return FOnKeyDown; }
    void SetOnKeyDown(TKeyEvent Value) { FOnKeyDown = std::move(Value); }
protected:
    void BoundsChanged() override;
private:
    std::string FCaption;
    TPosition FPosition = poDesigned;
    TColor FColor = clBtnFace;
    TFont FFont;
    TNotifyEvent FOnCreate;
    TKeyEvent FOnKeyDown;
};

// Ticks on the user-interface thread every Interval milliseconds while enabled.
class TTimer : public TObject {
public:
    TTimer();
    ~TTimer() override;
    unsigned Interval() const { return FInterval; }   void SetInterval(unsigned Value);
    bool Enabled() const { return FEnabled; }          void SetEnabled(bool Value);
    void SetOnTimer(TNotifyEvent Value);
    void* Handle() const { return FHandle; }   // the back end's timer
    void Tick() { if (FOnTimer) FOnTimer(this); }   // what the back end's timer calls
private:
    void Update();
    void* FHandle = nullptr;
    unsigned FInterval = 1000;
    bool FEnabled = true;
    TNotifyEvent FOnTimer;
};

// Kept for the form's description: neither does anything while the program runs.
class TXPManifest : public TObject {};
class TImageList : public TObject {};

class TApplication {
public:
    TApplication();
    ~TApplication();
    void Initialize();
    const std::string& Title() const { return FTitle; }   void SetTitle(const std::string& Value);
    // Reference is set before the form's OnCreate runs; the first form made is the main form.
    template <class TFormClass> void CreateForm(TFormClass*& Reference)
    {
        Reference = new TFormClass;
        AddForm(std::unique_ptr<TForm>(Reference));
    }
    TForm* MainForm() const { return FForms.empty() ? nullptr : FForms.front().get(); }
    // Shows the main form and handles events until it is closed, then shuts down; in a browser,
    // whose loop runs on after it, returns at once with the forms standing.
    void Run();
    // Frees the forms and the platform; it must happen before the program's exit begins,
    // while the platform's own globals still stand.
    void Shutdown();
    // A modal box over the main form; returns the button pressed (IDOK).
    int MessageBox(const std::string& Text, const std::string& Caption, int Flags);
private:
    void AddForm(std::unique_ptr<TForm> Form);
    bool FOpen = false;
    void* FHandle = nullptr;                // the back end's own application object
    std::vector<std::unique_ptr<TForm>> FForms;
    std::string FTitle;
};

extern TApplication* const Application;
