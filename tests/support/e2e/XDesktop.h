#pragma once

#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace lumeral::testing
{

/** The tests' own connection to the X server in DISPLAY: finds a top-level window by its title,
    reads and moves it, and asks it to close the way a window manager does (WM_DELETE_WINDOW).

    Windows come and go while it looks (the application maps, unmaps and destroys its own): an
    error the server reports on this connection (BadWindow for a window that has gone, say) only
    makes the call that caused it fail, where Xlib's default handler would end the process.
    Errors on other connections go to the handler that was there before. */
class XDesktop
{
public:
    XDesktop();
    ~XDesktop();

    bool isOpen() const noexcept { return display != nullptr; }

    /** The mapped top-level window with this title, or 0. */
    unsigned long findWindow (const std::string& title) const;

    struct Position
    {
        int x = 0, y = 0;
        bool operator== (const Position& o) const noexcept { return x == o.x && y == o.y; }
    };
    std::optional<Position> positionOf (unsigned long window) const;
    void move (unsigned long window, int x, int y) const;
    void requestClose (unsigned long window) const;

    /** How many errors the server has reported on this connection so far. */
    int errorCount() const;

    XDesktop (const XDesktop&) = delete;
    XDesktop& operator= (const XDesktop&) = delete;

private:
    Display* display = nullptr;
};

} // namespace lumeral::testing
