#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dustline {

/// A node of an XML document, read whole into memory. Comments and white space between elements are left out.
struct XmlNode {
    enum class Kind { Document, Element, Text, Declaration, Other };

    Kind kind = Kind::Other;
    std::string name;  // an element's or a declaration's
    /// A text node's text; for an element, the text of its text children.
    std::string text;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<XmlNode> children;  // in document order

    /// The first child element of that name; null when there is none.
    const XmlNode* Child(std::string_view elementName) const;
    /// The child elements of that name, in order.
    std::vector<const XmlNode*> Children(std::string_view elementName) const;
    /// Empty when there is no such attribute.
    std::string Attribute(std::string_view attributeName) const;
};

/// How deep nodes may lie below the document node; the game's own files go a few levels down.
constexpr int kMaxXmlDepth = 64;

/// The document node, whose children are the declaration (if any) and the root element. Raises an error that names
/// `file`, the line and the column when the text is not well-formed, and one that names `file` when it nests deeper
/// than `kMaxXmlDepth`.
XmlNode ParseXml(std::string_view text, std::string_view file);

}  // namespace dustline
