#pragma once
// The text lookup: keys are the template's English texts (item names: "ITEM<id>TITLE"); a key
// without an entry in the current language comes back unchanged. One instance, kept alive across
// scene loads, on the scene object named "QorStrings".
#include <map>
#include <string>

#include "platform/Component.h"

namespace landmark {

class QorStrings : public lm::Behaviour<QorStrings> {
  public:
    static QorStrings* Instance;

    std::string currentLanguage = "english";
    // language -> key -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;

    static std::string GetText(const std::string& key);
    std::string Lookup(const std::string& key) const;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace landmark
