/*
 * Plays sine tones into a JACK graph and records what returns, so that a test can measure a signal
 * path. The constructor opens the client, registers a port pair per tone and activates; from then
 * on JACK calls process on its own thread while the test reads through recent. The two sides share
 * one ring per tone, handed over by its sample counter, and the mute flag. The static functions
 * evaluate a recording without the client.
 */
#include "JackProbe.h"

#include <cmath>

namespace lumeral::testing
{

// The tones get their final number here: the atomic member makes a Tone impossible to move, so the
// vector could not grow later.
JackProbe::JackProbe (const std::string& name, std::vector<double> frequencies, float peak)
    : clientName (name), tones (frequencies.size()), amplitude (peak)
{
    jack_status_t status {};
    client = jack_client_open (name.c_str(), JackNoStartServer, &status);
    if (client == nullptr)
        return;

    rate = jack_get_sample_rate (client);
    // One second of samples, 48000 at 48 kHz.
    ringSize = static_cast<size_t> (rate);
    for (size_t k = 0; k < tones.size(); ++k)
    {
        auto& t = tones[k];
        t.frequency = frequencies[k];
        t.ring = std::make_unique<float[]> (ringSize);
        const auto index = std::to_string (k + 1);
        t.out = jack_port_register (client, ("tone_" + index).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        t.in = jack_port_register (client, ("back_" + index).c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    }
    // The callback can run as soon as the client is active, so ports and rings must be complete
    // before activation.
    jack_set_process_callback (client, process, this);
    if (jack_activate (client) != 0)
    {
        jack_client_close (client);
        client = nullptr;
    }
}

JackProbe::~JackProbe()
{
    if (client != nullptr)
    {
        jack_deactivate (client);
        jack_client_close (client);
    }
}

int JackProbe::process (jack_nframes_t frames, void* arg)
{
    auto& self = *static_cast<JackProbe*> (arg);
    constexpr double twoPi = 6.283185307179586;
    for (auto& t : self.tones)
    {
        auto* out = static_cast<float*> (jack_port_get_buffer (t.out, frames));
        const double step = twoPi * t.frequency / self.rate;
        const float level = self.muted.load (std::memory_order_relaxed) ? 0.0f : self.amplitude;
        for (jack_nframes_t i = 0; i < frames; ++i)
        {
            out[i] = level * static_cast<float> (std::sin (t.phase));
            // The phase carries over between blocks, and also while muted, so the sine has no jump
            // at a block edge. Wrapping at a full turn keeps its precision in long runs.
            t.phase = std::fmod (t.phase + step, twoPi);
        }

        const auto* in = static_cast<const float*> (jack_port_get_buffer (t.in, frames));
        size_t w = t.written.load (std::memory_order_relaxed);
        for (jack_nframes_t i = 0; i < frames; ++i)
            t.ring[(w + i) % self.ringSize] = in[i];
        // The counter is a running total, not a ring position. The release store pairs with the
        // acquire load in recent, so samples are visible before the count that covers them.
        t.written.store (w + frames, std::memory_order_release);
    }
    return 0;
}

bool JackProbe::portExists (const std::string& port) const
{
    return client != nullptr && jack_port_by_name (client, port.c_str()) != nullptr;
}

std::vector<std::string> JackProbe::connectionsOf (const std::string& port) const
{
    std::vector<std::string> names;
    if (client == nullptr)
        return names;
    auto* p = jack_port_by_name (client, port.c_str());
    if (p == nullptr)
        return names;
    if (const char** all = jack_port_get_all_connections (client, p))
    {
        for (const char** n = all; *n != nullptr; ++n)
            names.emplace_back (*n);
        jack_free (all);
    }
    return names;
}

bool JackProbe::connectTo (const std::string& app)
{
    if (client == nullptr)
        return false;
    bool all = true;
    for (size_t k = 0; k < tones.size(); ++k)
    {
        const auto index = std::to_string (k + 1);
        const auto appIn = app + ":in_" + index;
        const auto appOut = app + ":out_" + index;
        // A channel the application lacks is skipped and does not make the result false.
        if (! portExists (appIn) || ! portExists (appOut))
            continue;
        const std::string tone = jack_port_name (tones[k].out);
        const std::string back = jack_port_name (tones[k].in);
        jack_connect (client, tone.c_str(), appIn.c_str());
        jack_connect (client, appOut.c_str(), back.c_str());
        // The resulting state is checked instead of what jack_connect returns, since that call
        // also reports an error for a connection that already exists.
        all = all && jack_port_connected_to (tones[k].out, appIn.c_str()) && jack_port_connected_to (tones[k].in, appOut.c_str());
    }
    return all;
}

std::vector<float> JackProbe::recent (int channel, int numSamples) const
{
    const auto& t = tones[static_cast<size_t> (channel)];
    const size_t n = std::min (static_cast<size_t> (numSamples), ringSize);
    const size_t w = t.written.load (std::memory_order_acquire);
    std::vector<float> out;
    // Too few samples so far gives an empty result, not a shorter one.
    if (w < n)
        return out;
    out.reserve (n);
    // With a ring of 48000, w = 50000 and n = 4, this reads slots 1996 to 1999, oldest first.
    for (size_t i = w - n; i < w; ++i)
        out.push_back (t.ring[i % ringSize]);
    return out;
}

double JackProbe::rms (const std::vector<float>& samples)
{
    if (samples.empty())
        return 0.0;
    double sum = 0.0;
    for (float s : samples)
        sum += double (s) * s;
    return std::sqrt (sum / double (samples.size()));
}

double JackProbe::toneAmplitude (const std::vector<float>& samples, double frequency, double sampleRate)
{
    if (samples.empty())
        return 0.0;
    const double w = 6.283185307179586 * frequency / sampleRate;
    const double coeff = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;
    for (float x : samples)
    {
        const double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
    // A sine of amplitude A over N samples has magnitude A * N / 2, exact for whole periods: 0.25
    // over 48000 samples gives 6000, and 2 * 6000 / 48000 is 0.25 again. The max keeps a rounding
    // error below zero out of the square root.
    return 2.0 * std::sqrt (std::max (0.0, power)) / double (samples.size());
}

} // namespace lumeral::testing
