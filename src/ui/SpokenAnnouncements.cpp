/*
 * While a speech service answers, each frame drains the announcer's pending sentences into a
 * reused buffer, then speaks them in order if the stored setting is 1.
 */
#include "ui/SpokenAnnouncements.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpeechOutput.h"

namespace landmark {

namespace {

lm::SpeechOutput* Speech() {
    // A missing service and an unavailable one both give null, so callers test one pointer.
    lm::SpeechOutput* s = lm::Engine::Get().services().speech.get();
    return s && s->available() ? s : nullptr;
}

}  // namespace

bool SpokenAnnouncements::On() {
    return lm::PlayerPrefs::GetInt(kKey, 0) == 1;
}

void SpokenAnnouncements::SetOn(bool on) {
    lm::PlayerPrefs::SetInt(kKey, on ? 1 : 0);
}

bool SpokenAnnouncements::ServiceAvailable() {
    return Speech() != nullptr;
}

void SpokenAnnouncements::Start() {
    if (lm::GameObject* c = control.get()) c->SetActive(ServiceAvailable());
}

void SpokenAnnouncements::Update() {
    lm::SpeechOutput* speech = Speech();
    Announcer* a = announcer.get();
    // Checked before the stored setting is read, so an idle frame does no preference lookup.
    if (!speech || !a || !a->pending()) return;
    said_.clear();
    a->Take(said_);
    if (!On()) return;  // taken all the same: turning it on later says nothing old
    for (const auto& s : said_) speech->Speak(s.text, s.lang);
}

}  // namespace landmark
