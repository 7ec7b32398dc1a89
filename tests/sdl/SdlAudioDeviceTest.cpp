// The SDL_mixer audio device on SDL's dummy driver (which consumes sound in real time), and its
// silent fallback when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/sdl/SdlAudioDevice.h"
#include "support/TempDirectory.h"

namespace lm {
namespace {

// A mono 16-bit WAV of a quiet tone.
void WriteWav(const std::string& path, double seconds) {
    // Two bytes per sample: 5 seconds make 110250 samples and 220500 bytes.
    const uint32_t rate = 22050, samples = static_cast<uint32_t>(rate * seconds),
                   bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Both helpers write the value as it lies in memory. WAV fields are little-endian, so the file
    // comes out right on a little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own 8 leading bytes: the 44-byte header minus 8 is 36, plus the
    // samples.
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    // The format block is 16 bytes long: PCM, one channel, the sample rate, bytes per second,
    // bytes per frame, bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    // 25 samples up and 25 down make a square wave of 22050 / 50 = 441 Hz, at a small part of the
    // 16-bit range.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 50) < 25 ? 800 : -800));
}

void Sleep(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// Gives each test its own folder with two clips: one short enough to end during a sleep, one that
// outlasts the sleeps.
class SdlAudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WriteWav(dir.File("short.wav"), 0.08);
        WriteWav(dir.File("long.wav"), 5);
    }
    test::TempDirectory dir;
};

TEST_F(SdlAudioDeviceTest, VoicesPlayStopAndEnd) {
    SdlAudioDevice audio(dir.Path().string());
    ASSERT_TRUE(audio.opened()) << "set SDL_AUDIODRIVER=dummy";
    AudioDevice::Voice music = audio.Play("long", 0.5f, true);
    AudioDevice::Voice blip = audio.Play("short", 1, false);
    ASSERT_NE(music, 0);
    ASSERT_NE(blip, 0);
    EXPECT_NE(music, blip);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPlaying(blip));
    audio.SetVolume(music, 0);  // muted, still playing
    // Far longer than the 0.08 second clip, which leaves room for buffering and a slow machine.
    Sleep(0.6);
    EXPECT_FALSE(audio.IsPlaying(blip)) << "a one-shot ends with its clip";
    EXPECT_TRUE(audio.IsPlaying(music)) << "a loop plays on";
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    audio.Stop(music);  // twice is harmless
}

TEST_F(SdlAudioDeviceTest, AnEndedVoiceNeverReachesTheSoundThatTookItsChannel) {
    SdlAudioDevice audio(dir.Path().string());
    ASSERT_TRUE(audio.opened());
    AudioDevice::Voice first = audio.Play("short", 1, false);
    Sleep(0.5);
    ASSERT_FALSE(audio.IsPlaying(first));
    AudioDevice::Voice second = audio.Play("long", 1, false);  // likely on the same channel
    // A voice stands for one playback, not for a channel. If the ended voice still led to its old
    // channel, this Stop would silence the second sound.
    audio.Stop(first);
    audio.SetVolume(first, 0);
    EXPECT_TRUE(audio.IsPlaying(second));
    EXPECT_FALSE(audio.IsPlaying(first));
}

TEST_F(SdlAudioDeviceTest, GlobalPauseHoldsVoicesAndNewOnesStartHeld) {
    SdlAudioDevice audio(dir.Path().string());
    ASSERT_TRUE(audio.opened());
    audio.SetPaused(true);
    EXPECT_TRUE(audio.IsPaused());
    AudioDevice::Voice blip = audio.Play("short", 1, false);
    ASSERT_NE(blip, 0);
    // Five times the clip's length, so only the pause can explain a voice that is still playing.
    Sleep(0.4);
    EXPECT_TRUE(audio.IsPlaying(blip)) << "held by the pause, not played through";
    audio.SetPaused(false);
    Sleep(0.5);
    EXPECT_FALSE(audio.IsPlaying(blip));
}

TEST_F(SdlAudioDeviceTest, ManyVoicesAtOnceGetMoreChannels) {
    SdlAudioDevice audio(dir.Path().string());
    ASSERT_TRUE(audio.opened());
    std::vector<AudioDevice::Voice> voices;
    // SDL_mixer starts with 8 channels, so 48 overlapping voices need more. The 5 second clip
    // keeps the early ones alive while the rest start.
    for (int i = 0; i < 48; ++i) voices.push_back(audio.Play("long", 0.01f, false));
    for (AudioDevice::Voice v : voices) EXPECT_NE(v, 0);
    EXPECT_TRUE(audio.IsPlaying(voices.front()));
    EXPECT_TRUE(audio.IsPlaying(voices.back()));
}

TEST_F(SdlAudioDeviceTest, BadClipNamesPlayNothing) {
    SdlAudioDevice audio(dir.Path().string());
    ASSERT_TRUE(audio.opened());
    // A clip is named, not given as a path, so names with a folder in them are turned down like a
    // missing file.
    for (const char* name : {"missing", "", "../short", "/etc/passwd", "sub/short"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(audio.Play(name, 1, false), 0);
        EXPECT_EQ(audio.Play(name, 1, false), 0);  // the failure is remembered, not retried
    }
    EXPECT_FALSE(audio.IsPlaying(0));
}

TEST_F(SdlAudioDeviceTest, NoDeviceMeansSilenceNotFailure) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Must exist before the device, whose constructor tries to open the driver. The inner
        // block also ends the device before the environment is put back.
        test::LogCapture log;
        SdlAudioDevice audio(dir.Path().string());
        EXPECT_FALSE(audio.opened());
        EXPECT_EQ(audio.Play("short", 1, false), 0);
        EXPECT_FALSE(audio.IsPlaying(1));
        audio.SetVolume(1, 1);
        audio.Stop(1);
        audio.SetPaused(true);
        EXPECT_TRUE(audio.IsPaused());
        int lines = 0;
        // The comparison adds 1 for each matching line. One notice is expected in total, however
        // many calls follow on the silent device.
        for (const auto& l : log.lines) lines += l.text.find("Sound is off") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace lm
