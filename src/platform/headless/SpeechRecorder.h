#pragma once
// Speech for tests and headless runs: records what would be said (and in which language);
// `serviceAvailable` stands for whether a speech service answers.
#include <string>
#include <vector>

#include "platform/SpeechOutput.h"

namespace lm {

class SpeechRecorder : public SpeechOutput {
  public:
    struct Said {
        std::string text, language;
    };
    bool serviceAvailable = true;
    std::vector<Said> said;

    bool available() const override { return serviceAvailable; }
    void Speak(std::string_view text, std::string_view language) override {
        said.push_back({std::string(text), std::string(language)});
    }
};

}  // namespace lm
