#pragma once
// Knows every interface object under the scene's canvases and applies the theme to them: the
// translations of the tagged texts (QorDefaultText), the project's text colours by role, the
// title size, the crate buttons' height and the font. Also the toolkit's small text helpers.
//
// One instance per scene, on the object named "QorCommons". The lists are filled by
// PopulateCanvases once the scene is built; objects copied from templates later are not in
// them (their texts are set through QorStrings::GetText when shown).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Math.h"
#include "platform/SharedInstance.h"
#include "platform/Text.h"
#include "reskin/QorDefaultText.h"
#include "reskin/QorProject.h"

namespace landmark {

class QorCommons : public lm::SharedInstance<QorCommons> {
  public:
    static constexpr lm::Shared<QorCommons> Instance{"QorCommons"};

    QorProject currentProject;
    std::vector<lm::WeakRef<lm::GameObject>> canvasRoots;
    std::vector<lm::WeakRef<lm::GameObject>> listOfChildren;
    std::vector<lm::WeakRef<lm::Image>> listOfImages;
    std::vector<lm::WeakRef<lm::Text>> listOfText;
    // The project's font file, if it has one; the template's font otherwise ("": the built-in
    // faces of the renderer).
    std::optional<std::string> fontToUse;
    std::string defaultFont;

    // Every tagged text gets its text in the current language.
    void ApplyTraslations();
    // Every tagged text gets the project colour of its role.
    void ApplyColors();
    // The project colour of a role name ("text_default", any letter case): "#" added when
    // missing, then read as #RGB, #RGBA, #RRGGBB or #RRGGBBAA. An unknown role or a colour that
    // does not parse gives opaque white; a role whose colour the project leaves unset gives the
    // template's colour for it.
    lm::Color GetColorOfProject(std::string_view key) const;
    // Fills the lists from the canvas roots, depth first, parents before their children.
    void PopulateCanvases();
    void GetChildRecursive(lm::GameObject* obj);
    // Moves the crate buttons ("Button_Box", "Button_Gift", "Button_MystryBox") to the
    // project's tileSpacing height.
    void SetTileSpacing();
    // Every text whose object's name contains "Title" gets the project's fontSize.
    void SetTitleSize();
    // Every text gets fontToUse, else defaultFont.
    void SetFont();

    // Without spaces and the punctuation "," "/" '"' "-" "." ";" ":" "=" "+" "_" "~" "!" "@"
    // "#" "$" "&", trimmed and in lower case: a text made fit for a file or identifier name.
    static std::string StripString(std::string_view str);
    // Quotes and backslashes become "/", line breaks go.
    static std::string ParsePath(std::string_view path);
    // ParsePath, spaces as "%20", prefixed with "file://".
    static std::string ParsePathToWWW(std::string_view path);
    // An HTML colour "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; nothing when it does not parse.
    static std::optional<lm::Color> ParseHtmlColor(std::string_view text);

    void Awake() override;

  private:
    // Calls fn(text, tag) for every listed object that exists and carries both.
    template <class Fn>
    void ForEachTaggedText(Fn&& fn);
};

}  // namespace landmark
