/*
 * Speaks text over one connection that the constructor opens and the destructor closes; if opening
 * fails, the pointer stays null and each Speak returns at once.
 */
#include "platform/speechd/SpeechDispatcherOutput.h"

#include <libspeechd.h>

#include <cstdlib>

#include "platform/Log.h"

namespace lm {

namespace {
SPDConnection* Connection(void* c) {
    return static_cast<SPDConnection*>(c);
}
}  // namespace

SpeechDispatcherOutput::SpeechDispatcherOutput(const std::string& clientName) {
    char* error = nullptr;
    // No autospawn: a player without the service gets no service started behind their back.
    connection_ = spd_open2(clientName.c_str(), "announcements", nullptr, SPD_MODE_SINGLE, nullptr,
                            0, &error);
    if (!connection_)
        Log::Warning(std::string("Spoken announcements are not available: speech-dispatcher "
                                 "does not answer (") +
                     (error ? error : "no connection") + "); the setting is hidden");
    // The library allocates this message and leaves freeing it to the caller; free accepts null,
    // so both outcomes pass here.
    std::free(error);
}

SpeechDispatcherOutput::~SpeechDispatcherOutput() {
    if (connection_) spd_close(Connection(connection_));
}

void SpeechDispatcherOutput::Speak(std::string_view text, std::string_view language) {
    if (!connection_ || text.empty()) return;
    // The language is sent only on a change: "en", "en", "de" sends two settings for three
    // announcements.
    if (language != language_) {
        language_ = std::string(language);
        spd_set_language(Connection(connection_), language_.c_str());
    }
    // A string_view need not end in a null byte, which spd_say relies on, hence the copy.
    const std::string sentence(text);
    if (spd_say(Connection(connection_), SPD_MESSAGE, sentence.c_str()) < 0)
        Log::Warning("speech-dispatcher refused an announcement");
}

}  // namespace lm
