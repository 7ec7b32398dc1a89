#pragma once
// The system's speech service: says a sentence in a language ("en", "de", "ar" ...), queued
// behind what it is saying. available() is false when there is no service to speak (the game
// then offers no spoken announcements at all).
#include <string_view>

namespace lm {

class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;
    virtual bool available() const = 0;
    virtual void Speak(std::string_view text, std::string_view language) = 0;
};

}  // namespace lm
