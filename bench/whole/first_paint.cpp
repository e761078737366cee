// Starts one program under X and tells, on one line of standard output:
//   startup_ms    from its exec to the first pixels drawn into its first mapped top-level window
//   rss_kb        its resident memory (VmRSS) once that window has painted and settled,
//                 with the anonymous, file-backed and shared parts beside it
//   cpu_ms        utime + stime from /proc/PID/stat a fixed time after exec, start-up included,
//                 and cpu_exact_ms, the same from the process's CPU clock in nanoseconds
// then ends the program. With --stop S it only kills the program S seconds after its exec,
// reaps it and tells
//   cpu_first_ms  the CPU time (user + system, every thread) the program used until then,
//                 from the kernel's account of the reaped child, and its two parts,
//                 user_first_ms and sys_first_ms, and faults_first, the page faults until then
//
//   first_paint [--settle S] [--run S] [--stop S] [--grab PREFIX] [--verbose] -- PROGRAM [ARGS...]
//
// The server's Damage extension reports the first drawing. A Damage object is made on every
// new child of the root window as soon as the server tells it was created, so that it exists
// before that window is mapped and drawn into. first_area is the extent of that first drawing
// beside the window's size: a whole-window paint shows as the same size.
//
// The server should draw no cursor of its own (Xvfb -nocursor) and run no window manager: a
// software cursor over the window is drawn into it and reported as its damage, and a window
// manager's frame would be the first window mapped. With --grab the window's pixels are saved as
// PREFIX-first.ppm at that first report and PREFIX-settled.ppm after settling, to show that
// the first drawing is the window's content and not a mere clear to a background colour.
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

double Now()
{
    timespec T{};
    clock_gettime(CLOCK_MONOTONIC, &T);
    return double(T.tv_sec) + double(T.tv_nsec) * 1e-9;
}

[[noreturn]] void Fail(const std::string& Why)
{
    std::fprintf(stderr, "first_paint: %s\n", Why.c_str());
    std::exit(2);
}

struct TMemory {
    long Rss = -1, Anon = -1, File = -1, Shmem = -1, Hwm = -1;
};

TMemory ReadMemory(pid_t Pid)
{
    std::ifstream In("/proc/" + std::to_string(Pid) + "/status");
    TMemory M;
    std::string Key;
    long Value = 0;
    std::string Line;
    while (std::getline(In, Line)) {
        std::istringstream Fields(Line);
        if (!(Fields >> Key >> Value))
            continue;
        if (Key == "VmRSS:")         M.Rss = Value;
        else if (Key == "RssAnon:")  M.Anon = Value;
        else if (Key == "RssFile:")  M.File = Value;
        else if (Key == "RssShmem:") M.Shmem = Value;
        else if (Key == "VmHWM:")    M.Hwm = Value;
    }
    return M;
}

