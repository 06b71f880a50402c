// Times programs from their start to the first window they map, on the X server of $DISPLAY:
// the starts alternate between the programs, and each program's median is printed in ms.
//
//   abbildzeit [--laeufe N] [--warten MS] [--signal TERM|KILL] PROGRAMM...
//
// Each PROGRAMM is one argument, split at blanks into the program and its arguments. After the
// map the harness waits --warten ms (default 0), then ends the program with --signal (default
// KILL); TERM with a wait lets a program under valgrind write its counts. The server must run
// without a window manager, so that the map of a top-level window reaches the root window.
#include <X11/Xlib.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

std::vector<std::string> woerter(const std::string& befehl) {
    std::istringstream strom(befehl);
    std::vector<std::string> teile;
    for (std::string wort; strom >> wort;) {
        teile.push_back(wort);
    }
    return teile;
}

// One start: the time to the first MapNotify below the root window, in ms; negative when the
// program ended or 30 s passed before any map.
double einLauf(Display* anzeige, const std::string& befehl, int warten, int signal) {
    std::vector<std::string> teile = woerter(befehl);
    std::vector<char*> argv;
    for (std::string& teil : teile) {
        argv.push_back(teil.data());
    }
    argv.push_back(nullptr);
    // Maps of earlier runs are not this one's.
    XSync(anzeige, True);
    const Uhr::time_point beginn = Uhr::now();
    pid_t kind = 0;
    if (posix_spawnp(&kind, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    double ms = -1;
    while (Uhr::now() - beginn < std::chrono::seconds(30)) {
        if (XPending(anzeige) == 0) {
            if (waitpid(kind, nullptr, WNOHANG) == kind) {
                return -1;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            continue;
        }
        XEvent ereignis;
        XNextEvent(anzeige, &ereignis);
        if (ereignis.type == MapNotify) {
            ms = std::chrono::duration<double, std::milli>(Uhr::now() - beginn).count();
            break;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(warten));
    kill(kind, signal);
    waitpid(kind, nullptr, 0);
    return ms;
}

double median(std::vector<double> werte) {
    std::sort(werte.begin(), werte.end());
    const std::size_t n = werte.size();
    return n % 2 == 1 ? werte[n / 2] : (werte[n / 2 - 1] + werte[n / 2]) / 2;
}

} // namespace

int main(int argc, char* argv[]) {
    int laeufe = 40;
    int warten = 0;
    int signal = SIGKILL;
    std::vector<std::string> befehle;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--laeufe" && i + 1 < argc) {
            laeufe = std::atoi(argv[++i]);
        } else if (argument == "--warten" && i + 1 < argc) {
            warten = std::atoi(argv[++i]);
        } else if (argument == "--signal" && i + 1 < argc) {
            signal = std::strcmp(argv[++i], "TERM") == 0 ? SIGTERM : SIGKILL;
        } else {
            befehle.push_back(argument);
        }
    }
    if (befehle.empty() || laeufe < 1) {
        std::fprintf(stderr, "usage: abbildzeit [--laeufe N] [--warten MS] [--signal TERM|KILL] "
                             "PROGRAMM...\n");
        return 2;
    }
    Display* anzeige = XOpenDisplay(nullptr);
    if (anzeige == nullptr) {
        std::fprintf(stderr, "abbildzeit: no X server on DISPLAY\n");
        return 2;
    }
    XSelectInput(anzeige, DefaultRootWindow(anzeige), SubstructureNotifyMask);
    std::vector<std::vector<double>> zeiten(befehle.size());
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        for (std::size_t b = 0; b < befehle.size(); ++b) {
            const double ms = einLauf(anzeige, befehle[b], warten, signal);
            if (ms < 0) {
                std::fprintf(stderr, "abbildzeit: %s mapped no window\n", befehle[b].c_str());
                return 1;
            }
            zeiten[b].push_back(ms);
        }
    }
    for (std::size_t b = 0; b < befehle.size(); ++b) {
        const auto [kleinst, groesst] = std::minmax_element(zeiten[b].begin(), zeiten[b].end());
        std::printf("%8.1f ms median (%.1f to %.1f, %d starts)  %s\n", median(zeiten[b]), *kleinst,
                    *groesst, laeufe, befehle[b].c_str());
    }
    XCloseDisplay(anzeige);
    return 0;
}
