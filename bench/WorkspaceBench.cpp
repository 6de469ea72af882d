// Cost of one workspace tick (10 Hz on the message thread) with four registers filled and each
// register's undo list at its full 64 steps. The tick copies the live state, compares it twice
// and republishes the whole state tree for save, so it must stay far below a millisecond.
#include "processor/LumeralProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
void fillEveryRegister (lumeral::Workspace& w)
{
    const char* ids[] = { "amount", "mix", "decay", "tone" };
    for (int r = 0; r < 4; ++r)
    {
        w.switchRegister (r);
        for (int step = 0; step < 70; ++step) // more than the 64 an undo list keeps
        {
            auto h = w.handle (ids[r]);
            auto* p = h.parameter();
            h.beginGesture();
            h.setValue (p->convertFrom0to1 ((float) (step % 10) / 10.0f + 0.05f));
            h.endGesture();
        }
    }
    w.switchRegister (0);
}

void workspaceTick (benchmark::State& state)
{
    lumeral::LumeralProcessor processor;
    auto& w = processor.getWorkspace();
    fillEveryRegister (w);

    for (auto _ : state)
        w.timerCallback();

    state.counters["tick_budget_us"] = 1000.0;
}
BENCHMARK (workspaceTick)->Unit (benchmark::kMicrosecond);
} // namespace

