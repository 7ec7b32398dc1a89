#pragma once
// The text lookup: keys are the template's English texts (item names: "ITEM<id>TITLE"); a key
// without an entry in the current language comes back unchanged. One instance, kept alive across
// scene loads, on the scene object named "QorStrings".
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/SharedInstance.h"

namespace landmark {

class QorStrings : public lm::SharedInstance<QorStrings> {
  public:
    static inline QorStrings*& Instance = shared_;

    std::string currentLanguage = "english";
    // language -> key -> text
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> tables;

    static std::string GetText(const std::string& key);
    std::string Lookup(const std::string& key) const;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace landmark
