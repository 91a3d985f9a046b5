// Starts a program and measures how long it takes until its main window is mapped and painted
// on the X server of $DISPLAY (run without a window manager, so top-level windows are the
// root's children), then how much resident memory it uses once it has settled.
//
//   window_probe SETTLE_MS MIN_SIZE -- PROGRAM [ARGS...]
//
// Prints "startup_ms=<ms> rss_kb=<kB> cpu_ms=<ms>" and ends the program with TERM; cpu_ms is
// the processor time the program's threads had used when its window was seen painted, which
// varies less than the time on the clock from one run to the next. "Painted" means that
// most of the window's pixels are no longer the black that Xvfb's root shows before the first
// paint. The window is looked at only when the server reports that something was drawn into it
// (the DAMAGE extension): a probe that kept copying the window out of the server would take
// processor time from the program it measures. Built by bench/startup.sh with the system's
// compiler, Xlib and libXdamage.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimeoutMs = 20000;

long WindowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None) {
        return -1;
    }
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr) {
        if (items == 1 && format == 32) {
            pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
        }
        XFree(data);
    }
    return pid;
}

// Most pixels drawn: fewer than a quarter still black.
bool Painted(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return false;
    }
    long black = 0;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            if ((XGetPixel(image, x, y) & 0xFFFFFF) == 0) {
                ++black;
            }
        }
    }
    XDestroyImage(image);
    const long samples = static_cast<long>((width + 1) / 2) * ((height + 1) / 2);
    return black * 4 < samples;
}

// The processor time of the process's threads so far (the first field of each thread's
// schedstat, in nanoseconds); -1 when it cannot be read.
double ProcessorMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) {
        return -1;
    }
    double ms = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double ns = 0;
        if (stat >> ns) {
            ms += ns / 1e6;
        }
    }
    closedir(folder);
    return ms;
}

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || std::strcmp(argv[3], "--") != 0) {
        std::fprintf(stderr, "usage: window_probe SETTLE_MS MIN_SIZE -- PROGRAM [ARGS...]\n");
        return 2;
    }
    const int settleMs = std::atoi(argv[1]);
    const int minSize = std::atoi(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[4], argv + 4);
        _exit(127);
    }
    auto elapsedMs = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };

    Window found = None;
    int width = 0;
    int height = 0;
    while (found == None && elapsedMs() < kTimeoutMs) {
        if (XPending(display) == 0) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify) {
            continue;
        }
        XWindowAttributes attributes;
        const Window window = event.xmap.window;
        if (!XGetWindowAttributes(display, window, &attributes) || attributes.width < minSize ||
            attributes.height < minSize) {
            continue;
        }
        const long pid = WindowPid(display, window);
        if (pid == child || pid < 0) {
            found = window;
            width = attributes.width;
            height = attributes.height;
        }
    }
    double startupMs = -1;
    double cpuMs = -1;
    int damageEvent = 0;
    int damageError = 0;
    int major = 1;
    int minor = 1;
    if (found != None && XDamageQueryExtension(display, &damageEvent, &damageError) &&
        XDamageQueryVersion(display, &major, &minor)) {
        // Whatever was drawn before the damage object existed is looked at once first.
        const Damage damage = XDamageCreate(display, found, XDamageReportNonEmpty);
        XSync(display, False);
        bool look = true;
        while (elapsedMs() < kTimeoutMs) {
            if (look) {
                look = false;
                if (Painted(display, found, width, height)) {
                    startupMs = elapsedMs();
                    cpuMs = ProcessorMs(child);
                    break;
                }
            }
            if (XPending(display) == 0) {
                std::this_thread::sleep_for(std::chrono::microseconds(200));
                continue;
            }
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == damageEvent + XDamageNotify) {
                XDamageSubtract(display, damage, None, None);
                look = true;
            }
        }
        // The damage object goes with the connection.
    } else {
        // A server without the extension: the window is looked at every millisecond.
        while (found != None && elapsedMs() < kTimeoutMs) {
            if (Painted(display, found, width, height)) {
                startupMs = elapsedMs();
                cpuMs = ProcessorMs(child);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    const long rss = ResidentKb(child);
    kill(child, SIGTERM);
    int status = 0;
    for (int i = 0; i < 200 && waitpid(child, &status, WNOHANG) == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (waitpid(child, &status, WNOHANG) == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    XCloseDisplay(display);
    if (startupMs < 0) {
        std::fprintf(stderr, "window_probe: no painted window within %d ms\n", kTimeoutMs);
        return 1;
    }
    std::printf("startup_ms=%.1f rss_kb=%ld cpu_ms=%.1f\n", startupMs, rss, cpuMs);
    return 0;
}
