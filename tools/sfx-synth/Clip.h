#pragma once
// A rendered sound clip as the generator hands it to the WAV writer: float samples in [-1, 1],
// interleaved when there is more than one channel, at kSampleRate.

#include <string>

#include "Synth.h"

namespace lm::sfx {

struct Clip {
    std::string name;  // file stem, lower snake case
    int channels = 1;
    Buffer samples;

    double Seconds() const { return static_cast<double>(samples.size()) / channels / kSampleRate; }
};

}  // namespace lm::sfx
