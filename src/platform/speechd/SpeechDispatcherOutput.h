#pragma once
// Speech through speech-dispatcher's C library (libspeechd): one connection opened at start,
// without starting the service itself. With no service answering, available() is false and
// the log says so once; nothing is ever spoken then.
#include <string>

#include "platform/SpeechOutput.h"

namespace lm {

class SpeechDispatcherOutput : public SpeechOutput {
  public:
    explicit SpeechDispatcherOutput(const std::string& clientName);
    ~SpeechDispatcherOutput() override;
    SpeechDispatcherOutput(const SpeechDispatcherOutput&) = delete;
    SpeechDispatcherOutput& operator=(const SpeechDispatcherOutput&) = delete;

    bool available() const override { return connection_ != nullptr; }
    void Speak(std::string_view text, std::string_view language) override;

  private:
    void* connection_ = nullptr;  // libspeechd's SPDConnection (an unnamed struct there)
    std::string language_;        // the one set last
};

}  // namespace lm
