// sfx-synth <outdir>: renders every sound effect and the music of the game into <outdir> as
// 16-bit PCM WAV files at 44.1 kHz. Runs on every clean build, so it stays fast and its output
// depends on nothing but this code (fixed seeds, no clock, no environment).

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "Effects.h"
#include "Music.h"
#include "WavWriter.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    using namespace lm::sfx;
    if (argc != 2) {
        std::cerr << "usage: sfx-synth <outdir>\n";
        return 2;
    }
    try {
        const fs::path outDir = argv[1];
        std::error_code ec;
        fs::create_directories(outDir, ec);
        if (ec) {
            std::cerr << "sfx-synth: cannot create " << outDir.string() << ": " << ec.message()
                      << "\n";
            return 1;
        }
        std::vector<Clip> clips = RenderEffects();
        clips.push_back(RenderMusic());
        for (const Clip& clip : clips) {
            std::string error;
            if (!WriteWav(outDir / (clip.name + ".wav"), clip, error)) {
                std::cerr << "sfx-synth: " << error << "\n";
                return 1;
            }
        }
        std::cout << "sfx-synth: wrote " << clips.size() << " clips to " << outDir.string() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "sfx-synth: " << e.what() << "\n";
        return 1;
    }
}
