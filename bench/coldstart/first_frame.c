/* first_frame: starts a program on the current X display and reports, as seen from the X server,
 * how long it took from exec to the first non-blank picture in one of its top-level windows, and the
 * program's peak resident memory.
 *
 *   first_frame [-s settle_ms] [-t timeout_ms] [-i inset_px] -- program [arguments...]
 *
 * "Non-blank" means the window holds at least two different pixel values: a window that is mapped
 * and cleared to one colour is still blank; the first frame that draws anything on it is not. With
 * an inset only the window's inside that far from each edge counts: a frame the window system draws
 * itself into the window (Wine's title bar and border, for unmanaged windows) is no picture. The
 * tool watches the windows with the DAMAGE extension and reads a window's pixels only after the
 * server reported drawing in it, so it does not compete with the program for the processor while it
 * waits. After the first frame it lets the program run for settle_ms, ends it with SIGTERM and reads
 * its peak resident set size from the kernel (getrusage of the child).
 *
 * Output (one "key value" per line):
 *   exec_boot_ms      CLOCK_MONOTONIC at fork+exec, in ms (the time base of Qt's "%{time boot}")
 *   first_frame_ms    exec -> first non-blank window content
 *   processor_ms      processor time the program (all its threads) had used by then
 *   peak_rss_kb       the program's peak resident set size
 * Exit code 0 when a frame was seen, 2 on timeout, 1 on errors. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxWindows = 64, kMinSide = 64 };

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* Processor time used so far by all threads of the process, in ms (the kernel's scheduler
 * statistics, nanosecond resolution). On a busy machine this says more about the program's own
 * work than the wall-clock time, which also counts the waits for a processor. */
static double processorMs(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* tasks = opendir(path);
    if (!tasks)
        return -1;
    double total = 0;
    struct dirent* entry;
    while ((entry = readdir(tasks)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        char statPath[400];
        snprintf(statPath, sizeof statPath, "%s/%s/schedstat", path, entry->d_name);
        FILE* file = fopen(statPath, "r");
        unsigned long long runNs = 0;
        if (file) {
            if (fscanf(file, "%llu", &runNs) == 1)
                total += (double)runNs / 1e6;
            fclose(file);
        }
    }
    closedir(tasks);
    return total;
}

/* True once the child has ended; it is left to be reaped by wait4 (for its resource usage). */
static int childEnded(pid_t child) {
    siginfo_t info;
    memset(&info, 0, sizeof info);
    return waitid(P_PID, (id_t)child, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child;
}

static int ignoreErrors(Display* display, XErrorEvent* event) {
    /* Windows come and go while we look at them (BadWindow, BadMatch, BadDrawable). */
    (void)display;
    (void)event;
    return 0;
}

static int inset = 0;

/* True when the viewable window of at least kMinSide x kMinSide inside its inset holds two different
 * pixel values there. */
static int windowDrawn(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width - 2 * inset < kMinSide || attributes.height - 2 * inset < kMinSide)
        return 0;
    XImage* image = XGetImage(display, window, inset, inset, (unsigned)(attributes.width - 2 * inset),
                              (unsigned)(attributes.height - 2 * inset), AllPlanes, ZPixmap);
    if (!image)
        return 0;
    const unsigned long first = XGetPixel(image, 0, 0);
    int drawn = 0;
    for (int y = 0; y < image->height && !drawn; ++y)
        for (int x = 0; x < image->width; ++x)
            if (XGetPixel(image, x, y) != first) {
                drawn = 1;
                break;
            }
    XDestroyImage(image);
    return drawn;
}

int main(int argc, char** argv) {
    int settleMs = 1000, timeoutMs = 30000, option;
    while ((option = getopt(argc, argv, "+s:t:i:")) != -1) {
        if (option == 's')
            settleMs = atoi(optarg);
        else if (option == 'i')
            inset = atoi(optarg);
        else if (option == 't')
            timeoutMs = atoi(optarg);
        else
            return fprintf(stderr, "usage: first_frame [-s settle_ms] [-t timeout_ms] [-i inset_px] -- program [args]\n"), 1;
    }
    if (optind >= argc)
        return fprintf(stderr, "first_frame: no program given\n"), 1;

    Display* display = XOpenDisplay(NULL);
    if (!display)
        return fprintf(stderr, "first_frame: cannot open the display\n"), 1;
    int damageEvent, damageError;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        return fprintf(stderr, "first_frame: the X server has no DAMAGE extension\n"), 1;
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    int watched = 0;

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        return perror("fork"), 1;
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[optind], argv + optind);
        perror("first_frame: exec");
        _exit(127);
    }

    double firstFrame = -1, processor = -1;
    int exited = 0;
    const int fd = ConnectionNumber(display);
    while (firstFrame < 0 && !exited) {
        if (childEnded(child)) {
            exited = 1;
            break;
        }
        const double left = start + timeoutMs - nowMs();
        if (left <= 0)
            break;
        if (!XPending(display)) {
            struct pollfd p = {.fd = fd, .events = POLLIN};
            /* Wake now and then to notice a program that died before drawing. */
            poll(&p, 1, left < 50 ? (int)left + 1 : 50);
        }
        Window damaged[kMaxWindows];
        int damagedCount = 0;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && watched < kMaxWindows) {
                /* Watch every new top-level window; which one shows the picture is decided later. */
                ++watched;
                XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
            } else if (event.type == damageEvent + XDamageNotify) {
                const XDamageNotifyEvent* notify = (const XDamageNotifyEvent*)&event;
                XDamageSubtract(display, notify->damage, None, None);
                int known = 0;
                for (int i = 0; i < damagedCount; ++i)
                    known |= damaged[i] == notify->drawable;
                if (!known && damagedCount < kMaxWindows)
                    damaged[damagedCount++] = notify->drawable;
            }
        }
        for (int i = 0; i < damagedCount && firstFrame < 0; ++i)
            if (windowDrawn(display, damaged[i])) {
                firstFrame = nowMs() - start;
                processor = processorMs(child);
            }
    }

    if (firstFrame >= 0) {
        const double until = nowMs() + settleMs;
        while (nowMs() < until && !childEnded(child))
            usleep(10000);
    }
    kill(child, SIGTERM);
    int status;
    struct rusage usage;
    memset(&usage, 0, sizeof usage);
    while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    XCloseDisplay(display);

    printf("exec_boot_ms %.3f\n", start);
    if (firstFrame < 0) {
        printf("first_frame_ms none\n");
        fprintf(stderr, "first_frame: %s\n", exited ? "the program ended before drawing" : "no frame before the timeout");
        return 2;
    }
    printf("first_frame_ms %.1f\n", firstFrame);
    printf("processor_ms %.1f\n", processor);
    printf("peak_rss_kb %ld\n", usage.ru_maxrss);
    return 0;
}
