/*
 * Parses XML with pugixml and answers queries through light node handles. Parse leaves either a
 * filled tree with a table of line starts, or an error text and an emptied tree; the document's
 * own queries give an empty node or 0 unless Ok(). A handle is just pugixml's internal pointer,
 * and names and attribute values are views into the tree, so none of them may outlive the
 * document. Lookups see elements only and take the first match.
 */
#include "platform/XmlDocument.h"

#include <pugixml.hpp>

#include <algorithm>

namespace lm {

namespace {

// NodeOf and HandleOf convert between the opaque handle and pugixml's node without allocating or
// owning anything; a null handle becomes an empty node.
pugi::xml_node NodeOf(void* handle) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(handle));
}

void* HandleOf(pugi::xml_node node) {
    return node.internal_object();
}

// The type is checked as well because other nodes, such as processing instructions, have names
// too.
bool NameIs(pugi::xml_node node, std::string_view name) {
    return node.type() == pugi::node_element && std::string_view(node.name()) == name;
}

// Walks the subtree without recursion: a hostile document may nest very deeply.
void AppendText(pugi::xml_node top, std::string& out) {
    // With the text x, an element b holding y, then the text z inside top, the walk visits x, b
    // and y, climbs from y to b, and steps on to z: the result is "xyz". An empty top has no first
    // child and adds nothing.
    pugi::xml_node node = top.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            out += node.value();
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        // Back at top means the subtree is finished. Going on from here would take in the siblings
        // of top.
        if (node == top) break;
        node = node.next_sibling();
    }
}

// Follows one child name per step. "/a/b" loses its leading slash, then "a" is looked up with "b"
// left over, then "b" with nothing left. Each step settles on the first child of that name and
// never goes back, so if only the second "a" holds a "b", nothing is found. An empty path returns
// the starting node itself.
pugi::xml_node SelectPath(pugi::xml_node from, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    pugi::xml_node node = from;
    while (node && !path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        pugi::xml_node next;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (NameIs(child, name)) {
                next = child;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

}  // namespace

// Lives behind impl_, so moving an XmlDocument leaves the tree where it is and existing handles
// stay valid.
struct XmlDocument::Impl {
    pugi::xml_document document;
    std::vector<size_t> lineStarts;  // offset of the first character of every line
};

std::string_view XmlNode::Name() const {
    return handle_ ? NodeOf(handle_).name() : "";
}

std::string XmlNode::InnerText() const {
    std::string text;
    if (handle_) AppendText(NodeOf(handle_), text);
    return text;
}

XmlNode XmlNode::Child(std::string_view name) const {
    if (!handle_) return {};
    for (pugi::xml_node child = NodeOf(handle_).first_child(); child;
         child = child.next_sibling()) {
        if (NameIs(child, name)) return XmlNode(HandleOf(child));
    }
    return {};
}

std::vector<XmlNode> XmlNode::Children() const {
    std::vector<XmlNode> children;
    if (!handle_) return children;
    for (pugi::xml_node child = NodeOf(handle_).first_child(); child;
         child = child.next_sibling()) {
        if (child.type() == pugi::node_element) children.push_back(XmlNode(HandleOf(child)));
    }
    return children;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> children;
    if (!handle_) return children;
    for (pugi::xml_node child = NodeOf(handle_).first_child(); child;
         child = child.next_sibling()) {
        if (NameIs(child, name)) children.push_back(XmlNode(HandleOf(child)));
    }
    return children;
}

XmlNode XmlNode::Select(std::string_view path) const {
    if (!handle_) return {};
    const pugi::xml_node node = SelectPath(NodeOf(handle_), path);
    return node ? XmlNode(HandleOf(node)) : XmlNode();
}

// An attribute that is present but empty gives an empty view; nullopt means that it is absent.
std::optional<std::string_view> XmlNode::Attribute(std::string_view name) const {
    if (!handle_) return std::nullopt;
    for (pugi::xml_attribute a = NodeOf(handle_).first_attribute(); a; a = a.next_attribute()) {
        if (std::string_view(a.name()) == name) return std::string_view(a.value());
    }
    return std::nullopt;
}

// The parent of the root element is pugixml's document node, which is no element, so the root
// reports no parent.
XmlNode XmlNode::Parent() const {
    if (!handle_) return {};
    const pugi::xml_node parent = NodeOf(handle_).parent();
    return parent && parent.type() == pugi::node_element ? XmlNode(HandleOf(parent)) : XmlNode();
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::Parse(std::string_view text) {
    XmlDocument result;
    result.impl_ = std::make_unique<Impl>();
    // load_buffer works on its own copy, so the caller's text need not outlive this call.
    const pugi::xml_parse_result parsed = result.impl_->document.load_buffer(
        text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (parsed && !result.impl_->document.document_element()) {
        result.error_ = "line 1, column 1: the document has no root element";
    } else if (!parsed) {
        const size_t offset = parsed.offset < 0 ? 0 : static_cast<size_t>(parsed.offset);
        size_t line = 1, column = 1;
        for (size_t i = 0; i < offset && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        result.error_ = "line " + std::to_string(line) + ", column " + std::to_string(column) +
                        ": " + parsed.description();
    }
    // pugixml may keep the part it read before the error; the reset drops it.
    if (!result.error_.empty()) {
        result.impl_->document.reset();
        return result;
    }
    // Offsets only ever grow here, which keeps the table sorted for the binary search in LineOf.
    std::vector<size_t>& starts = result.impl_->lineStarts;
    starts.push_back(0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    return result;
}

XmlNode XmlDocument::Root() const {
    if (!impl_ || !Ok()) return {};
    const pugi::xml_node root = impl_->document.document_element();
    return root ? XmlNode(HandleOf(root)) : XmlNode();
}

// The path starts above the root, so its first name must be the root's, whereas XmlNode::Select
// starts with the children of its node. An empty path ends on the document node, which is filtered
// out here.
XmlNode XmlDocument::Select(std::string_view path) const {
    if (!impl_ || !Ok()) return {};
    const pugi::xml_node node = SelectPath(impl_->document, path);
    return node && node.type() == pugi::node_element ? XmlNode(HandleOf(node)) : XmlNode();
}

// The node must come from this document, as its offset is looked up in this document's table. The
// result is 0 when the line is not known.
int XmlDocument::LineOf(const XmlNode& node) const {
    if (!impl_ || !Ok() || !node) return 0;
    const ptrdiff_t offset = NodeOf(node.handle_).offset_debug();
    if (offset < 0) return 0;
    const std::vector<size_t>& starts = impl_->lineStarts;
    const auto after = std::upper_bound(starts.begin(), starts.end(), static_cast<size_t>(offset));
    return static_cast<int>(after - starts.begin());
}

}  // namespace lm
