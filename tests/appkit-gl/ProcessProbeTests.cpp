#include "appkit/ProcessProbe.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using keldaworks::appkit::ProcessProbe;

TEST (ProcessProbe, OnlyALiveIdRunningThisProgramCounts)
{
    EXPECT_EQ (ProcessProbe::currentId(), (int) ::getpid());
    EXPECT_TRUE (ProcessProbe::isOurProgramRunning (ProcessProbe::currentId()));
    EXPECT_FALSE (ProcessProbe::isOurProgramRunning (0));
    EXPECT_FALSE (ProcessProbe::isOurProgramRunning (-1));

    // An id that now belongs to another program is not our start.
    const auto other = ::fork();
    ASSERT_GE (other, 0);
    if (other == 0)
    {
        ::execl ("/bin/sleep", "sleep", "30", (char*) nullptr);
        ::_exit (1);
    }
    // Until exec has replaced the fork's image, the id still runs this program.
    for (int i = 0; i < 200 && ProcessProbe::isOurProgramRunning ((int) other); ++i)
        juce::Thread::sleep (10);
    EXPECT_FALSE (ProcessProbe::isOurProgramRunning ((int) other));
    EXPECT_EQ (::kill (other, 0), 0); // it does exist
    ::kill (other, SIGKILL);
    int otherStatus = 0;
    ::waitpid (other, &otherStatus, 0);

    // A process of this very program that has ended (and been reaped) is gone.
    const auto child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
        ::_exit (0);
    int status = 0;
    ::waitpid (child, &status, 0);
    EXPECT_FALSE (ProcessProbe::isOurProgramRunning ((int) child));
}

TEST (ProcessProbe, AForkOfThisProgramCountsWhileItRuns)
{
    int pipeEnds[2];
    ASSERT_EQ (::pipe (pipeEnds), 0);
    const auto child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        // Waits until the parent closes its end.
        char byte;
        ::close (pipeEnds[1]);
        [[maybe_unused]] auto got = ::read (pipeEnds[0], &byte, 1);
        ::_exit (0);
    }
    ::close (pipeEnds[0]);
    EXPECT_TRUE (ProcessProbe::isOurProgramRunning ((int) child));
    ::close (pipeEnds[1]);
    int status = 0;
    ::waitpid (child, &status, 0);
}
