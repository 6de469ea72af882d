#pragma once

namespace keldaworks::appkit
{

/** Process questions the GL guard asks about an earlier start: our own id, and whether another
    id still belongs to a running copy of this program. */
struct ProcessProbe
{
    static int currentId();

    /** True when `pid` exists (it may belong to another user) and its executable is the same
        file as ours; a dead id, or one the system has handed to another program since, is not. */
    static bool isOurProgramRunning (int pid);
};

} // namespace keldaworks::appkit
