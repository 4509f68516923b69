#pragma once
// XML reading over pugixml for descriptions, atlases, fonts and tables. Parsing is bounded in size
// and never throws: a document that cannot be read yields a log line naming it and nullptr.
// Attribute look-ups give a fallback for a missing or unreadable value.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace pf {

using XmlDocument = std::shared_ptr<pugi::xml_document>;

class Xml {
public:
    static constexpr size_t kMaxBytes = 16u << 20;

    // Parses text; `what` names the source in the log line.
    static XmlDocument parse(std::string_view text, const std::string& what, size_t maxBytes = kMaxBytes);

    static std::string attr(const pugi::xml_node& node, const char* name, const std::string& fallback = "");
    static double attrReal(const pugi::xml_node& node, const char* name, double fallback = 0.0);
    static int attrInt(const pugi::xml_node& node, const char* name, int fallback = 0);
    // Text of the first child element `name`, or fallback when there is none.
    static std::string childText(const pugi::xml_node& node, const char* name, const std::string& fallback = "");
};

}  // namespace pf
