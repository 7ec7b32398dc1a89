// The XML reader of the browser build: the page's own parser (DOMParser) reads the text, and the
// element tree is copied once into nodes of ours, so that names, attributes and texts are views
// into memory this document owns, as with the desktop parser. Lines of nodes are not known here.
#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/XmlDocument.h"

// clang-format off: the body is JavaScript
// The tree as JSON (see LM.xmlTree in landmark.js), or {"error": "..."}.
EM_JS(char*, lm_xml_parse, (const char* text, int length),
      { return allocateUTF8(JSON.stringify(LM.xmlTree(UTF8ToString(text, length)))); });
// clang-format on

namespace lm {

namespace {
struct Node {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Node*> children;                  // elements only
    std::string text;                             // the texts directly inside, in order
    std::vector<std::pair<size_t, Node*>> order;  // where in `text` each child stands
    Node* parent = nullptr;
};
}  // namespace

struct XmlDocument::Impl {
    std::deque<Node> nodes;  // stable addresses: handles point at them
    Node document;           // holds the root element as its only child

    Node* Copy(const nlohmann::json& element, Node* parent) {
        Node& n = nodes.emplace_back();
        n.parent = parent;
        n.name = element[0].get<std::string>();
        const auto& attrs = element[1];
        for (size_t i = 0; i + 1 < attrs.size(); i += 2)
            n.attributes.emplace_back(attrs[i].get<std::string>(), attrs[i + 1].get<std::string>());
        for (size_t i = 2; i < element.size(); ++i) {
            if (element[i].is_string()) {
                n.text += element[i].get<std::string>();
            } else {
                Node* child = Copy(element[i], &n);
                n.children.push_back(child);
                n.order.emplace_back(n.text.size(), child);
            }
        }
        return &n;
    }
};

namespace {
Node* NodeOf(void* handle) {
    return static_cast<Node*>(handle);
}
void AppendText(const Node& n, std::string& out) {
    size_t from = 0;
    for (const auto& [offset, child] : n.order) {
        out.append(n.text, from, offset - from);
        from = offset;
        AppendText(*child, out);
    }
    out.append(n.text, from, std::string::npos);
}
Node* SelectPath(Node* from, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    Node* node = from;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        Node* next = nullptr;
        for (Node* child : node->children)
            if (child->name == name) {
                next = child;
                break;
            }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}
}  // namespace

std::string_view XmlNode::Name() const {
    return handle_ ? std::string_view(NodeOf(handle_)->name) : std::string_view();
}
std::string XmlNode::InnerText() const {
    std::string text;
    if (handle_) AppendText(*NodeOf(handle_), text);
    return text;
}
XmlNode XmlNode::Child(std::string_view name) const {
    if (!handle_) return {};
    for (Node* child : NodeOf(handle_)->children)
        if (child->name == name) return XmlNode(child);
    return {};
}
std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    if (handle_)
        for (Node* child : NodeOf(handle_)->children) children.push_back(XmlNode(child));
    return children;
}
std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> children;
    if (handle_)
        for (Node* child : NodeOf(handle_)->children)
            if (child->name == name) children.push_back(XmlNode(child));
    return children;
}
XmlNode XmlNode::Select(std::string_view path) const {
    if (!handle_) return {};
    Node* node = SelectPath(NodeOf(handle_), path);
    return node ? XmlNode(node) : XmlNode();
}
std::optional<std::string_view> XmlNode::Attribute(std::string_view name) const {
    if (!handle_) return std::nullopt;
    for (const auto& [key, value] : NodeOf(handle_)->attributes)
        if (key == name) return std::string_view(value);
    return std::nullopt;
}
XmlNode XmlNode::Parent() const {
    if (!handle_) return {};
    Node* parent = NodeOf(handle_)->parent;
    return parent && parent->parent ? XmlNode(parent) : XmlNode();  // not the document
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument result;
    result.impl_ = std::make_unique<Impl>();
    char* json = lm_xml_parse(text.data(), static_cast<int>(text.size()));
    const nlohmann::json tree = nlohmann::json::parse(json, nullptr, false);
    std::free(json);
    if (tree.is_object() && tree.contains("error") && tree["error"].is_string()) {
        result.error_ = tree["error"].get<std::string>();
    } else if (!tree.is_array() || tree.size() < 2) {
        result.error_ = "line 1, column 1: the document could not be read";
    } else {
        Node* root = result.impl_->Copy(tree, &result.impl_->document);
        result.impl_->document.children.push_back(root);
    }
    return result;
}

XmlNode XmlDocument::Root() const {
    if (!impl_ || !Ok() || impl_->document.children.empty()) return {};
    return XmlNode(impl_->document.children.front());
}
XmlNode XmlDocument::Select(std::string_view path) const {
    if (!impl_ || !Ok()) return {};
    Node* node = SelectPath(&impl_->document, path);
    return node && node != &impl_->document ? XmlNode(node) : XmlNode();
}
int XmlDocument::LineOf(const XmlNode&) const {
    return 0;  // the browser's parser does not say where a node starts
}

}  // namespace lm
