#include "services/PX.h"

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/World.h"

namespace landmark {

namespace {

struct LogLines {
    int counter = 1;
};

constexpr std::string_view kSeparator = "----------------------------------";

// The log view's text element: on the first child of its first child.
lm::Text* ViewText() {
    lm::Engine* engine = lm::Engine::TryGet();
    if (!engine) return nullptr;
    lm::GameObject* view = engine->scene().Find("PXLogScrollView");
    lm::GameObject* first = view ? view->child(0) : nullptr;
    lm::GameObject* holder = first ? first->child(0) : nullptr;
    return holder ? holder->GetComponent<lm::Text>() : nullptr;
}

}  // namespace

int& PX::logCounter() {
    return lm::CurrentLocal<LogLines>().counter;
}

void PX::AppendToView(std::string_view p_text) {
    lm::Text* text = ViewText();
    if (!text) return;
    std::string& shown = text->text;
    shown += "\n";
    shown += kSeparator;
    shown += "\n";
    shown += std::to_string(logCounter());
    shown += " - ";
    shown += p_text;
    ++logCounter();
    // A long session would grow the view without end: the oldest blocks drop off its top.
    std::vector<size_t> blocks;  // where each block's separator starts
    for (size_t at = shown.find(kSeparator); at != std::string::npos;
         at = shown.find(kSeparator, at + kSeparator.size()))
        blocks.push_back(at);
    if (blocks.size() <= static_cast<size_t>(kMaxViewLines)) return;
    // Each block is "\n" + separator + ...: keep from the newline of the oldest kept one.
    shown.erase(0, blocks[blocks.size() - kMaxViewLines] - 1);
}

void PX::Log(std::string_view p_text) {
    AppendToView(p_text);
    std::string line = "<color=yellow>PXINFO - \"";
    line += p_text;
    line += "\"</color>";
    lm::Log::Debug(line);
}

void PX::LogError(std::string_view p_text) {
    AppendToView(std::string("ERROR - ") + std::string(p_text));
    lm::Log::Error(std::string("PXERROR - ") + std::string(p_text));
}

}  // namespace landmark
