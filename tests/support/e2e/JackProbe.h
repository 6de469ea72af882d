#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace lumeral::testing
{

/** A JACK client of the tests' own: channel k plays a sine tone of its own on the output port
    "tone_<k+1>" and records what arrives at the input port "back_<k+1>". It runs on the server
    that JACK_DEFAULT_SERVER names and never starts one. */
class JackProbe
{
public:
    /** Tone k has frequency frequencies[k] and the given peak amplitude. */
    JackProbe (const std::string& clientName, std::vector<double> frequencies, float amplitude = 0.25f);
    ~JackProbe();

    bool isRunning() const noexcept { return client != nullptr; }
    int numChannels() const noexcept { return static_cast<int> (tones.size()); }
    double sampleRate() const noexcept { return rate; }
    const std::string& name() const noexcept { return clientName; }
    double frequency (int channel) const { return tones[static_cast<size_t> (channel)].frequency; }

    /** Connects tone k to "<app>:in_<k+1>" and "<app>:out_<k+1>" to back k, for every channel the
        application has; true when every connection exists afterwards. */
    bool connectTo (const std::string& app);

    /** Full names of the ports connected to `port` (any client's). */
    std::vector<std::string> connectionsOf (const std::string& port) const;
    bool portExists (const std::string& port) const;

    /** The last `numSamples` samples that came back on channel k (at most one second is kept). */
    std::vector<float> recent (int channel, int numSamples) const;

    /** Stops (or restarts) every tone; what comes back keeps being recorded. */
    void setSilent (bool silent) noexcept { muted.store (silent, std::memory_order_relaxed); }

    static double rms (const std::vector<float>& samples);
    /** The amplitude of the component at `frequency` (Goertzel). */
    static double toneAmplitude (const std::vector<float>& samples, double frequency, double sampleRate);

private:
    struct Tone
    {
        double frequency = 440.0;
        double phase = 0.0;
        jack_port_t* out = nullptr;
        jack_port_t* in = nullptr;
        std::unique_ptr<float[]> ring;
        std::atomic<size_t> written { 0 };
    };

    static int process (jack_nframes_t frames, void* self);

    std::string clientName;
    jack_client_t* client = nullptr;
    std::vector<Tone> tones;
    float amplitude;
    std::atomic<bool> muted { false };
    double rate = 48000.0;
    size_t ringSize = 48000;
};

} // namespace lumeral::testing
