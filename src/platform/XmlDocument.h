#pragma once
// A parsed XML document for reading: nodes by path, inner text, child elements, attributes.
// Parse errors come back as a message with the line and column, never as an exception.
// Entities and character references are decoded; text nodes that hold only whitespace are
// dropped. Nodes are light views into their document and must not outlive it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lm {

class XmlNode {
  public:
    XmlNode() = default;

    // False for the empty node that failed lookups return; every call on it is harmless.
    explicit operator bool() const { return handle_ != nullptr; }
    std::string_view Name() const;
    // The text of this node and all its descendants, concatenated in document order.
    std::string InnerText() const;
    // The first child element named `name`; an empty node when there is none.
    XmlNode Child(std::string_view name) const;
    // Child elements in document order, all of them or those named `name`.
    std::vector<XmlNode> Children() const;
    std::vector<XmlNode> Children(std::string_view name) const;
    // The element at `path` below this node: names separated by '/' ("project/name").
    XmlNode Select(std::string_view path) const;
    std::optional<std::string_view> Attribute(std::string_view name) const;
    XmlNode Parent() const;

    friend bool operator==(const XmlNode&, const XmlNode&) = default;

  private:
    friend class XmlDocument;
    explicit XmlNode(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;  // the parser's node
};

class XmlDocument {
  public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    static XmlDocument Parse(std::string_view text);

    bool Ok() const { return error_.empty(); }
    // "line 3, column 7: <what is wrong>"; empty when parsing succeeded.
    const std::string& Error() const { return error_; }
    // The root element; an empty node when parsing failed.
    XmlNode Root() const;
    // Path from the document: "xml/project/name" (a leading '/' is allowed).
    XmlNode Select(std::string_view path) const;
    // The line (from 1) on which `node` of this document starts; 0 when it cannot be told.
    int LineOf(const XmlNode& node) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace lm