// utime + stime, fields 14 and 15 of /proc/PID/stat, counted after the command's closing
// parenthesis because the command itself may hold spaces.
long ReadCpuMs(pid_t Pid)
{
    std::ifstream In("/proc/" + std::to_string(Pid) + "/stat");
    std::string Stat((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    const auto Close = Stat.rfind(')');
    if (Close == std::string::npos)
        return -1;
    std::istringstream Fields(Stat.substr(Close + 2));
    std::string Field;
    long UTime = 0, STime = 0;
    for (int Index = 3; Fields >> Field; ++Index) {
        if (Index == 14) UTime = std::stol(Field);
        if (Index == 15) { STime = std::stol(Field); break; }
    }
    return (UTime + STime) * 1000 / sysconf(_SC_CLK_TCK);
}

// The same in nanoseconds, every thread of the process counted, those that ended too.
double ReadCpuExactMs(pid_t Pid)
{
    clockid_t Clock{};
    timespec T{};
    if (clock_getcpuclockid(Pid, &Clock) != 0 || clock_gettime(Clock, &T) != 0)
        return -1;
    return double(T.tv_sec) * 1e3 + double(T.tv_nsec) * 1e-6;
}

// The window's pixels as a binary PPM; the server keeps 24-bit depth in 32-bit pixels,
// blue in the lowest byte.
bool Grab(xcb_connection_t* X, xcb_window_t Window, const std::string& Path)
{
    xcb_get_geometry_reply_t* G = xcb_get_geometry_reply(X, xcb_get_geometry(X, Window), nullptr);
    if (!G)
        return false;
    const int W = G->width, H = G->height;
    std::free(G);
    xcb_get_image_reply_t* Image = xcb_get_image_reply(
        X, xcb_get_image(X, XCB_IMAGE_FORMAT_Z_PIXMAP, Window, 0, 0, W, H, ~0u), nullptr);
    if (!Image)
        return false;
    const int Length = xcb_get_image_data_length(Image);
    const std::uint8_t* Data = xcb_get_image_data(Image);
    bool Done = false;
    if (Length == W * H * 4) {
        std::ofstream Out(Path, std::ios::binary);
        Out << "P6\n" << W << ' ' << H << "\n255\n";
        for (int I = 0; I < W * H; ++I) {
            const char Rgb[3] = {char(Data[4 * I + 2]), char(Data[4 * I + 1]), char(Data[4 * I])};
            Out.write(Rgb, 3);
        }
        Done = bool(Out);
    }
    std::free(Image);
    return Done;
}

struct TOptions {
    double Settle = 2, Run = 30, Stop = 0;
    std::string GrabPrefix;
    bool Verbose = false;
    std::vector<char*> Command;
};

TOptions ParseOptions(int Argc, char** Argv)
{
    TOptions O;
    int I = 1;
    for (; I < Argc; ++I) {
        const std::string A = Argv[I];
        if (A == "--") { ++I; break; }
        if (A == "--verbose") { O.Verbose = true; continue; }
        if (I + 1 >= Argc)
            Fail("option " + A + " wants a value");
        if (A == "--settle")    O.Settle = std::atof(Argv[++I]);
        else if (A == "--run")  O.Run = std::atof(Argv[++I]);
        else if (A == "--stop") O.Stop = std::atof(Argv[++I]);
        else if (A == "--grab") O.GrabPrefix = Argv[++I];
        else Fail("unknown option " + A);
    }
    for (; I < Argc; ++I)
        O.Command.push_back(Argv[I]);
    if (O.Command.empty())
        Fail("usage: first_paint [--settle S] [--run S] [--stop S] [--grab PREFIX] [--verbose] -- PROGRAM [ARGS...]");
    O.Command.push_back(nullptr);
    return O;
}

} // namespace

int main(int Argc, char** Argv)
{
    const TOptions O = ParseOptions(Argc, Argv);

    // A server that has just dropped the connections of a program killed before this one may
    // turn a new client away for a moment.
    xcb_connection_t* X = xcb_connect(nullptr, nullptr);
    for (int Attempt = 1; xcb_connection_has_error(X) && Attempt < 20; ++Attempt) {
        xcb_disconnect(X);
        usleep(100'000);
        X = xcb_connect(nullptr, nullptr);
    }
    if (xcb_connection_has_error(X))
        Fail("cannot open the display");
    fcntl(xcb_get_file_descriptor(X), F_SETFD, FD_CLOEXEC);
    const xcb_window_t Root = xcb_setup_roots_iterator(xcb_get_setup(X)).data->root;

    const xcb_query_extension_reply_t* Ext = xcb_get_extension_data(X, &xcb_damage_id);
    if (!Ext || !Ext->present)
        Fail("the server has no Damage extension");
    std::free(xcb_damage_query_version_reply(
        X, xcb_damage_query_version(X, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION), nullptr));
    const std::uint8_t DamageNotify = Ext->first_event + XCB_DAMAGE_NOTIFY;

    const std::uint32_t Mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_void_cookie_t Select = xcb_change_window_attributes_checked(X, Root, XCB_CW_EVENT_MASK, &Mask);
    if (xcb_generic_error_t* E = xcb_request_check(X, Select)) {
        std::free(E);
        Fail("cannot watch the root window");
    }

    // The child stamps the moment just before exec here, so the fork is not counted.
    auto* ExecTime = static_cast<double*>(
        mmap(nullptr, sizeof(double), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    if (ExecTime == MAP_FAILED)
        Fail("mmap");
    *ExecTime = 0;

    const pid_t Pid = fork();
    if (Pid < 0)
        Fail("fork");
    if (Pid == 0) {
        *ExecTime = Now();
        execvp(O.Command[0], O.Command.data());
        std::perror(O.Command[0]);
        _exit(127);
    }

    std::map<xcb_window_t, xcb_damage_damage_t> Damages;
    std::set<xcb_window_t> Mapped;
    double FirstPaint = 0, SettledAt = 0, Ended = 0;
    xcb_window_t Painted = XCB_NONE;
    xcb_rectangle_t FirstArea{}, Window{};
    TMemory Memory;
    long CpuMs = -1;
    double CpuExactMs = -1;
    int Reports = 0;
    const double Started = Now();

    for (;;) {
        const double T = Now();
        int Status = 0;
        if (waitpid(Pid, &Status, WNOHANG) == Pid) {
            Ended = T;
            break;
        }
        const double Exec = *ExecTime != 0 ? *ExecTime : Started;
        if (O.Stop > 0 && T >= Exec + O.Stop) {
            kill(Pid, SIGKILL);
            rusage Usage{};
            if (wait4(Pid, &Status, 0, &Usage) != Pid)
                Fail("could not reap the program");
            const auto Ms = [](const timeval& V) { return double(V.tv_sec) * 1e3 + double(V.tv_usec) * 1e-3; };
            std::printf("cpu_first_ms=%.1f user_first_ms=%.1f sys_first_ms=%.1f faults_first=%ld stopped_ms=%.1f\n",
                        Ms(Usage.ru_utime) + Ms(Usage.ru_stime), Ms(Usage.ru_utime), Ms(Usage.ru_stime),
                        Usage.ru_minflt + Usage.ru_majflt, (T - Exec) * 1e3);
            xcb_disconnect(X);
            return 0;
        }
        if (FirstPaint == 0 && T - Started > 30)
            Fail("no window was painted within 30 s");
        if (FirstPaint != 0 && SettledAt == 0 && T >= FirstPaint + O.Settle) {
            SettledAt = T;
            Memory = ReadMemory(Pid);
            if (!O.GrabPrefix.empty() && !Grab(X, Painted, O.GrabPrefix + "-settled.ppm"))
                std::fprintf(stderr, "first_paint: could not grab the settled window\n");
        }
        if (SettledAt != 0 && T >= Exec + O.Run) {
            CpuMs = ReadCpuMs(Pid);
            CpuExactMs = ReadCpuExactMs(Pid);
            break;
        }

        xcb_generic_event_t* Event = xcb_poll_for_event(X);
        if (!Event) {
            if (xcb_connection_has_error(X))
                Fail("lost the display");
            pollfd Fd{xcb_get_file_descriptor(X), POLLIN, 0};
            int Wait = 20;
            if (O.Stop > 0)
                Wait = std::clamp(int((Exec + O.Stop - Now()) * 1e3), 0, Wait);
            poll(&Fd, 1, Wait);
            continue;
        }
        const std::uint8_t Type = Event->response_type & 0x7F;
        if (Type == XCB_CREATE_NOTIFY) {
            const auto* E = reinterpret_cast<xcb_create_notify_event_t*>(Event);
            if (E->parent == Root) {
                // Input-only windows refuse a Damage object; that error is read and dropped.
                const xcb_damage_damage_t D = xcb_generate_id(X);
                xcb_damage_create(X, D, E->window, XCB_DAMAGE_REPORT_LEVEL_BOUNDING_BOX);
                xcb_flush(X);
                Damages[E->window] = D;
                if (O.Verbose)
                    std::fprintf(stderr, "%8.2f ms  created 0x%x %ux%u\n", (Now() - Exec) * 1e3,
                                 E->window, E->width, E->height);
            }
        } else if (Type == XCB_MAP_NOTIFY) {
            const auto* E = reinterpret_cast<xcb_map_notify_event_t*>(Event);
            if (E->event == Root) {
                Mapped.insert(E->window);
                if (O.Verbose)
                    std::fprintf(stderr, "%8.2f ms  mapped 0x%x\n", (Now() - Exec) * 1e3, E->window);
            }
        } else if (Type == XCB_CONFIGURE_NOTIFY) {
            const auto* E = reinterpret_cast<xcb_configure_notify_event_t*>(Event);
            if (O.Verbose && E->event == Root)
                std::fprintf(stderr, "%8.2f ms  configured 0x%x %ux%u at %d,%d\n", (Now() - Exec) * 1e3,
                             E->window, E->width, E->height, E->x, E->y);
        } else if (Type == DamageNotify) {
            const double At = Now();
            const auto* E = reinterpret_cast<xcb_damage_notify_event_t*>(Event);
            if (Mapped.count(E->drawable)) {
                if (FirstPaint == 0) {
                    FirstPaint = At;
                    Painted = E->drawable;
                    FirstArea = E->area;
                    Window = E->geometry;
                    if (!O.GrabPrefix.empty() && !Grab(X, Painted, O.GrabPrefix + "-first.ppm"))
                        std::fprintf(stderr, "first_paint: could not grab the first drawing\n");
                }
                if (O.Verbose && Reports < 20)
                    std::fprintf(stderr, "%8.2f ms  damage 0x%x %dx%d at %d,%d (window %ux%u)\n",
                                 (At - Exec) * 1e3, E->drawable, E->area.width, E->area.height,
                                 E->area.x, E->area.y, E->geometry.width, E->geometry.height);
                ++Reports;
                // Emptied again, so that the next drawing is reported too.
                xcb_damage_subtract(X, E->damage, XCB_NONE, XCB_NONE);
                xcb_flush(X);
            }
        } else if (Type == 0 && O.Verbose) {
            const auto* E = reinterpret_cast<xcb_generic_error_t*>(Event);
            std::fprintf(stderr, "first_paint: X error %u on request %u.%u\n", E->error_code,
                         E->major_code, E->minor_code);
        }
        std::free(Event);
    }

    if (Ended != 0)
        Fail("the program ended before it was measured");
    kill(Pid, SIGTERM);
    for (int I = 0; I < 200 && waitpid(Pid, nullptr, WNOHANG) != Pid; ++I)
        usleep(10000);
    if (kill(Pid, 0) == 0) {
        kill(Pid, SIGKILL);
        waitpid(Pid, nullptr, 0);
    }
    xcb_disconnect(X);

    std::printf("startup_ms=%.2f rss_kb=%ld anon_kb=%ld file_kb=%ld shmem_kb=%ld hwm_kb=%ld "
                "cpu_ms=%ld cpu_exact_ms=%.1f damage_reports=%d first_area=%ux%u+%d+%d window=%ux%u\n",
                (FirstPaint - *ExecTime) * 1e3, Memory.Rss, Memory.Anon, Memory.File, Memory.Shmem,
                Memory.Hwm, CpuMs, CpuExactMs, Reports, FirstArea.width, FirstArea.height,
                FirstArea.x, FirstArea.y, Window.width, Window.height);
    return 0;
}
