// What the end-to-end scripts ask the X server that xdotool and xprop cannot tell:
//   x_probe cursor     the name of the pointer's cursor now (XFixes); a cursor with no name
//                      (no cursor theme installed) as "image:" and a hash of its picture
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
        if (c->name && *c->name) {
            std::printf("%s\n", c->name);
        } else {
            unsigned long hash = 14695981039346656037ul;
            for (int i = 0; i < c->width * c->height; ++i)
                hash = (hash ^ (c->pixels[i] & 0xffffffff)) * 1099511628211ul;
            std::printf("image:%dx%d:%lx\n", c->width, c->height, hash);
        }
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
