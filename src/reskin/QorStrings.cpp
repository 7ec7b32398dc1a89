#include "reskin/QorStrings.h"

#include "platform/Engine.h"

namespace landmark {

std::string QorStrings::GetText(const std::string& key) {
    if (!Instance) {
        if (lm::Engine* e = lm::Engine::TryGet())
            if (lm::GameObject* o = e->scene().Find("QorStrings"))
                Instance = o->GetComponent<QorStrings>();
    }
    return Instance ? Instance->Lookup(key) : key;
}

std::string QorStrings::Lookup(const std::string& key) const {
    auto lang = tables.find(currentLanguage);
    if (lang == tables.end()) lang = tables.find("english");
    if (lang == tables.end()) return key;
    auto it = lang->second.find(key);
    return it == lang->second.end() ? key : it->second;
}

void QorStrings::Awake() {
    if (Instance && Instance != this) {
        lm::Engine::Get().scene().Destroy(gameObject());
        return;
    }
    SharedInstance::Awake();
    if (gameObject()->parent() == lm::Engine::Get().scene().root())
        lm::Engine::Get().scene().DontDestroyOnLoad(gameObject());
}

void QorStrings::OnEnable() {
    currentLanguage = lm::PlayerPrefs::GetString("currentLanguage", "english");
}

}  // namespace landmark
