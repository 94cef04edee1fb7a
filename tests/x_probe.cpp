// What the end-to-end scripts ask the X server that xdotool and xprop cannot tell:
//   x_probe cursor     the name of the pointer's cursor now (XFixes), empty when it has none
//   x_probe unselect   leaves the primary selection with no owner, as before anything is selected
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    Display* d = XOpenDisplay(NULL);
    if (!d || argc != 2) return 2;
    if (std::strcmp(argv[1], "cursor") == 0) {
        XFixesCursorImage* c = XFixesGetCursorImage(d);
        if (!c) return 1;
        std::printf("%s\n", c->name ? c->name : "");
        XFree(c);
    } else if (std::strcmp(argv[1], "unselect") == 0) {
        XSetSelectionOwner(d, XA_PRIMARY, None, CurrentTime);
        XSync(d, False);
    } else {
        return 2;
    }
    XCloseDisplay(d);
    return 0;
}
