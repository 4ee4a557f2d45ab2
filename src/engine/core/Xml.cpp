/*
 * Parses XML text with pugixml and copies the result into `XmlNode` trees, which own their strings
 * and outlive the parser's document. `ParseXml` works in three steps whose order matters: it
 * parses, measures the depth without recursion, and only then calls `Convert`, which recurses once
 * per level. The lookups on `XmlNode` are linear scans over what `Convert` stored.
 */
#include "engine/core/Xml.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/core/Log.h"

namespace dustline {
namespace {

// Uses one stack frame per level of the document, so the caller has to bound the depth beforehand.
XmlNode Convert(const pugi::xml_node& from) {
    XmlNode node;
    switch (from.type()) {
        case pugi::node_document: node.kind = XmlNode::Kind::Document; break;
        case pugi::node_element: node.kind = XmlNode::Kind::Element; break;
        case pugi::node_pcdata:
        case pugi::node_cdata: node.kind = XmlNode::Kind::Text; break;
        case pugi::node_declaration: node.kind = XmlNode::Kind::Declaration; break;
        default: node.kind = XmlNode::Kind::Other; break;
    }
    node.name = from.name();
    if (node.kind == XmlNode::Kind::Text) node.text = from.value();
    for (const pugi::xml_attribute& attribute : from.attributes()) {
        node.attributes.emplace_back(attribute.name(), attribute.value());
    }
    for (const pugi::xml_node& child : from.children()) {
        XmlNode converted = Convert(child);
        // Only direct text children count: `<a>x<b>y</b>z</a>` gives `a` the text "xz", and "y"
        // stays with `b`.
        if (node.kind == XmlNode::Kind::Element && converted.kind == XmlNode::Kind::Text) node.text += converted.text;
        node.children.push_back(std::move(converted));
    }
    return node;
}

/// The depth of the deepest node below `document`, counting no further than `limit` + 1. Walked without recursion,
/// so that a hostile document cannot exhaust the stack here.
int DepthUpTo(pugi::xml_document& document, int limit) {
    struct Walker : pugi::xml_tree_walker {
        int limit = 0, deepest = 0;
        bool for_each(pugi::xml_node&) override {
            // pugixml puts the document's children at depth 0, which counts as 1 here. Returning
            // false ends the walk at the first node beyond the limit.
            deepest = std::max(deepest, depth() + 1);
            return deepest <= limit;
        }
    } walker;
    walker.limit = limit;
    document.traverse(walker);
    return walker.deepest;
}

// Line and column of a byte offset, both from 1.
std::pair<int, int> Position(std::string_view text, std::ptrdiff_t offset) {
    const std::string_view before = text.substr(0, static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    const auto lineStart = before.rfind('\n');
    const int line = 1 + static_cast<int>(std::count(before.begin(), before.end(), '\n'));
    const int column = static_cast<int>(lineStart == before.npos ? before.size() : before.size() - lineStart - 1) + 1;
    return {line, column};
}

}  // namespace

// The pointer leads into `children`, so it holds only while this node lives and that vector is not
// changed.
const XmlNode* XmlNode::Child(std::string_view elementName) const {
    for (const XmlNode& child : children) {
        if (child.kind == Kind::Element && child.name == elementName) return &child;
    }
    return nullptr;
}

std::vector<const XmlNode*> XmlNode::Children(std::string_view elementName) const {
    std::vector<const XmlNode*> found;
    for (const XmlNode& child : children) {
        if (child.kind == Kind::Element && child.name == elementName) found.push_back(&child);
    }
    return found;
}

// Returns a copy of the first match. An attribute with an empty value looks the same as a missing
// one.
std::string XmlNode::Attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes) {
        if (name == attributeName) return value;
    }
    return {};
}

XmlNode ParseXml(std::string_view text, std::string_view file) {
    pugi::xml_document document;
    // pugixml's default flags drop the `<?xml ...?>` declaration, so it is asked for explicitly.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_declaration);
    if (!result) {
        const auto [line, column] = Position(text, result.offset);
        throw Error("{}:{}:{}: {}", file, line, column, result.description());
    }
    if (DepthUpTo(document, kMaxXmlDepth) > kMaxXmlDepth)
        throw Error("{}: elements nest deeper than {} levels", file, kMaxXmlDepth);
    return Convert(document);
}

}  // namespace dustline
