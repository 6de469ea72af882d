#pragma once

#include <optional>
#include <string>

typedef struct _XDisplay Display;

namespace lumeral::testing
{

/** The tests' own connection to the X server in DISPLAY: finds a top-level window by its title,
    reads and moves it, and asks it to close the way a window manager does (WM_DELETE_WINDOW). */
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

    XDesktop (const XDesktop&) = delete;
    XDesktop& operator= (const XDesktop&) = delete;

private:
    Display* display = nullptr;
};

} // namespace lumeral::testing
