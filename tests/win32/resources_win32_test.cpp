// The process's GDI and USER objects, its handles and its private memory across a long run of
// events through the real Win32 window: seeded games played to their end and started again,
// with the game-over box and a change of scale in every game. After a first game, which makes
// what the program keeps (fonts, the timers' window, the caches of the system's code), and a
// second, after which wine holds one GDI object more, they stay where they were.
#include <gtest/gtest.h>

#include <winternl.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "Setup.h"
#include "WindowTestSupport.h"
#include "platform/win32/Scale.h"
#include "window/Unit1.h"

#include <psapi.h>

namespace {

// wine answers GetGuiResources, GetProcessHandleCount and the private bytes with nothing; the
// same counts are then taken from what wine does keep: its table of GDI handles, the windows
// of this thread, the system's list of handles and the busy blocks of the process's heaps.
// wine makes and destroys a message-only window of the class "Message" by itself, now and then:
// it is not counted.
bool Answered(DWORD Count) { return Count != 0; }

DWORD GdiObjects()
{
    if (const DWORD Count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS); Answered(Count))
        return Count;
    struct TEntry {
        std::uint64_t Object;
        std::uint32_t Owner;
        std::uint16_t Unique;
        std::uint8_t Stock, Flags;
        std::uint64_t User;
    };
    // PEB.GdiSharedHandleTable: under wine, the process's own table.
    PROCESS_BASIC_INFORMATION Basic{};
    NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &Basic, sizeof Basic, nullptr);
    const auto* Peb = reinterpret_cast<const char*>(Basic.PebBaseAddress);
    const auto* Table = *reinterpret_cast<const TEntry* const*>(Peb + 0xF8);
    DWORD Count = 0;
    for (int I = 0; Table != nullptr && I < 0x10000; ++I)
        Count += Table[I].Object != 0;
    return Count;
}

BOOL CALLBACK CountWindow(HWND Window, LPARAM Into)
{
    ++*reinterpret_cast<DWORD*>(Into);
    EnumChildWindows(Window, [](HWND, LPARAM Count) { ++*reinterpret_cast<DWORD*>(Count); return TRUE; }, Into);
    return TRUE;
}

DWORD UserObjects()
{
    if (const DWORD Count = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS); Answered(Count))
        return Count;
    DWORD Count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountWindow, reinterpret_cast<LPARAM>(&Count));
    for (HWND Window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); Window != nullptr;
         Window = FindWindowExW(HWND_MESSAGE, Window, nullptr, nullptr))
        if (GetWindowThreadProcessId(Window, nullptr) == GetCurrentThreadId() && ClassOf(Window) != L"Message")
            ++Count;
    return Count;
}

DWORD Handles()
{
    DWORD Count = 0;
    if (GetProcessHandleCount(GetCurrentProcess(), &Count) && Answered(Count))
        return Count;
    using TQuery = NTSTATUS(NTAPI*)(ULONG, PVOID, ULONG, PULONG);
    const auto Query = reinterpret_cast<TQuery>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
    struct THandle {
        std::uint16_t Process, Creator;
        std::uint8_t Type, Flags;
        std::uint16_t Value;
        void* Object;
        std::uint32_t Access;
    };
    std::vector<char> Buffer(1 << 20);
    ULONG Length = 0;
    while (Query(16 /* SystemHandleInformation */, Buffer.data(), ULONG(Buffer.size()), &Length) != 0)
        Buffer.resize(Buffer.size() * 2);
    const ULONG Total = *reinterpret_cast<const ULONG*>(Buffer.data());
    const auto* Entries = reinterpret_cast<const THandle*>(Buffer.data() + sizeof(void*));
    Count = 0;
    for (ULONG I = 0; I < Total; ++I)
        Count += Entries[I].Process == std::uint16_t(GetCurrentProcessId());
    return Count;
}

std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX Memory{};
    Memory.cb = sizeof Memory;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&Memory), sizeof Memory);
    if (Memory.PrivateUsage != 0)
        return Memory.PrivateUsage;
    std::vector<HANDLE> Heaps(GetProcessHeaps(0, nullptr) + 16);
    Heaps.resize(GetProcessHeaps(DWORD(Heaps.size()), Heaps.data()));
    std::size_t Busy = 0;
    for (HANDLE Heap : Heaps) {
        PROCESS_HEAP_ENTRY Entry{};
        HeapLock(Heap);
        while (HeapWalk(Heap, &Entry))
            if (Entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                Busy += Entry.cbData;
        HeapUnlock(Heap);
    }
    return Busy;
}

std::size_t WorkingSet()
{
    PROCESS_MEMORY_COUNTERS Memory{};
    Memory.cb = sizeof Memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &Memory, sizeof Memory);
    return Memory.WorkingSetSize;
}

struct TCounts {
    DWORD Gdi, User, Handles;
    std::size_t Private, WorkingSet;
};

TCounts Now()
{
    RunPending();
    return {GdiObjects(), UserObjects(), Handles(), PrivateBytes(), WorkingSet()};
}

// One seeded game, played until the box has been answered: keys as WM_KEYDOWN, ticks from
// the test, every event painted; halfway, the scale goes to 2 and back.
int PlayGame(std::uint32_t Seed)
{
    StartGame(Seed);
    Form1->Timer1->SetEnabled(false);
    std::mt19937 Play(Seed);
    const WPARAM Keys[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_UP, VK_DOWN, VK_SPACE};
    bool Answered = false;
    AnswerNextBox([&](const TBoxOnScreen&) { Answered = true; });
    int Events = 0;
    while (!Answered && Events < 5000) {
        ++Events;
        if (Play() % 4 != 0)
            SendKey(WindowOf(*Form1), Keys[Play() % 6], Play() % 4 == 0);
        else
            Form1->Timer1Timer(Form1->Timer1.get());
        if (Events == 40)
            SetScale(2);
        if (Events == 80)
            SetScale(1);
        RunPending();
    }
    EXPECT_TRUE(Answered) << "seed " << Seed << " ended within " << Events << " events";
    return Events;
}

} // namespace

TEST(Resources, GdiUserHandlesAndPrivateBytesStayFlatOverALongRunOfEvents)
{
    ShowMainForm();
    PlayGame(1);
    PlayGame(2);
    const TCounts Before = Now();
    int Events = 0;
    for (std::uint32_t Seed = 3; Seed < 63; ++Seed)
        Events += PlayGame(Seed);
    const TCounts After = Now();
    RecordProperty("Events", Events);
    for (auto [Name, Was, Is] : {std::tuple{"Gdi", std::size_t(Before.Gdi), std::size_t(After.Gdi)},
                                 std::tuple{"User", std::size_t(Before.User), std::size_t(After.User)},
                                 std::tuple{"Handles", std::size_t(Before.Handles), std::size_t(After.Handles)},
                                 std::tuple{"Private", Before.Private, After.Private},
                                 std::tuple{"WorkingSet", Before.WorkingSet, After.WorkingSet}})
        RecordProperty(std::string(Name), std::to_string(Was) + " -> " + std::to_string(Is));
    EXPECT_GT(Before.Gdi, 0u);
    EXPECT_GT(Before.User, 0u);
    EXPECT_GT(Before.Handles, 0u);
    EXPECT_EQ(After.Gdi, Before.Gdi);
    EXPECT_EQ(After.User, Before.User);
    EXPECT_EQ(After.Handles, Before.Handles);
    // A leak of one allocation per event would be 16 bytes at least a time, over 100 kB here.
    EXPECT_LT(After.Private, Before.Private + 64 * 1024) << Before.Private << " -> " << After.Private;
}
