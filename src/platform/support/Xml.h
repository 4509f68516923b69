#pragma once
// XML reading over pugixml for descriptions, atlases, fonts and tables. Parsing is bounded in size
// and nesting depth and never throws: a document that cannot be read yields a log line naming it
// and nullptr. pugixml itself parses and frees without recursion; the depth limit is for readers
// that walk a document by recursion (the record filler builds nested records), so none of them
// can exhaust the stack. Attribute look-ups give a fallback for a missing or unreadable value.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace pf {

using XmlDocument = std::shared_ptr<pugi::xml_document>;

class Xml {
public:
    static constexpr size_t kMaxBytes = 16u << 20;
    // Elements within elements; the game's own files nest four deep at most.
    static constexpr int kMaxDepth = 64;

    // Parses text; `what` names the source in the log line.
    static XmlDocument parse(std::string_view text, const std::string& what, size_t maxBytes = kMaxBytes);

    static std::string attr(const pugi::xml_node& node, const char* name, const std::string& fallback = "");
    static double attrReal(const pugi::xml_node& node, const char* name, double fallback = 0.0);
    static int attrInt(const pugi::xml_node& node, const char* name, int fallback = 0);
    // How deeply elements nest under node (0 for a node without child elements), counted
    // without recursion.
    static int depth(const pugi::xml_node& node);
    // Text of the first child element `name`, or fallback when there is none.
    static std::string childText(const pugi::xml_node& node, const char* name, const std::string& fallback = "");
};

}  // namespace pf
