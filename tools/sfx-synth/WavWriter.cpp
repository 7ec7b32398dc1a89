/*
 * Builds the whole WAV image in memory, a 44-byte header followed by the samples, then sends it to
 * disk in a single write. The Put helpers append each number low byte first, whatever the host's
 * byte order. Failures come back as false with a message.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

namespace lm::sfx {

namespace {

void PutU16(std::vector<char>& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void PutU32(std::vector<char>& out, std::uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

// Takes a four-character literal; its terminating NUL is not copied.
void PutTag(std::vector<char>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool WriteWav(const std::filesystem::path& path, const Clip& clip, std::string& error) {
    // Testing for channels below 1 first keeps the modulo from dividing by zero. An empty clip
    // passes and yields a bare header.
    if (clip.channels < 1 || clip.samples.size() % clip.channels != 0) {
        error = "clip '" + clip.name + "' has a bad channel layout";
        return false;
    }
    const std::uint32_t channels = static_cast<std::uint32_t>(clip.channels);
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);

    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // Counts what follows this field: the header's 44 bytes less 8 for tag and size.
    PutU32(bytes, 36 + dataBytes);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);  // PCM format chunk size
    PutU16(bytes, 1);   // PCM
    PutU16(bytes, channels);
    PutU32(bytes, kSampleRate);
    PutU32(bytes, kSampleRate * channels * 2);  // byte rate
    PutU16(bytes, channels * 2);                // block align
    PutU16(bytes, 16);                          // bits per sample
    PutTag(bytes, "data");
    PutU32(bytes, dataBytes);
    for (float s : clip.samples) {
        // Both extremes fit in int16 (±32767); 0.5 gives 16383.5, rounded to 16384 and stored as
        // 00 40.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(bytes, static_cast<std::uint32_t>(
                          static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
    }

    std::filesystem::path partial = path;
    partial += ".part";
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes buffered data, so a late write error still reaches the check below.
        file.close();
        if (!file) {
            error = "cannot write " + partial.string();
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(partial, path, ec);
    if (ec) {
        error = "cannot rename " + partial.string() + " to " + path.string() + ": " + ec.message();
        // Overwrites ec, so the message must be built first.
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace lm::sfx
