// The timer on Windows: a SetTimer of one hidden message window, numbered by the timer's own
// object; Windows keeps the cadence, a tick due every Interval whatever its handler took.
#include <algorithm>
#include <vector>

#include "platform/Backend.h"
#include "platform/win32/Api.h"
#include "platform/win32/Made.h"

namespace {

struct TNativeTimer {
    explicit TNativeTimer(TTimer& Owner) : Owner(Owner) { Live.push_back(this); }
    ~TNativeTimer() { std::erase(Live, this); }

    static HWND Window()
    {
        static const HWND Messages = [] {
            WNDCLASSEXW Class{};
            Class.cbSize = sizeof Class;
            Class.lpfnWndProc = Proc;
            Class.hInstance = GetModuleHandleW(nullptr);
            Class.lpszClassName = L"KubocvetTimers";
            Made(RegisterClassExW(&Class), "the class of the timers' window (RegisterClassExW)");
            return Made(CreateWindowExW(0, Class.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                        Class.hInstance, nullptr),
                        "the timers' window (CreateWindowExW)");
        }();
        return Messages;
    }

    static LRESULT CALLBACK Proc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam)
    {
        if (Msg != WM_TIMER)
            return DefWindowProcW(Window, Msg, WParam, LParam);
        // A tick may already wait in the queue when its timer stops or goes away.
        auto* Timer = reinterpret_cast<TNativeTimer*>(WParam);
        if (std::find(Live.begin(), Live.end(), Timer) != Live.end() && Timer->Active)
            Timer->Owner.Tick();
        return 0;
    }

    UINT_PTR Id() const { return reinterpret_cast<UINT_PTR>(this); }

    TTimer& Owner;
    bool Active = false;
    static inline std::vector<TNativeTimer*> Live;
};

TNativeTimer* TimerOf(const TTimer& Timer) { return static_cast<TNativeTimer*>(Timer.Handle()); }

} // namespace

void* Backend::Make(TTimer& Timer)
{
    return new TNativeTimer(Timer);
}

void Backend::Destroy(TTimer& Timer)
{
    Stop(Timer);
    delete TimerOf(Timer);
}

void Backend::Start(TTimer& Timer)
{
    TNativeTimer* Native = TimerOf(Timer);
    Native->Active = Made(SetTimer(TNativeTimer::Window(), Native->Id(), Timer.Interval(), nullptr), "a timer (SetTimer)") != 0;
}

void Backend::Stop(TTimer& Timer)
{
    TNativeTimer* Native = TimerOf(Timer);
    if (Native->Active)
        KillTimer(TNativeTimer::Window(), Native->Id());
    Native->Active = false;
}

bool Backend::Running(const TTimer& Timer) { return TimerOf(Timer)->Active; }
