/*
 * Wraps pugixml so that callers get either a document within the limits or nullptr, and either a
 * usable number or their own fallback. parse checks the size before any work but the nesting only
 * once the tree is built, since depth walks finished nodes. The number readers build on each
 * other: attrInt takes its value from attrReal, then adds the range check and the cut toward zero.
 */
#include "platform/support/Xml.h"

#include "platform/support/Log.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace pf {

XmlDocument Xml::parse(std::string_view text, const std::string& what, size_t maxBytes) {
    if (text.size() > maxBytes) {
        log("XML of " + what + " is too large (" + std::to_string(text.size()) + " bytes), not read");
        return nullptr;
    }
    auto doc = std::make_shared<pugi::xml_document>();
    const pugi::xml_parse_result result =
        doc->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    if (!result) {
        log("XML of " + what + " could not be read: " + result.description() + " at offset " +
            std::to_string(result.offset));
        return nullptr;
    }
    if (!doc->document_element()) {
        log("XML of " + what + " has no root element");
        return nullptr;
    }
    if (depth(*doc) > kMaxDepth) {
        log("XML of " + what + " is nested too deeply, not read");
        return nullptr;
    }
    return doc;
}

int Xml::depth(const pugi::xml_node& node) {
    int deepest = 0;
    int level = 0;
    // Walks the tree in document order by its parent and sibling links.
    pugi::xml_node at = node.first_child();
    if (at) level = 1;
    while (at) {
        if (at.type() == pugi::node_element) deepest = std::max(deepest, level);
        if (at.first_child()) {
            at = at.first_child();
            ++level;
            continue;
        }
        // Climbs from a last child until a node with a next sibling turns up, one level less per
        // step; arriving back at node ends the walk. With b inside a under the document, level is
        // 2 at b, and that is the result.
        while (at && !at.next_sibling() && at != node) {
            at = at.parent();
            --level;
        }
        if (!at || at == node) break;
        at = at.next_sibling();
    }
    return deepest;
}

std::string Xml::attr(const pugi::xml_node& node, const char* name, const std::string& fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : fallback;
}

double Xml::attrReal(const pugi::xml_node& node, const char* name, double fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    const char* s = a.value();
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would otherwise reject a good value.
    // Text after the number is ignored: "12px" reads as 12.
    errno = 0;
    const double v = std::strtod(s, &end);
    if (end == s || errno == ERANGE || !std::isfinite(v)) return fallback;
    return v;
}

int Xml::attrInt(const pugi::xml_node& node, const char* name, int fallback) {
    const double v = attrReal(node, name, double(fallback));
    if (v < -2147483648.0 || v > 2147483647.0) return fallback;
    return int(v);
}

std::string Xml::childText(const pugi::xml_node& node, const char* name, const std::string& fallback) {
    const pugi::xml_node child = node.child(name);
    return child ? std::string(child.text().get()) : fallback;
}

}  // namespace pf
